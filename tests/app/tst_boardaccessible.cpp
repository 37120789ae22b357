// Tests of what a screen reader finds: the table "牌桌", its cells and their action, the news, the displays.
#include "board.h"
#include "facenames.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QTest>

namespace {

QAccessibleInterface *boardInterface(const MainWindow &window)
{
    return QAccessible::queryAccessibleInterface(boardOf(window));
}

// Slots run row by row across eight columns, so slot 12 is row 1, column 4, which the names
// elsewhere in these tests call 第2列第5欄 by counting from one.
QAccessibleInterface *cell(const MainWindow &window, int slot)
{
    return boardInterface(window)->tableInterface()->cellAt(slot / 8, slot % 8);
}

QString cellName(const MainWindow &window, int slot)
{
    return cell(window, slot)->text(QAccessible::Name);
}

// The points in a game at which cellNames reads a cell's name: InPreview is reached by ticking the
// preview timer, and the others by clicks once the preview is over.
enum class Moment { Start, InPreview, FaceTurned, PairCleared, OpenMissSettled, FinishedBoard };

} // namespace

// Needed so that QTest::addColumn<Moment> and QFETCH can carry the enum through the data rows.
Q_DECLARE_METATYPE(Moment)

class TestBoardAccessible : public QObject
{
    Q_OBJECT
private slots:
    void boardIsATableOfTheFortySlots()
    {
        TestWorld world;
        auto window = world.start();
        window->show();
        // The window must be exposed before any cell's rect is read, because each rect maps its
        // slot widget's origin to screen coordinates.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QAccessibleInterface *board = boardInterface(*window);
        QVERIFY(board);
        QCOMPARE(board->role(), QAccessible::Table);
        QCOMPARE(board->text(QAccessible::Name), QStringLiteral("牌桌"));
        QAccessibleTableInterface *table = board->tableInterface();
        QVERIFY(table);
        // Five rows of eight give the forty children, and slot s sits at row s / 8, column s % 8;
        // slot 19, for example, sits at row 2, column 3.
        QCOMPARE(table->rowCount(), 5);
        QCOMPARE(table->columnCount(), 8);
        QCOMPARE(board->childCount(), 40);
        for (int s = 0; s < SlotCount; ++s) {
            QAccessibleInterface *slot = board->child(s);
            QCOMPARE(table->cellAt(s / 8, s % 8), slot);
            QCOMPARE(slot->role(), QAccessible::Cell);
            QCOMPARE(slot->parent(), board);
            QCOMPARE(board->indexOfChild(slot), s);
            QCOMPARE(slot->tableCellInterface()->rowIndex(), s / 8);
            QCOMPARE(slot->tableCellInterface()->columnIndex(), s % 8);
            const CardSlot *card = slotOf(*window, s);
            // Each cell is its slot widget's origin on screen with a 69 by 69 size. Hit-testing at
            // the rect's centre must find the same cell, so the geometry and childAt agree.
            QCOMPARE(slot->rect(), QRect(card->mapToGlobal(QPoint(0, 0)), QSize(69, 69)));
            QCOMPARE(board->childAt(slot->rect().center().x(), slot->rect().center().y()), slot);
        }
        // One step past the last row, one past the last column, and the child after the fortieth
        // must each give null rather than a wrapped cell.
        QCOMPARE(table->cellAt(5, 0), nullptr);
        QCOMPARE(table->cellAt(0, 8), nullptr);
        QCOMPARE(board->child(40), nullptr);
    }

    void displaysAreNamedAfterTheirCaptions()
    {
        TestWorld world;
        auto window = world.start();
        // Each display's accessible name is its caption text.
        QCOMPARE(QAccessible::queryAccessibleInterface(scoreDisplayOf(*window))->text(QAccessible::Name),
                 QStringLiteral("積分"));
        QCOMPARE(QAccessible::queryAccessibleInterface(timeDisplayOf(*window))->text(QAccessible::Name),
                 QStringLiteral("計時"));
    }

