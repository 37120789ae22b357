// The soak driver's own seeded chance: numbers in a range, odds, weighted picks.
#pragma once

#include <QtGlobal>

#include <initializer_list>
#include <random>
#include <utility>

class Dice
{
public:
    explicit Dice(quint64 seed) : engine_(seed) {}

    // A whole number from low to high, both included.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
    int below(int count) { return between(0, count - 1); }
    bool chance(double probability) { return std::bernoulli_distribution(probability)(engine_); }

    // One of the choices, each as likely as its weight; weights of 0 never win.
    template<typename Choice>
    Choice pick(std::initializer_list<std::pair<Choice, double>> choices)
    {
        double total = 0;
        for (const auto &choice : choices)
            total += choice.second;
        double roll = std::uniform_real_distribution<double>(0.0, total)(engine_);
        for (const auto &choice : choices) {
            if (roll < choice.second)
                return choice.first;
            roll -= choice.second;
        }
        // Rounding left the roll at the very top: the last choice that can win.
        Choice last{};
        for (const auto &choice : choices) {
            if (choice.second > 0)
                last = choice.first;
        }
        return last;
    }

    std::mt19937_64 &engine() { return engine_; }

private:
    std::mt19937_64 engine_;
};
