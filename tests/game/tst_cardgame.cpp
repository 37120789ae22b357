// Tests of card selection and matching, points, the clock and the preview steps.
#include "cardgame.h"
#include "scoring.h"
#include "scriptedrandom.h"

#include <QTest>

namespace {

// The board as one character per slot: b back, f face, c cleared.
QString boardPicture(const CardGame &game)
{
    // Slots are read in order 0 to SlotCount - 1, so character s of the result describes slot s
    // and the string can be compared whole against expectBoard.
    QString picture;
    for (int s = 0; s < SlotCount; ++s) {
        switch (game.card(s).kind) {
        case CardPicture::Kind::Back: picture += QLatin1Char('b'); break;
        case CardPicture::Kind::Face: picture += QLatin1Char('f'); break;
        case CardPicture::Kind::Cleared: picture += QLatin1Char('c'); break;
        }
    }
    return picture;
}

// A board with `marks` ('f' or 'c') at the given slotNumbers and backs elsewhere.
QString expectBoard(const QMap<int, char> &marks)
{
    // Starts with every slot as a back, so a test names only the slots that differ; an empty map
    // gives the board right after a deal.
    QString picture(SlotCount, QLatin1Char('b'));
    for (auto it = marks.cbegin(); it != marks.cend(); ++it)
        picture[it.key()] = QLatin1Char(it.value());
    return picture;
}

// Collects what the game reports through its three callbacks: changed slots in call order, the
// face of each pair found, and how often the board was cleared.
struct Recorder
{
    QList<int> changedSlots;
    QList<int> pairFaces;
    int boardCleared = 0;
    // The lambdas capture this, so the Recorder must outlive any CardGame built from the returned
    // listener.
    CardGame::Listener listener()
    {
        return {[this](int s, CardPicture) { changedSlots << s; }, [this](qint16 face) { pairFaces << face; },
                [this] { ++boardCleared; }};
    }
};

// A game dealt in board order: pair k on slotNumbers k and k + 20, face k.
void dealInBoardOrder(CardGame &game)
{
    // The scripted draws put pair k on slots k and k + PairCount with face k, so tests can name
    // matching slots without reading the deal.
    ScriptedRandom random(ScriptedRandom::boardOrderDeal());
    game.deal(random);
}

// Deals in board order, runs that many preview steps, then finds pairs 0, 1, ... in turn.
void playInBoardOrder(CardGame &game, int previewSteps, int pairsFound)
{
    dealInBoardOrder(game);
    // Each preview step is shown and then finished, in that order; after SlotCount steps the
    // preview is over and clicks count (see phaseFollowsTheDeal).
    for (int s = 0; s < previewSteps; ++s) {
        game.showPreviewFace();
        game.finishPreviewStep();
    }
    for (int k = 0; k < pairsFound; ++k) {
        // Clicks are timed at 0 and startClock is not called here; only the phase and the board
        // matter to the callers.
        game.Card_Click(qint16(k), 0);
        game.Card_Click(qint16(k + PairCount), 0);
    }
}

} // namespace

// Registers the enum with Qt's meta-type system, which QTest::addColumn and QFETCH need to carry
// CardGame::Phase values in data rows.
Q_DECLARE_METATYPE(CardGame::Phase)

class TestCardGame : public QObject
{
    Q_OBJECT
private slots:
    void clicks_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QString>("board");
        QTest::addColumn<int>("opencount");
        QTest::addColumn<int>("clearedcount");
        QTest::addColumn<int>("score");