    // A cell's name is its place and what its picture shows.
    void cellNames_data()
    {
        QTest::addColumn<Moment>("moment");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("picture");
        // Boards come in board order: slots k and k + 20 hold face k.
        QTest::newRow("a back at the start") << Moment::Start << 9 << "背面";
        QTest::newRow("the face the preview shows") << Moment::InPreview << 3 << faceName(3);
        QTest::newRow("a back in the preview") << Moment::InPreview << 4 << "背面";
        QTest::newRow("a face turned") << Moment::FaceTurned << 9 << faceName(9);
        QTest::newRow("a pair cleared, first card") << Moment::PairCleared << 9 << "已配對";
        QTest::newRow("a pair cleared, second card") << Moment::PairCleared << 29 << "已配對";
        QTest::newRow("a miss turned back") << Moment::OpenMissSettled << 10 << "背面";
        QTest::newRow("the last row's last slot, revealed") << Moment::FinishedBoard << 39 << faceName(19);
    }
    void cellNames()
    {
        QFETCH(Moment, moment);
        QFETCH(int, slot);
        QFETCH(QString, picture);
        TestWorld world;
        auto window = world.start();
        QString name;
        if (moment == Moment::InPreview) {
            // The name is read inside the hook, while that step of the preview is showing, and not
            // after the loop.
            world.duringWait[4] = [&] { name = cellName(*window, slot); }; // the step showing slot 3
            for (int i = 0; i < 4; ++i)
                window->session().previewTimer().tick();
        } else {
            if (moment != Moment::Start)
                finishPreview(*window);
            QList<int> clicks;
            switch (moment) {
            case Moment::FaceTurned: clicks = {9}; break;
            // Slots 9 and 29 both hold face 9, so the first two clicks make a pair; the click on
            // slot 0 follows them.
            case Moment::PairCleared: clicks = {9, 29, 0}; break;
            // Slots 10 and 11 hold different faces, so these clicks are a miss; after the click on
            // slot 0, slot 10 is expected to show its back again.
            case Moment::OpenMissSettled: clicks = {10, 11, 0}; break;
            case Moment::FinishedBoard:
                // This clicks k, then k + PairCount, for every face in turn. With twenty pairs, as
                // the data rows assume, slot 39 holds face 19.
                for (int k = 0; k < PairCount; ++k)
                    clicks << k << k + PairCount;
                break;
            default: break;
            }
            for (int s : clicks)
                window->session().Card_Click(qint16(s));
            delete window->highScores().board();
            name = cellName(*window, slot);
        }
        // Row and column both count from one. Slot 39, for example, gives 第5列第8欄，, followed by
        // what its picture shows.
        QCOMPARE(name, QStringLiteral("第%1列第%2欄，").arg(slot / 8 + 1).arg(slot % 8 + 1) + picture);
    }

