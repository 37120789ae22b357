// A random source that replays a chosen list of draws, for reproducible deals.
#pragma once

#include "randomsource.h"

#include <QList>
#include <stdexcept>

class ScriptedRandom : public RandomSource
{
public:
    explicit ScriptedRandom(QList<double> draws = {}) : draws_(std::move(draws)) {}

    void reseed() override { ++reseeds; }
    double next() override
    {
        if (draws_.isEmpty())
            throw std::runtime_error("scripted draws used up");
        return draws_.takeFirst();
    }
    void append(const QList<double> &draws) { draws_ << draws; }
    qsizetype remaining() const { return draws_.size(); }

    // Draws that deal slots in board order and faces 0..19: pair k then lies
    // on slots k and k + 20 and shows face k.
    static QList<double> boardOrderDeal()
    {
        QList<double> draws;
        for (int s = 0; s < 40; ++s)
            draws << (s + 0.5) / 40;
        for (int f = 0; f < 20; ++f)
            draws << (f + 0.5) / 105;
        return draws;
    }

    int reseeds = 0;

private:
    QList<double> draws_;
};
