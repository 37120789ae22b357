// Tests of the game's clock-seeded generator with the real deal.
#include "clockseededrandom.h"
#include "dealinvariants.h"

#include <QTest>

class TestClockSeededRandom : public QObject
{
    Q_OBJECT
private slots:
    void invariantsHoldForTheGamesGenerator()
    {
        ClockSeededRandom random;
        Deal first;
        shuffleSlots(first, random);
        drawFaces(first, random);
        checkInvariants(first);
        Deal second;
        shuffleSlots(second, random);
        drawFaces(second, random);
        checkInvariants(second);
        // Reseeding from the clock must not replay the same board.
        QVERIFY(first.slotorder != second.slotorder || first.facepick != second.facepick);
    }
};

QTEST_APPLESS_MAIN(TestClockSeededRandom)
#include "tst_clockseededrandom.moc"