        QTest::newRow("idle: nothing clicked") << QList<int>{} << expectBoard({}) << 0 << 0 << 0;
        QTest::newRow("one open") << QList<int>{3} << expectBoard({{3, 'f'}}) << 1 << 0 << 0;
        // Repeated clicks on the one open card neither close it nor count as a second card:
        // opencount stays 1.
        QTest::newRow("one open clicked again changes nothing")
            << QList<int>{3, 3, 3} << expectBoard({{3, 'f'}}) << 1 << 0 << 0;
        QTest::newRow("two open unmatched stay face up")
            << QList<int>{3, 4} << expectBoard({{3, 'f'}, {4, 'f'}}) << 2 << 0 << 0;
        QTest::newRow("two open unmatched: clicking either changes nothing")
            << QList<int>{3, 4, 3, 4} << expectBoard({{3, 'f'}, {4, 'f'}}) << 2 << 0 << 0;
        // Slots 3 and 4 hold different faces, so the third click turns both down before opening
        // 23; 23 is not compared with 3 even though they match.
        QTest::newRow("third card turns the miss face down, no match test")
            << QList<int>{3, 4, 23} << expectBoard({{23, 'f'}}) << 1 << 0 << 0;
        // The clock starts at 1000 and every click is at 1000, so elapsed time is 0 s and the pair
        // earns 10250 points, as in pairPoints at 0 s.
        QTest::newRow("pair found scores at once, stays face up")
            << QList<int>{3, 23} << expectBoard({{3, 'f'}, {23, 'f'}}) << 2 << 2 << 10250;
        QTest::newRow("found pair ignores clicks on it")
            << QList<int>{3, 23, 3, 23} << expectBoard({{3, 'f'}, {23, 'f'}}) << 2 << 2 << 10250;
        // A found pair stays face up until the next card is clicked; only then do both slots
        // become cleared, while clearedcount already counted them.
        QTest::newRow("third card clears the pair")
            << QList<int>{3, 23, 5} << expectBoard({{3, 'c'}, {23, 'c'}, {5, 'f'}}) << 1 << 2 << 10250;
        QTest::newRow("cleared slot ignored later")
            << QList<int>{3, 23, 5, 3, 23} << expectBoard({{3, 'c'}, {23, 'c'}, {5, 'f'}}) << 1 << 2 << 10250;
        // After the miss 3, 4 is turned down, 24 is the only open card; the next row shows it then
        // pairs with 4.
        QTest::newRow("card after a settled third card makes a pair")
            << QList<int>{3, 4, 24} << expectBoard({{24, 'f'}}) << 1 << 0 << 0;
        QTest::newRow("third card settles then pairs with the next")
            << QList<int>{3, 4, 24, 4} << expectBoard({{24, 'f'}, {4, 'f'}}) << 2 << 2 << 10250;
        // Two pairs at 0 s each add 10250, so 20500; the fifth click clears the second pair and
        // opens slot 2.
        QTest::newRow("second pair adds to the score")
            << QList<int>{0, 20, 1, 21, 2} << expectBoard({{0, 'c'}, {20, 'c'}, {1, 'c'}, {21, 'c'}, {2, 'f'}}) << 1
            << 4 << 20500;
    }
    void clicks()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QString, board);
        QFETCH(int, opencount);
        QFETCH(int, clearedcount);
        QFETCH(int, score);

        Recorder recorder;
        CardGame game(recorder.listener());
        dealInBoardOrder(game);
        // Clock start equals every click time, so each pair scores at 0 s.
        game.startClock(1000);
        for (int s : clicks)
            game.Card_Click(qint16(s), 1000);
        QCOMPARE(boardPicture(game), board);
        QCOMPARE(game.opencount(), opencount);
        QCOMPARE(int(game.clearedcount()), clearedcount);
        QCOMPARE(int(game.score()), score);
        // Each pair is told once, with its face (face k lies on slots k and k + 20).
        QCOMPARE(recorder.pairFaces.size(), clearedcount / 2);
        for (int face : recorder.pairFaces)
            QVERIFY(game.isCleared(face) && game.isCleared(face + PairCount));
        // No row clears all twenty pairs, so the board-cleared callback must not fire.
        QCOMPARE(recorder.boardCleared, 0);
    }

    void missTurnsFaceDownUnderCurrentBack()
    {
        CardGame game({});
        // Three calls before the deal select back design 3; the deal does not reset it, as the
        // next comparison shows.
        for (int i = 0; i < 3; ++i)
            game.nextBack();
        dealInBoardOrder(game);
        for (int s : {3, 4, 23})
            game.Card_Click(qint16(s), 0);
        QCOMPARE(game.card(3), (CardPicture{CardPicture::Kind::Back, 3}));
        // Slot 23 is the third click; it stays face up showing face 3, the face that board-order
        // dealing puts on slots 3 and 23.
        QCOMPARE(game.card(23), (CardPicture{CardPicture::Kind::Face, 3}));
    }

    void backCyclesThroughEightDesigns()
    {
        CardGame game({});
        QList<int> backs;
        // Nine deals with a nextBack after each: design numbers run 0 to 7 and the ninth wraps to
        // 0, so there are eight designs; slot 17 is arbitrary.
        for (int i = 0; i < 9; ++i) {
            dealInBoardOrder(game);
            backs << game.card(17).number;
            game.nextBack();
        }
        QCOMPARE(backs, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 0}));
    }

    void dealResetsCountersAndShowsBacks()
    {
        CardGame game({});
        dealInBoardOrder(game);
        game.startClock(0);
        // Clicks 0, 20 find pair 0 and click 1 clears it, so the redeal must undo score, counts
        // and the cleared state of slots 0 and 20.
        for (int s : {0, 20, 1})
            game.Card_Click(qint16(s), 0);
        dealInBoardOrder(game);
        QCOMPARE(game.score(), qint16(0));
        QCOMPARE(game.clearedcount(), qint16(0));
        QCOMPARE(game.opencount(), 0);
        // dealindex also goes back to 0, restarting the preview steps.
        QCOMPARE(game.dealindex(), 0);
        QCOMPARE(boardPicture(game), expectBoard({}));
        game.Card_Click(0, 0); // no longer cleared in the new deal
        QCOMPARE(game.card(0).kind, CardPicture::Kind::Face);
    }

    void pairPoints_data()
    {
        // Each expected value equals 250 + 10000 / (seconds + 1) rounded down: 0 s gives 10250, 2
        // s gives 250 + 3333 = 3583, 3600 s gives 250 + 2 = 252.
        QTest::addColumn<int>("elapsedsecs");
        QTest::addColumn<int>("points");
        QTest::newRow("pair found at 0 s") << 0 << 10250;
        QTest::newRow("pair found at 1 s") << 1 << 5250;
        QTest::newRow("pair found at 2 s") << 2 << 3583;
        QTest::newRow("pair found at 5 s") << 5 << 1916;
        QTest::newRow("pair found at 9 s") << 9 << 1250;
        QTest::newRow("pair found at 59 s") << 59 << 416;
        QTest::newRow("pair found at 599 s") << 599 << 266;
        QTest::newRow("pair found at 3599 s") << 3599 << 252;
        QTest::newRow("pair found at 3600 s: the hour counts") << 3600 << 252;
        QTest::newRow("pair found at 3900 s") << 3900 << 252;
    }
    void pairPoints()
    {
        QFETCH(int, elapsedsecs);
        QFETCH(int, points);
        QCOMPARE(::pairPoints(elapsedsecs), points);

        // The same through a click: the first pair's points become the score.
        CardGame game({});
        dealInBoardOrder(game);
        // Clock start is far from zero, so only the difference between click time and start
        // decides the points.
        game.startClock(50000);
        game.Card_Click(7, 50000 + elapsedsecs);
        game.Card_Click(27, 50000 + elapsedsecs);
        QCOMPARE(int(game.score()), points);
        QCOMPARE(game.elapsedsecs(), elapsedsecs);
    }

    void scoreHoldsAt32767()
    {
        // 30750 + 2250 = 33000 is over the qint16 maximum, so the sum stays at 32767; a score
        // already at the maximum stays there.
        QCOMPARE(addToScore(30750, 2250), qint16(32767));
        QCOMPARE(addToScore(32767, 10250), qint16(32767));
        QCOMPARE(addToScore(20500, 10250), qint16(30750));

        CardGame game({});
        dealInBoardOrder(game);
        // Four pairs at 0 s: three give 30750 and the fourth would reach 41000, which the game
        // holds at 32767.
        game.startClock(0);
        for (int k = 0; k < 4; ++k) {
            game.Card_Click(qint16(k), 0);
            game.Card_Click(qint16(k + 20), 0);
        }
        QCOMPARE(game.score(), qint16(32767));
    }

    void elapsedTime_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("now");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        // Clock text is hours:minutes:seconds with no zero padding, e.g. 65 s is 0:1:5.
        QTest::newRow("7 s") << 100 << 107 << 7 << "0:0:7";
        QTest::newRow("65 s") << 100 << 165 << 65 << "0:1:5";
        QTest::newRow("one hour") << 100 << 3700 << 3600 << "1:0:0";
        QTest::newRow("same second") << 500 << 500 << 0 << "0:0:0";
        // Start is 10 s before midnight and now is 5 s after, so the time wraps past SecondsPerDay
        // and gives 10 + 5 = 15 s.
        QTest::newRow("across midnight") << SecondsPerDay - 10 << 5 << 15 << "0:0:15";
        // 3000 s before midnight plus 1000 s after gives 4000 s, which is 1 h 6 min 40 s.
        QTest::newRow("across midnight, over an hour") << SecondsPerDay - 3000 << 1000 << 4000 << "1:6:40";
    }
    void elapsedTime()
    {
        QFETCH(int, start);
        QFETCH(int, now);
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(secondsBetween(start, now), seconds);
        CardGame game({});
        game.startClock(start);
        QCOMPARE(game.clockTick(now), text);
    }

    void lastPairClearsRevealsAndReportsOnce()
    {
        Recorder recorder;
        CardGame *gamePtr = nullptr;
        QString boardWhenCleared;
        CardGame::Listener listener = recorder.listener();
        // Replaces only the board-cleared callback so it can also take a picture of the board at
        // the moment it fires.
        listener.boardCleared = [&] {
            ++recorder.boardCleared;
            boardWhenCleared = boardPicture(*gamePtr);
        };
        CardGame game(listener);
        // gamePtr is set after construction but before any click, since the callback can fire only
        // from a click.
        gamePtr = &game;
        dealInBoardOrder(game);
        game.startClock(0);
        for (int k = 0; k < PairCount; ++k) {
            game.Card_Click(qint16(k), 100);
            game.Card_Click(qint16(k + PairCount), 100);
        }
        QCOMPARE(recorder.boardCleared, 1);
        // When the callback fires the last pair is already cleared, so every slot shows c even
        // though the final pair was never followed by a third click.
        QCOMPARE(boardWhenCleared, QString(SlotCount, QLatin1Char('c')));
        QCOMPARE(game.clearedcount(), qint16(40));
        // The last two cards stay counted as open after the game ends.
        QCOMPARE(game.opencount(), 2);

        // reveal turns every slot face up, including cleared ones.
        game.reveal();
        QCOMPARE(boardPicture(game), QString(SlotCount, QLatin1Char('f')));
        // Finished: every click is ignored.
        recorder.changedSlots.clear();
        for (int s = 0; s < SlotCount; ++s)
            game.Card_Click(qint16(s), 200);
        QVERIFY(recorder.changedSlots.isEmpty());
    }

    void revealFollowsDealOrder()
    {
        Recorder recorder;
        CardGame game(recorder.listener());
        QList<int> slotNumbers;
        // Slots are listed from 39 down to 0, so the deal order differs from board order and a
        // reveal in board order would fail the comparison.
        for (int s = SlotCount - 1; s >= 0; --s)
            slotNumbers << s;
        QList<double> draws;
        for (int s : slotNumbers)
            draws << (s + 0.5) / 40;
        for (int f = 0; f < PairCount; ++f)
            draws << (f + 0.5) / 105;
        ScriptedRandom random(draws);
        game.deal(random);
        // Drops the changes the deal reported, leaving only those from reveal.
        recorder.changedSlots.clear();
        game.reveal();
        QCOMPARE(recorder.changedSlots, slotNumbers);
    }

    void previewShowsEachSlotInTurn()
    {
        Recorder recorder;
        CardGame game(recorder.listener());
        dealInBoardOrder(game);
        for (int s = 0; s < SlotCount; ++s) {
            game.showPreviewFace();
            QCOMPARE(boardPicture(game), expectBoard({{s, 'f'}}));
            // finishPreviewStep returns true only on the last slot's step, marking the end of the
            // preview.
            QCOMPARE(game.finishPreviewStep(), s == SlotCount - 1);
            QCOMPARE(boardPicture(game), expectBoard({}));
        }
        // After SlotCount steps dealindex equals SlotCount.
        QCOMPARE(game.dealindex(), SlotCount);
    }

    void phaseFollowsTheDeal_data()
    {
        QTest::addColumn<int>("previewSteps");
        QTest::addColumn<int>("pairsFound");
        QTest::addColumn<bool>("dealAgain");
        QTest::addColumn<CardGame::Phase>("phase");

        using P = CardGame::Phase;
        // Rows with fewer than SlotCount preview steps still run the pair clicks in
        // playInBoardOrder; pairsFound is 0 there, so nothing is clicked.
        QTest::newRow("just dealt") << 0 << 0 << false << P::Preview;
        QTest::newRow("last preview step still to come") << SlotCount - 1 << 0 << false << P::Preview;
        QTest::newRow("preview over") << SlotCount << 0 << false << P::Playing;
        QTest::newRow("one pair short of the end") << SlotCount << PairCount - 1 << false << P::Playing;
        QTest::newRow("twentieth pair found") << SlotCount << PairCount << false << P::Finished;
        QTest::newRow("new deal during play") << SlotCount << 3 << true << P::Preview;
        QTest::newRow("new deal after the game") << SlotCount << PairCount << true << P::Preview;
        QTest::newRow("new deal during the preview") << 7 << 0 << true << P::Preview;
    }
    void phaseFollowsTheDeal()
    {
        QFETCH(int, previewSteps);
        QFETCH(int, pairsFound);
        QFETCH(bool, dealAgain);
        QFETCH(CardGame::Phase, phase);

        Recorder recorder;
        CardGame game(recorder.listener());
        playInBoardOrder(game, previewSteps, pairsFound);
        if (dealAgain)
            dealInBoardOrder(game);
        QCOMPARE(game.phase(), phase);
        // Clicks are taken only while playing, not during the preview or once finished.
        QCOMPARE(game.takesClicks(), phase == CardGame::Phase::Playing);
    }

    void boardClearedComesOnceTheGameIsFinished()
    {
        CardGame *played = nullptr;
        QList<CardGame::Phase> phaseWhenCleared;
        // Only the board-cleared callback is given; the other two are left empty.
        CardGame game({{}, {}, [&] { phaseWhenCleared << played->phase(); }});
        played = &game;
        playInBoardOrder(game, SlotCount, PairCount);
        // The window reveals the board and asks for a name from here: no click may count.
        QCOMPARE(phaseWhenCleared, QList<CardGame::Phase>{CardGame::Phase::Finished});
    }

    void newDealDuringPreviewStepTurnsSlotZeroDown()
    {
        CardGame game({});
        dealInBoardOrder(game);
        for (int s = 0; s < 5; ++s) {
            game.showPreviewFace();
            game.finishPreviewStep();
        }
        // Five full steps put the preview at slot 5; showing it and then redealing leaves the
        // finish of that step still pending.
        game.showPreviewFace(); // slot 5 face up, then a new deal inside the wait
        game.nextBack();
        dealInBoardOrder(game);
        // The pending finish after the redeal does not end the preview; it moves dealindex to 1
        // and leaves every slot a back.
        QVERIFY(!game.finishPreviewStep());
        QCOMPARE(game.dealindex(), 1);
        QCOMPARE(boardPicture(game), expectBoard({}));
        // Slot 5 shows the back design chosen by nextBack before the redeal, design 1.
        QCOMPARE(game.card(5), (CardPicture{CardPicture::Kind::Back, 1}));
    }
};

// No QApplication is created; these tests need no event loop.
QTEST_APPLESS_MAIN(TestCardGame)
#include "tst_cardgame.moc"
