// The game's random draws, reseeded from the clock.
#include "clockseededrandom.h"

#include <chrono>

void ClockSeededRandom::reseed()
{
    // Two deals started within the same tick of a coarse clock would repeat
    // the board, so mix in the high-resolution clock and a per-call counter.
    static std::uint64_t calls = 0;
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seq{static_cast<std::uint64_t>(now), ++calls,
                      static_cast<std::uint64_t>(now) >> 32};
    engine_.seed(seq);
}

double ClockSeededRandom::next()
{
    return std::generate_canonical<double, 53>(engine_);
}
