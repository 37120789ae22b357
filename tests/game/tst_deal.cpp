// Tests of the random deal: invariants, exact draws with rejections, bounds.
#include "deal.h"
#include "dealinvariants.h"
#include "randomsource.h"
#include "scriptedrandom.h"
#include "seededrandom.h"

#include <QSet>
#include <cmath>
#include <QTest>

namespace {

// Draws that give the listed whole numbers out of range.
QList<double> drawsFor(const QList<int> &values, int range)
{
    // (v + 0.5) / range is the middle of v's interval, so floor(range * draw) gives v back without
    // rounding at an edge: v = 12, range 40 gives 0.3125, and 40 * 0.3125 = 12.5.
    QList<double> draws;
    for (int v : values)
        draws << (v + 0.5) / range;
    return draws;
}

} // namespace

class TestDeal : public QObject
{
    Q_OBJECT
private slots:
    void invariantsHoldForManySeeds()
    {
        // Runs 300 deals from seeds 1 to 300.
        for (unsigned seed = 1; seed <= 300; ++seed) {
            SeededRandom random(seed);
            Deal deal;
            shuffleSlots(deal, random);
            drawFaces(deal, random);
            checkInvariants(deal);
            // checkInvariants fails inside its own call and returns only from there, so this check
            // stops the loop and names the seed that failed.
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("seed %1").arg(seed)));
        }
    }

    void scriptedDrawsGiveExactOrderWithRejections()
    {
        // The repeated 12 and the second 0 are rejected as slots already drawn, so the deal keeps
        // 12, 0, 39 and then every other slot except 12 and 39: 40 slots in all.
        QList<int> slotNumbers = {12, 12, 0, 39, 0};
        QList<int> expectedSlots = {12, 0, 39};
        for (int s = 1; s < SlotCount - 1; ++s) {
            if (s != 12) {
                slotNumbers << s;
                expectedSlots << s;
            }
        }
        // The second 52 is rejected the same way, leaving twenty faces: 104, 52, 0 and 1 to 17.
        QList<int> faces = {104, 52, 52, 0};
        QList<int> expectedFaces = {104, 52, 0};
        for (int f = 1; f <= 17; ++f) {
            faces << f;
            expectedFaces << f;
        }
        ScriptedRandom random(drawsFor(slotNumbers, SlotCount) + drawsFor(faces, FaceCount));

        Deal deal;
        shuffleSlots(deal, random);
        // Each step reseeds its random source once: once after the shuffle, twice after the faces.
        QCOMPARE(random.reseeds, 1);
        drawFaces(deal, random);
        QCOMPARE(random.reseeds, 2);
        // No draws are left, so the deal took exactly one draw per listed value, rejections
        // included.
        QCOMPARE(random.remaining(), 0);

        for (int i = 0; i < SlotCount; ++i)
            QCOMPARE(deal.slotAt(i), expectedSlots[i]);
        for (int k = 0; k < PairCount; ++k)
            QCOMPARE(deal.facepick[k], expectedFaces[k]);

        const auto slotFaces = assignFaces(deal);
        for (int k = 0; k < PairCount; ++k) {
            // Pair k's face goes on the slots at deal positions k and k + PairCount.
            QCOMPARE(slotFaces[expectedSlots[k]], expectedFaces[k]);
            QCOMPARE(slotFaces[expectedSlots[k + PairCount]], expectedFaces[k]);
        }
    }

    void drawsJustBelowOneStayInRange_data()
    {
        QTest::addColumn<double>("draw");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("largest single below one") << double(std::nextafter(1.0f, 0.0f));
        // 0.99999999 rounds to 1.0f as a float, so singleBelowOne must still give a value below
        // one.
        QTest::newRow("double that rounds to 1.0f") << 0.99999999;
        QTest::newRow("largest double below one") << std::nextafter(1.0, 0.0);
    }
    void drawsJustBelowOneStayInRange()
    {
        QFETCH(double, draw);
        const float r = singleBelowOne(draw);
        QVERIFY(r >= 0.0f && r < 1.0f);
        // Scaled by 40 slots and 105 faces, the result must round down to at most 39 and 104.
        QVERIFY(std::floor(40 * double(r)) <= 39);
        QVERIFY(std::floor(105 * double(r)) <= 104);
    }

    void boundaryDrawGivesLastSlotAndFace()
    {
        // The very first draw just below one: slot 39 and face 104, never 40 or 105.
        QList<int> rest;
        for (int s = 0; s < SlotCount - 1; ++s)
            rest << s;
        QList<int> restFaces;
        for (int f = 0; f < PairCount - 1; ++f)
            restFaces << f;
        // Both the first slot draw and the first face draw are 0.99999999; the other draws fill
        // the rest with 0 to 38 and faces 0 to 18.
        ScriptedRandom random(QList<double>{0.99999999} + drawsFor(rest, SlotCount) + QList<double>{0.99999999}
                              + drawsFor(restFaces, FaceCount));
        Deal deal;
        shuffleSlots(deal, random);
        drawFaces(deal, random);
        QCOMPARE(deal.slotAt(0), qint16(39));
        QCOMPARE(deal.facepick[0], qint16(104));
        checkInvariants(deal);
    }
};

QTEST_APPLESS_MAIN(TestDeal)
#include "tst_deal.moc"
