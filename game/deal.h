// The random deal: which slots hold which pair, and which 20 faces are used.
#pragma once

#include "cards.h"

#include <QtGlobal>
#include <array>

class RandomSource;

struct Deal
{
    // A permutation of the slot numbers; pair k lies on slots slotorder[k]
    // and slotorder[k + 20]. Whole numbers held in single precision, as drawn.
    std::array<float, SlotCount> slotorder{};
    // The 20 different faces of the deal; face k is pair k's.
    std::array<qint16, PairCount> facepick{};

    qint16 slotAt(int order) const { return static_cast<qint16>(slotorder[order]); }
};

// Slot shuffle and face draw by rejection sampling, each after a reseed.
void shuffleSlots(Deal &deal, RandomSource &random);
void drawFaces(Deal &deal, RandomSource &random);

// The face each slot holds, from a finished deal.
std::array<qint16, SlotCount> assignFaces(const Deal &deal);
