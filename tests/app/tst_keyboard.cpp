// Tests of play without a mouse: the board's cursor, its keys, F10, Esc and where the focus goes.
#include "board.h"
#include "windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>

namespace {

// A window shown and active, its board holding the focus, as the program starts.
std::unique_ptr<MainWindow> startShown(TestWorld &world)
{
    auto window = world.start();
    window->show();
    // Returns null when the window never becomes active; every caller checks this with QVERIFY.
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    return window;
}

// Takes the cursor to slot s by keys alone.
void moveCursorTo(Board *board, int s)
{
    // Ctrl+Home first, so the end slot does not depend on where the cursor was. Rows are 8 wide,
    // as the data rows show (3 down is 11), so slot 30 takes 3 Downs and 6 Rights.
    QTest::keyClick(board, Qt::Key_Home, Qt::ControlModifier);
    for (int row = 0; row < s / ColumnCount; ++row)
        QTest::keyClick(board, Qt::Key_Down);
    for (int column = 0; column < s % ColumnCount; ++column)
        QTest::keyClick(board, Qt::Key_Right);
}

// Everything a key could change on the board.
struct BoardState
{
    // Each slot's card as the game holds it, read through game().card.
    QList<CardPicture> pictures;
    int opencount;
    qint16 clearedcount;

    // The snapshot reads the game state, not the widgets, so it catches a key that changes the
    // game even if nothing is redrawn.
    static BoardState of(const MainWindow &window)
    {
        BoardState state{{}, window.session().game().opencount(), window.session().game().clearedcount()};
        for (int s = 0; s < SlotCount; ++s)
            state.pictures << window.session().game().card(s);
        return state;
    }
    // The defaulted comparison checks the three fields member by member, which needs CardPicture
    // to compare as well.
    bool operator==(const BoardState &) const = default;
};

// The slot as drawn, split into its 2-pixel border and its 65 x 65 picture.
struct SlotLook
{
    // border is the whole grab with the picture area painted black, and picture is that area
    // alone. Comparing each half separately shows where a change was drawn.
    QImage border, picture;
    static SlotLook of(CardSlot *slot)
    {
        // Converting to RGB32 makes images from different grabs compare by pixel values alone.
        QImage image = slot->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage border = image;
        // The temporary QPainter ends with the statement, so the fill is finished before the
        // border image is returned.
        QPainter(&border).fillRect(slot->contentsRect(), Qt::black);
        return {border, image.copy(slot->contentsRect())};
    }
};

enum class Secondary { AboutWindow, ScoreBoard };

QWidget *secondary(const MainWindow &window, Secondary which)
{
    // The cast gives both branches of the conditional one pointer type.
    return which == Secondary::AboutWindow ? static_cast<QWidget *>(aboutWindowOf(window)) : window.highScores().board();
}

// The board states keysThatChangeNothing sets up before it presses the key.
enum class Setup { Preview, FinishedBoard, ClearedSlot, SingleOpenCard, OpenMiss };

} // namespace

// Makes these types usable as test data columns and with QFETCH.
Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Secondary)

