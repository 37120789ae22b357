// Checks that a finished deal is a valid board: every slot once, twenty different faces, each on two slots.
#pragma once

#include "deal.h"

#include <QHash>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <cmath>

// Verifies a deal as a whole board: the slot order is a permutation of 0..SlotCount-1 made of
// whole numbers, the picked faces are distinct and in range, and assignFaces puts each picked face
// on exactly two slots.
inline void checkInvariants(const Deal &deal)
{
    QSet<int> slotNumbers;
    for (int i = 0; i < SlotCount; ++i) {
        QCOMPARE(deal.slotorder[i], std::floor(deal.slotorder[i]));
        slotNumbers.insert(deal.slotAt(i));
    }
    // SlotCount distinct values with minimum 0 and maximum SlotCount - 1 can only be every slot
    // exactly once.
    QCOMPARE(slotNumbers.size(), SlotCount);
    QCOMPARE(*std::min_element(slotNumbers.begin(), slotNumbers.end()), 0);
    QCOMPARE(*std::max_element(slotNumbers.begin(), slotNumbers.end()), SlotCount - 1);

    QSet<int> faces;
    for (int k = 0; k < PairCount; ++k) {
        QVERIFY(deal.facepick[k] >= 0 && deal.facepick[k] < FaceCount);
        faces.insert(deal.facepick[k]);
    }
    QCOMPARE(faces.size(), PairCount);

    const auto slotFaces = assignFaces(deal);
    QHash<int, int> holders;
    for (int s = 0; s < SlotCount; ++s)
        ++holders[slotFaces[s]];
    // Together with the count of two per face below, this accounts for every slot.
    QCOMPARE(holders.size(), PairCount);
    for (auto it = holders.cbegin(); it != holders.cend(); ++it) {
        QVERIFY(faces.contains(it.key()));
        QCOMPARE(it.value(), 2);
    }
}
