// Rules that span events within one deal: cleared slots stay cleared, the score only grows, pair by pair.
#pragma once

#include <QString>

#include <bitset>

class CardGame;

class DealHistory
{
public:
    // deal numbers the deals of one window; a new number starts a new history.
    // The first broken rule, or an empty text.
    QString check(const CardGame &game, int deal);

private:
    int deal_ = -1;
    int backindex_ = -1;
    std::bitset<40> cleared_;
    int clearedcount_ = 0;
    int score_ = 0;
};
