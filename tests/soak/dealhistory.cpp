// Rules that span events within one deal: cleared slots stay cleared, the score only grows, pair by pair.
#include "dealhistory.h"

#include "cardgame.h"

#include <limits>

namespace {

// The points of one pair lie between those of a pair found after a day
// (floor(10000 / 86400) + 250) and those of one found at once (10250).
constexpr int FewestPoints = 250, MostPoints = 10250;
constexpr int HighestScore = std::numeric_limits<qint16>::max();

} // namespace

QString DealHistory::check(const CardGame &game, int deal)
{
    if (deal != deal_) {
        // Each new deal of the window moves on to the next card back.
        if (deal_ >= 0 && game.backindex() != (backindex_ + deal - deal_) % 8)
            return QStringLiteral("deal %1 uses back %2 after back %3").arg(deal).arg(game.backindex()).arg(backindex_);
        deal_ = deal;
        backindex_ = game.backindex();
        cleared_.reset();
        clearedcount_ = 0;
        score_ = 0;
    }
    if (game.backindex() != backindex_)
        return QStringLiteral("the card back changed from %1 to %2 within a deal").arg(backindex_).arg(game.backindex());
    std::bitset<40> cleared;
    for (int i = 0; i < game.clearedcount(); ++i)
        cleared.set(game.clearedslot(i));
    if ((cleared_ & ~cleared).any())
        return QStringLiteral("a cleared slot is no longer cleared within the deal");

    const int pairs = (game.clearedcount() - clearedcount_) / 2;
    const int gained = game.score() - score_;
    const bool inRange = gained >= FewestPoints * pairs && gained <= MostPoints * pairs;
    if (gained < 0)
        return QStringLiteral("the score fell from %1 to %2 within the deal").arg(score_).arg(game.score());
    if (!inRange && !(pairs > 0 && game.score() == HighestScore))
        return QStringLiteral("%1 pairs found and the score went from %2 to %3").arg(pairs).arg(score_).arg(game.score());

    cleared_ = cleared;
    clearedcount_ = game.clearedcount();
    score_ = game.score();
    return {};
}
