// A reproducible random source for long runs: seeded draws, now and then the extreme values 0 and just below 1.
#pragma once

#include "randomsource.h"

#include <QtGlobal>

#include <cmath>
#include <random>

class SeededRandom : public RandomSource
{
public:
    explicit SeededRandom(quint64 seed) : engine_(seed) {}

    // The game reseeds from the clock before each half of a deal; here the
    // stream simply goes on, so that a seed gives the same deals every run.
    void reseed() override { ++reseeds; }
    double next() override
    {
        // One draw in fifty is an edge of [0, 1), where floor(40 r) and
        // floor(105 r) are 0 and 39 or 104. Rare enough that the deal's
        // rejection sampling still finishes quickly.
        const double edge = std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
        if (edge < 0.01)
            return 0.0;
        if (edge < 0.02)
            return std::nextafter(1.0, 0.0);
        return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
    }

    // Every deal reseeds twice: this counts the deals made.
    int reseeds = 0;

private:
    std::mt19937_64 engine_;
};
