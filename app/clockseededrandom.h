// The game's random draws, reseeded from the clock.
#pragma once

#include "randomsource.h"

#include <random>

class ClockSeededRandom : public RandomSource
{
public:
    void reseed() override;
    double next() override;

private:
    std::mt19937_64 engine_;
};
