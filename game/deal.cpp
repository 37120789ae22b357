// The random deal: which slots hold which pair, and which 20 faces are used.
#include "deal.h"

#include "randomsource.h"

#include <algorithm>
#include <cmath>

namespace {

// floor(range * r) for a single-precision draw r below 1: always below range.
int drawBelow(RandomSource &random, int range)
{
    return static_cast<int>(std::floor(range * static_cast<double>(singleBelowOne(random.next()))));
}

// Fills entries 0..count-1 with different numbers below range, drawing a new
// candidate whenever one equals an entry already taken.
template<typename Entry, std::size_t N>
void drawDistinct(std::array<Entry, N> &entries, int count, int range, RandomSource &random)
{
    random.reseed();
    entries[0] = static_cast<Entry>(drawBelow(random, range));
    for (int i = 1; i < count; ++i) {
        Entry candidate;
        do {
            candidate = static_cast<Entry>(drawBelow(random, range));
        } while (std::find(entries.begin(), entries.begin() + i, candidate) != entries.begin() + i);
        entries[i] = candidate;
    }
}

} // namespace

void shuffleSlots(Deal &deal, RandomSource &random)
{
    drawDistinct(deal.slotorder, SlotCount, SlotCount, random);
}

void drawFaces(Deal &deal, RandomSource &random)
{
    drawDistinct(deal.facepick, PairCount, FaceCount, random);
}

std::array<qint16, SlotCount> assignFaces(const Deal &deal)
{
    std::array<qint16, SlotCount> slotFaces{};
    for (int k = 0; k < PairCount; ++k) {
        slotFaces[deal.slotAt(k)] = deal.facepick[k];
        slotFaces[deal.slotAt(k + PairCount)] = deal.facepick[k];
    }
    return slotFaces;
}