    // A cell's action takes the click's path: ignored in the preview, a turn after it. Like a Qt
    // button's, it returns at once and the turn follows from the event loop.
    void pressActionTurnsTheCardAsAClickDoes()
    {
        TestWorld world;
        auto window = world.start();
        QAccessibleActionInterface *action = cell(*window, 12)->actionInterface();
        QVERIFY(action);
        QCOMPARE(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        action->doAction(QAccessibleActionInterface::pressAction());
        // Processing the events delivers any turn the press posted. The unchanged back and an open
        // count of zero therefore show that the press was ignored, not merely pending.
        QCoreApplication::processEvents();
        QCOMPARE(cellName(*window, 12), QStringLiteral("第2列第5欄，背面"));
        QCOMPARE(window->session().game().opencount(), 0);

        finishPreview(*window);
        action->doAction(QAccessibleActionInterface::pressAction());
        // QTRY waits for the turn to arrive from the event loop; the press also moves the board's
        // cursor onto the slot it pressed.
        QTRY_COMPARE(cellName(*window, 12), QStringLiteral("第2列第5欄，") + faceName(12));
        QCOMPARE(window->session().game().opencount(), 1);
        QCOMPARE(boardOf(*window)->currentSlot(), 12);
        // Slot 32 holds face 12, the partner of slot 12. With the clock untouched since the
        // preview ended, the pair scores 10250, against 5250 when a second has passed, as in the
        // news test.
        cell(*window, 32)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(scoreDisplayOf(*window)->text(), QStringLiteral("10250"));
    }

    // The press that clears the board returns before the congratulation opens: an assistive
    // tool pressing a card never waits on the dialogs of the end of a game.
    void pressActionReturnsBeforeTheCardTurns()
    {
        TestWorld world;
        auto window = world.start();
        finishPreview(*window);
        for (int k = 0; k < PairCount - 1; ++k) {
            window->session().Card_Click(k);
            window->session().Card_Click(k + PairCount);
        }
        // Every pair but the last is cleared, and slot PairCount - 1 is left turned up, so the
        // press on the last slot is the one that finishes the board.
        window->session().Card_Click(PairCount - 1);
        cell(*window, SlotCount - 1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(world.congratulations, 0);
        // Right after the press, 38 of the 40 cards are cleared: the final pair only counts once
        // the event loop delivers the turn.
        QCOMPARE(window->session().game().clearedcount(), SlotCount - 2);
        QTRY_COMPARE(world.congratulations, 1);
        QCOMPARE(window->session().game().clearedcount(), SlotCount);
        delete window->highScores().board();
    }

    // The board's description carries the news a sighted player sees.
    void boardDescriptionTellsTheNews()
    {
        TestWorld world;
        auto window = world.start();
        auto description = [&] { return boardInterface(*window)->text(QAccessible::Description); };
        QCOMPARE(description(), QStringLiteral("預覽中，請稍候"));
        finishPreview(*window);
        QCOMPARE(description(), QStringLiteral("預覽結束，開始計時"));
        // This one second is why the first pair scores 5250 and the closing news says 1 秒.
        world.clock += 1;
        window->session().Card_Click(0);
        window->session().Card_Click(20);
        QCOMPARE(description(), "配對成功：" + faceName(0) + "，積分 5250");
        window->session().Card_Click(1); // a third card: no news
        QCOMPARE(description(), "配對成功：" + faceName(0) + "，積分 5250");
        QString atCongratulation;
        // The description is captured at the moment of congratulation, before anything that
        // follows the end of the game can replace it.
        world.onCongratulate = [&] { atCongratulation = description(); };
        // Slot 21 partners slot 1, which was turned earlier, so this click clears that pair before
        // the loop clears the rest.
        window->session().Card_Click(21);
        for (int k = 2; k < PairCount; ++k) {
            window->session().Card_Click(qint16(k));
            window->session().Card_Click(qint16(k + PairCount));
        }
        QCOMPARE(atCongratulation, QStringLiteral("全部配對完成，積分 %1，時間 1 秒").arg(window->session().game().score()));
        delete window->highScores().board();
        // A new game brings back the preview news.
        window->playAgain();
        QCOMPARE(description(), QStringLiteral("預覽中，請稍候"));
    }

    // The cell under the cursor has the focus; the news of a turn stays on
    // it until the cursor moves on (where readers hear changes), and on the board.
    void cursorCellHasTheFocusAndTheNews()
    {
        TestWorld world;
        auto window = world.start();
        window->show();
        // The window must be active, or the key clicks would not reach the board.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        finishPreview(*window);
        Board *board = boardOf(*window);
        // Moving down from slot 0 skips one row of eight and lands on slot 8.
        QTest::keyClick(board, Qt::Key_Down);
        QVERIFY(cell(*window, 8)->state().focused);
        QVERIFY(!cell(*window, 0)->state().focused);
        QCOMPARE(boardInterface(*window)->focusChild(), cell(*window, 8));

        // Slot 28 is turned by a click; slot 8, its partner, is turned by Space at the cursor, so
        // only the cursor's cell can carry the news.
        window->session().Card_Click(28);
        QTest::keyClick(board, Qt::Key_Space); // slot 8, face 8, partner of 28
        const QString pair = "配對成功：" + faceName(8) + "，積分 10250";
        // Where readers hear no changes the news is a line of its own, not the cell's.
        QCOMPARE(cell(*window, 8)->text(QAccessible::Description), ReaderNews::ChangesHeard ? pair : QString());
        QCOMPARE(cell(*window, 28)->text(QAccessible::Description), QString());
        // Once the cursor moves to slot 9, slot 8 loses the news and slot 9 does not gain it,
        // while the board keeps it.
        QTest::keyClick(board, Qt::Key_Right);
        QCOMPARE(cell(*window, 8)->text(QAccessible::Description), QString());
        QCOMPARE(cell(*window, 9)->text(QAccessible::Description), QString());
        QCOMPARE(boardInterface(*window)->text(QAccessible::Description), pair);
    }
};

// QTEST_MAIN is used because these tests build widgets and need a full GUI application.
QTEST_MAIN(TestBoardAccessible)
#include "tst_boardaccessible.moc"