class TestKeyboard : public QObject
{
    Q_OBJECT
private slots:
    // The board covers the slots and holds the focus at start; Tab goes round
    // it, the two text boxes and the two buttons, Shift+Tab back.
    void boardHoldsTheFocusAndTabGoesRound()
    {
        TestWorld world;
        auto window = startShown(world);
        QVERIFY(window);
        QCOMPARE(boardOf(*window)->geometry(), QRect(8, 8, 559, 349));
        QCOMPARE(boardOf(*window)->parentWidget(), window->centralWidget());
        // The expected Tab order, with the board first.
        const QList<QWidget *> round{boardOf(*window), scoreDisplayOf(*window), playAgainButtonOf(*window),
                                     exitButtonOf(*window), timeDisplayOf(*window)};
        // The loop runs one step past the list's size, to check that Tab wraps from the time
        // display back to the board. It ends with the focus on the score display.
        for (int i = 0; i <= round.size(); ++i) {
            QCOMPARE(QApplication::focusWidget(), round[i % round.size()]);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), round[1]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), boardOf(*window));
        // Shift+Tab from the board wraps back to the last widget in the order.
        QTest::keyClick(boardOf(*window), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), timeDisplayOf(*window));
    }

    // Sixteen cases. Arrows move one slot across or 8 down, never wrapping at an edge. Home and
    // End stay in the row, and with Ctrl they go to slots 0 and 39. A keypad arrow still moves,
    // but Shift or Ctrl with an arrow does not.
    void cursorMoves_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("to");
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        QTest::newRow("right along a row") << 0 << Qt::Key_Right << none << 1;
        QTest::newRow("left along a row") << 13 << Qt::Key_Left << none << 12;
        QTest::newRow("down a row") << 3 << Qt::Key_Down << none << 11;
        QTest::newRow("up a row") << 11 << Qt::Key_Up << none << 3;
        QTest::newRow("left stops at the first column") << 8 << Qt::Key_Left << none << 8;
        QTest::newRow("right stops at the last column, no wrap") << 7 << Qt::Key_Right << none << 7;
        QTest::newRow("up stops at the top row") << 5 << Qt::Key_Up << none << 5;
        QTest::newRow("down stops at the bottom row") << 36 << Qt::Key_Down << none << 36;
        QTest::newRow("Home to the row's first slot") << 21 << Qt::Key_Home << none << 16;
        QTest::newRow("End to the row's last slot") << 21 << Qt::Key_End << none << 23;
        QTest::newRow("End on the last row") << 32 << Qt::Key_End << none << 39;
        QTest::newRow("Ctrl+Home to slot 0") << 21 << Qt::Key_Home << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
        QTest::newRow("Ctrl+End to slot 39") << 21 << Qt::Key_End << Qt::KeyboardModifiers(Qt::ControlModifier) << 39;
        QTest::newRow("keypad arrow") << 0 << Qt::Key_Down << Qt::KeyboardModifiers(Qt::KeypadModifier) << 8;
        QTest::newRow("Shift+Right is not a move") << 0 << Qt::Key_Right << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0;
        QTest::newRow("Ctrl+Right is not a move") << 0 << Qt::Key_Right << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
    }
    void cursorMoves()
    {
        QFETCH(int, from);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, to);
        TestWorld world;
        auto window = startShown(world);
        QVERIFY(window);
        Board *board = boardOf(*window);
        QCOMPARE(QApplication::focusWidget(), board);
        // Every case starts from slot 0 with the board focused, as startShown leaves it.
        QCOMPARE(board->currentSlot(), 0);
        moveCursorTo(board, from);
        QCOMPARE(board->currentSlot(), from);
        QTest::keyClick(board, key, modifiers);
        QCOMPARE(board->currentSlot(), to);
    }

    // The cursor shows once a key is used on the board, on the border only,
    // and a click on a slot hides it.
    void cursorIsDrawnOnTheBorderOnlyOnceKeysAreUsed()
    {
        TestWorld world;
        auto window = startShown(world);
        QVERIFY(window);
        Board *board = boardOf(*window);
        // Slot 1 is grabbed before any key is used, as the reference for both the border and the
        // picture.
        const SlotLook atRest = SlotLook::of(board->slotWidget(1));
        QVERIFY(!board->isCursorShown());
        for (int s = 0; s < SlotCount; ++s)
            QVERIFY(!board->slotWidget(s)->isHighlighted());

        QTest::keyClick(board, Qt::Key_Right);
        QVERIFY(board->isCursorShown());
        const SlotLook highlighted = SlotLook::of(board->slotWidget(1));
        // The cursor changes only the border; the picture pixels stay identical.
        QCOMPARE(highlighted.picture, atRest.picture);
        QVERIFY(highlighted.border != atRest.border);
        QVERIFY(!board->slotWidget(0)->isHighlighted());

        // The focus elsewhere hides it; Tab back onto the board shows it again.
        playAgainButtonOf(*window)->setFocus(Qt::TabFocusReason);
        // Moving the focus to the play-again button takes the highlight off slot 1.
        QVERIFY(!board->slotWidget(1)->isHighlighted());
        board->setFocus(Qt::BacktabFocusReason);
        QVERIFY(board->slotWidget(1)->isHighlighted());

        // A click hides it and takes it to the clicked slot.
        QTest::mouseClick(board->slotWidget(12), Qt::LeftButton);
        // The click moves the cursor to slot 12 and hides it.
        QCOMPARE(board->currentSlot(), 12);
        QVERIFY(!board->isCursorShown());
        // Hiding the cursor brings slot 1's border back to its look before any key was used.
        QCOMPARE(SlotLook::of(board->slotWidget(1)).border, atRest.border);
        QTest::keyClick(board, Qt::Key_Down);
        // Keys work again from the clicked slot: Down from 12 is 20.
        QCOMPARE(board->currentSlot(), 20);
        QVERIFY(board->isCursorShown());
    }

    void cursorStartsOnSlotZeroAfterEveryDeal()
    {
        TestWorld world;
        auto window = startShown(world);
        QVERIFY(window);
        moveCursorTo(boardOf(*window), 30);
        // A new deal returns the cursor to slot 0, even after it was moved to 30.
        window->playAgain();
        QCOMPARE(boardOf(*window)->currentSlot(), 0);
    }

    // Space and Enter turn the slot under the cursor as a click does.
    void keysTurnCardsAsClicksDo()
    {
        TestWorld world;
        auto window = startShown(world);
        QVERIFY(window);
        finishPreview(*window);
        Board *board = boardOf(*window);
        QTest::keyClick(board, Qt::Key_Space);
        // Space on slot 0, where the cursor starts, turns its face 0 up.
        QCOMPARE(window->session().game().card(0), (CardPicture{CardPicture::Kind::Face, 0}));
        QCOMPARE(window->session().game().opencount(), 1);
        moveCursorTo(board, 20); // slot 0's partner
        QTest::keyClick(board, Qt::Key_Return);
        // Slots 0 and 20 are a pair, so two cards are cleared.
        QCOMPARE(window->session().game().clearedcount(), qint16(2));
        QCOMPARE(scoreDisplayOf(*window)->text(), QStringLiteral("10250"));
        // A miss with the keypad's Enter, then a third card settles it.
        moveCursorTo(board, 1);
        // The keypad's Enter also turns a card, here slot 1.
        QTest::keyClick(board, Qt::Key_Enter, Qt::KeypadModifier);
        moveCursorTo(board, 2);
        QTest::keyClick(board, Qt::Key_Space);
        // Slots 1 and 2 do not match, so two cards stay open.
        QCOMPARE(window->session().game().opencount(), 2);
        moveCursorTo(board, 3);
        // The third card turns slots 1 and 2 back and stays open alone, while the cleared slot 0
        // is left as it is.
        QTest::keyClick(board, Qt::Key_Space);
        QCOMPARE(window->session().game().card(1).kind, CardPicture::Kind::Back);
        QCOMPARE(window->session().game().card(2).kind, CardPicture::Kind::Back);
        QCOMPARE(window->session().game().card(0).kind, CardPicture::Kind::Cleared);
        QCOMPARE(window->session().game().opencount(), 1);
    }

    void keysThatChangeNothing_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<int>("slot");
        QTest::addColumn<Qt::Key>("key");
        // Each row pairs a board state and a cursor slot with a key that must leave the game state
        // unchanged. The last two rows use keys that are no turning keys at all.
        QTest::newRow("Space during the preview") << Setup::Preview << 12 << Qt::Key_Space;
        QTest::newRow("Enter during the preview, on the slot it shows") << Setup::Preview << 3 << Qt::Key_Return;
        QTest::newRow("Space on a finished board") << Setup::FinishedBoard << 7 << Qt::Key_Space;
        QTest::newRow("Enter on a finished board") << Setup::FinishedBoard << 39 << Qt::Key_Return;
        QTest::newRow("Space on a cleared slot") << Setup::ClearedSlot << 20 << Qt::Key_Space;
        QTest::newRow("Space on the single open card") << Setup::SingleOpenCard << 5 << Qt::Key_Space;
        QTest::newRow("Enter on a card of an open miss") << Setup::OpenMiss << 6 << Qt::Key_Return;
        QTest::newRow("a letter") << Setup::SingleOpenCard << 9 << Qt::Key_A;
        QTest::newRow("Escape on the main window") << Setup::SingleOpenCard << 9 << Qt::Key_Escape;
    }
    void keysThatChangeNothing()
    {
        QFETCH(Setup, setup);
        QFETCH(int, slot);
        QFETCH(Qt::Key, key);
        TestWorld world;
        auto window = startShown(world);
        QVERIFY(window);
        Board *board = boardOf(*window);
        moveCursorTo(board, slot);
        // In the preview case the key arrives inside the fourth tick's wait, which shows slot 3.
        // The early return skips finishPreview and the checks below.
        if (setup == Setup::Preview) {
            // The key comes inside the wait of the preview step that shows slot 3.
            bool pressed = false;
            world.duringWait[4] = [&] {
                QTest::keyClick(board, key);
                pressed = true;
            };
            const BoardState before = BoardState::of(*window);
            for (int i = 0; i < 4; ++i)
                window->session().previewTimer().tick();
            QVERIFY(pressed);
            QVERIFY(BoardState::of(*window) == before);
            return;
        }
        finishPreview(*window);
        switch (setup) {
        case Setup::Preview:
            break;
        case Setup::FinishedBoard:
            // Slot k's partner is k + PairCount, as slots 0 and 20 are elsewhere, so this loop
            // clears every pair.
            for (int k = 0; k < PairCount; ++k) {
                window->session().Card_Click(qint16(k));
                window->session().Card_Click(qint16(k + PairCount));
            }
            // Deleting a null pointer does nothing, so this also works if no score board was
            // opened.
            delete window->highScores().board();
            break;
        case Setup::ClearedSlot:
            window->session().Card_Click(0);
            window->session().Card_Click(20);
            window->session().Card_Click(1);
            break;
        case Setup::SingleOpenCard:
            window->session().Card_Click(5);
            break;
        case Setup::OpenMiss:
            window->session().Card_Click(5);
            window->session().Card_Click(6);
            break;
        }
        // Compared after the setup, so only the key's effect is measured.
        const BoardState before = BoardState::of(*window);
        QTest::keyClick(board, key);
        QVERIFY(BoardState::of(*window) == before);
        QVERIFY(window->isVisible() && world.quits == 0);
        // The congratulation in the finished case comes from the setup's last pair, not from the
        // key.
        QCOMPARE(world.congratulations, setup == Setup::FinishedBoard ? 1 : 0);
    }

    // F10 opens "選項"; its items are chosen with the arrows and Enter.
    void f10OpensTheMenu()
    {
        TestWorld world;
        auto window = startShown(world);
        QVERIFY(window);
        QTest::keyClick(boardOf(*window), Qt::Key_F10);
        // Polls, since the menu may show only after events are processed.
        QTRY_VERIFY(optionsMenuOf(*window)->isVisible());
        // Three Downs and Return land on the about item.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(optionsMenuOf(*window), Qt::Key_Down);
        QTest::keyClick(optionsMenuOf(*window), Qt::Key_Return);
        QTRY_VERIFY(aboutWindowOf(*window) && aboutWindowOf(*window)->isVisible());
        QVERIFY(!optionsMenuOf(*window)->isVisible());
        // Deletes the about window directly before the test ends.
        delete aboutWindowOf(*window);
    }

    // One Esc closes 選項, however it was opened, and the keys go back to the board at once.
    void escapeClosesTheMenuAndTheBoardHasTheKeysAgain_data()
    {
        QTest::addColumn<bool>("byF10");
        QTest::newRow("opened by F10") << true;
        QTest::newRow("opened by a click on its title") << false;
    }
    void escapeClosesTheMenuAndTheBoardHasTheKeysAgain()
    {
        QFETCH(bool, byF10);
        TestWorld world;
        auto window = startShown(world);
        QVERIFY(window);
        Board *board = boardOf(*window);
        moveCursorTo(board, 9);
        QMenu *options = optionsMenuOf(*window);
        if (byF10) {
            QTest::keyClick(board, Qt::Key_F10);
        } else {
            // Clicks the centre of the menu title's rectangle in the menu bar.
            const QRect title = window->menuBar()->actionGeometry(options->menuAction());
            QTest::mouseClick(window->menuBar(), Qt::LeftButton, {}, title.center());
        }
        QTRY_VERIFY(options->isVisible());
        QTest::keyClick(options, Qt::Key_Escape);
        QTRY_VERIFY(!options->isVisible());
        // Polls until the focus is back on the board, without further input.
        QTRY_COMPARE(QApplication::focusWidget(), board);
        // No active action on the menu bar means it has left its keyboard mode, so the next key
        // reaches the board.
        QCOMPARE(window->menuBar()->activeAction(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        // The cursor kept slot 9 through the menu, so Right goes to 10.
        QCOMPARE(board->currentSlot(), 10);
        QVERIFY(board->isCursorShown());
    }

    void escapeClosesASecondaryWindowAndTheFocusReturns_data()
    {
        QTest::addColumn<Secondary>("which");
        QTest::addColumn<int>("menuItem");
        QTest::newRow("about window") << Secondary::AboutWindow << 2;
        QTest::newRow("score board") << Secondary::ScoreBoard << 1;
    }
    void escapeClosesASecondaryWindowAndTheFocusReturns()
    {
        QFETCH(Secondary, which);
        QFETCH(int, menuItem);
        TestWorld world;
        auto window = startShown(world);
        QVERIFY(window);
        Board *board = boardOf(*window);
        moveCursorTo(board, 9);
        // Triggers item 1 or 2 of the options menu, as the data row gives.
        optionsMenuOf(*window)->actions().at(menuItem)->trigger();
        QPointer<QWidget> opened = secondary(*window, which);
        QVERIFY(opened);
        QVERIFY(QTest::qWaitForWindowActive(opened));
        // The cursor is hidden while the focus is in the other window.
        QVERIFY(!board->isCursorShown());
        // Esc goes to whichever widget holds the focus in the secondary window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // The window must be destroyed, not merely hidden.
        QTRY_VERIFY(!opened);

        // The main window becomes active again, with the focus on the board and the cursor still
        // on slot 9 and shown.
        QTRY_VERIFY(window->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), board);
        QCOMPARE(board->currentSlot(), 9);
        QVERIFY(board->isCursorShown());
    }
};

// Builds the QApplication and runs each private slot, once per data row where a slot has a data
// function.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
