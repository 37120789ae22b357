// Uniform random draws in [0, 1) with a reseed, as the deal uses them.
#pragma once

class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual void reseed() = 0;
    // A draw r with 0 <= r < 1.
    virtual double next() = 0;
};

// Narrows a draw to single precision without letting it reach 1: a double
// just below 1 rounds to 1.0f, which would make slot 40 or face 105.
float singleBelowOne(double r);
