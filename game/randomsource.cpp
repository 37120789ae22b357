// Uniform random draws in [0, 1) with a reseed, as the deal uses them.
#include "randomsource.h"

#include <cmath>

float singleBelowOne(double r)
{
    const float narrowed = static_cast<float>(r);
    if (!(narrowed < 1.0f))
        return std::nextafter(1.0f, 0.0f);
    return narrowed < 0.0f ? 0.0f : narrowed;
}
