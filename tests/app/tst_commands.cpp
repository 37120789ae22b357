// Tests of the commands: exit by its three paths, the about window, the score board command.
#include "previewwait.h"
#include "windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

enum class ExitPath { Button, MenuItem, CloseWindow };

// Drives the chosen path once; each path is meant to end in the same exit, so the test body checks
// the same outcome for all three.
void exitBy(MainWindow &window, ExitPath path)
{
    switch (path) {
    case ExitPath::Button:
        QTest::mouseClick(exitButtonOf(window), Qt::LeftButton);
        break;
    case ExitPath::MenuItem:
        // Index 3 of the options menu is the exit item, matching the data row "menu item 結束"; in
        // this file indices 1 and 2 are the score board and the about window.
        optionsMenuOf(window)->actions().at(3)->trigger();
        break;
    case ExitPath::CloseWindow:
        window.close();
        break;
    }
}

// Callers pass 1 for the score board and 2 for the about window; QList::at asserts on an index
// outside the menu's actions.
QAction *menuItem(const MainWindow &window, int index)
{
    return optionsMenuOf(window)->actions().at(index);
}

// Only an exact match with pure red counts; any other shade reads as not red.
bool isRed(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText) == QColor(255, 0, 0);
}

} // namespace

// Lets QTest::addColumn and QFETCH carry the enum in the test data table.
Q_DECLARE_METATYPE(ExitPath)

class TestCommands : public QObject
{
    Q_OBJECT
private slots:
    void exitPaths_data()
    {
        QTest::addColumn<ExitPath>("path");
        QTest::newRow("exit button 結束") << ExitPath::Button;
        QTest::newRow("menu item 結束") << ExitPath::MenuItem;
        QTest::newRow("closing the main window") << ExitPath::CloseWindow;
    }
    // Sets up the busiest state an exit can meet: the preview finished, one card turned, and both
    // the about window and the score board open. It then checks that a single exit tears all of it
    // down.
    void exitPaths()
    {
        QFETCH(ExitPath, path);
        TestWorld world;
        auto window = world.start();
        window->show();
        finishPreview(*window);
        window->session().Card_Click(0); // a game in progress is simply dropped
        window->showAbout();
        window->showHighScores();
        // QPointer clears itself when its widget is destroyed, so the later checks on about and
        // board prove the windows were deleted, not merely hidden.
        QPointer<QWidget> about = aboutWindowOf(*window);
        QPointer<QWidget> board = window->highScores().board();
        QVERIFY(about && board);

        // Stays -1 if "close" never reaches the MIDI stub; otherwise it holds the quit count at
        // the moment the close command arrived.
        int quitsWhenClosed = -1;
        world.midi->onCommand = [&](const QString &command) {
            if (command == QLatin1String("close"))
                quitsWhenClosed = world.quits;
        };
        exitBy(*window, path);

        // Exactly one quit, whichever path was taken.
        QCOMPARE(world.quits, 1);
        QCOMPARE(quitsWhenClosed, 0); // the music closed before the end
        QCOMPARE(world.midi->calls.last(), QStringLiteral("close"));
        QVERIFY(!about);
        QVERIFY(!board);
        QVERIFY(!window->isVisible());
        // Neither session timer nor the music's end poll may fire after the exit.
        QVERIFY(!window->session().clockTimer().isEnabled());
        QVERIFY(!window->session().previewTimer().isEnabled());
        QVERIFY(!window->music().endPoll().isActive());
        QVERIFY(!QFile::exists(world.scoreFile())); // exit saves nothing

        // Nothing runs twice: the window's own closing after the exit adds nothing.
        window->close();
        // A second close after the exit must not quit again or send the MIDI stub another "close".
        QCOMPARE(world.quits, 1);
        QCOMPARE(world.midi->calls.count(QStringLiteral("close")), 1);
    }

    // The third preview wait runs the exit. Its step shows slot 2, so the step stops with slot 2
    // face up and dealindex still at 2.
    void exitInsideAPreviewWaitAbandonsTheStep()
    {
        TestWorld world;
        auto window = world.start();
        world.duringWait[3] = [&] { window->exitGame(); };
        window->session().previewTimer().tick();
        window->session().previewTimer().tick();
        window->session().previewTimer().tick();
        QCOMPARE(world.quits, 1);
        QCOMPARE(window->session().game().dealindex(), 2); // the interrupted step never finished
        QCOMPARE(slotsFaceUp(*window), QList<int>{2});
        // The exit disabled the preview timer, so this tick starts no fourth step and the wait
        // count stays at 3.
        window->session().previewTimer().tick(); // disabled: no further step
        QCOMPARE(world.waits, 3);
    }

    // Replaces the fake preview wait with the real event-dispatching one, so a real mouse click
    // can arrive during the wait.
    void exitDuringTheRealWaitEndsIt()
    {
        TestWorld world;
        Services services = world.services();
        int looksAfterStop = 0;
        services.play.previewWait = [&](const std::function<bool()> &stop) {
            waitDispatching([&] {
                const bool stopping = stop();
                // A bool adds 0 or 1, so this counts how often the stop check answered yes.
                looksAfterStop += stopping;
                return stopping;
            });
        };
        // Built directly, not through world.start(), so the window uses the customised services.
        MainWindow window(PictureSets::load(), services);
        window.load();
        window.show();
        // The context object drops the timer if the button is gone; 30 ms puts the click inside
        // the first step's wait.
        QTimer::singleShot(30, exitButtonOf(window), [&] { QTest::mouseClick(exitButtonOf(window), Qt::LeftButton); });
        // The first tick shows slot 0 and blocks in the real wait until the stop check answers
        // yes.
        window.session().previewTimer().tick();
        QCOMPARE(world.quits, 1);
        QCOMPARE(looksAfterStop, 1); // the wait ended at its first look after the exit
        // The wait broke off during the first step, so no step finished and slot 0 is left face
        // up.
        QCOMPARE(window.session().game().dealindex(), 0);
        QCOMPARE(slotsFaceUp(window), QList<int>{0});
    }

    // A stop check that never answers yes makes the wait run its full length, which must be at
    // least 200 ms, while still delivering input.
    void realWaitDispatchesClicksAndLastsItsTime()
    {
        TestWorld world;
        auto window = world.start();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        bool clicked = false;
        QObject::connect(slotOf(*window, 12), &CardSlot::clicked, [&] { clicked = true; });
        // At 20 ms the click lands well inside the wait started below.
        QTimer::singleShot(20, window.get(), [&] { QTest::mouseClick(slotOf(*window, 12), Qt::LeftButton); });
        QElapsedTimer elapsed;
        elapsed.start();
        waitDispatching([] { return false; });
        QVERIFY(clicked);
        QVERIFY(elapsed.elapsed() >= 200);
        // The preview was never finished here, so the click turns no card.
        QCOMPARE(window->session().game().opencount(), 0); // the click reached the board and was ignored
    }

    void commandsInsideAPreviewWait()
    {
        TestWorld world;
        auto window = world.start();
        // The hook runs inside the second tick's wait and opens the score board and the about
        // window from the menu.
        world.duringWait[2] = [&] {
            menuItem(*window, 1)->trigger();
            menuItem(*window, 2)->trigger();
        };
        window->session().previewTimer().tick();
        window->session().previewTimer().tick();
        QVERIFY(window->highScores().board() && window->highScores().board()->isVisible());
        QVERIFY(aboutWindowOf(*window) && aboutWindowOf(*window)->isVisible());
        // Both steps still finished, and each turns its slot back afterwards, so no slot is face
        // up.
        QCOMPARE(window->session().game().dealindex(), 2); // the preview goes on
        QCOMPARE(slotsFaceUp(*window), QList<int>{});
    }

    void aboutWindowIsOneWindow()
    {
        TestWorld world;
        auto window = world.start();
        menuItem(*window, 2)->trigger();
        QPointer<AboutWindow> first = aboutWindowOf(*window);
        QVERIFY(first && first->isVisible());
        menuItem(*window, 2)->trigger();
        QCOMPARE(aboutWindowOf(*window), first.data());
        // Counting the pointer among the top-level widgets, and then counting every AboutWindow,
        // shows that the second trigger made no new window.
        QCOMPARE(QApplication::topLevelWidgets().count(first.data()), 1);
        int abouts = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            abouts += qobject_cast<AboutWindow *>(w) != nullptr;
        QCOMPARE(abouts, 1);

        // "O.k" destroys it; the next opening is a fresh window.
        QTest::mouseClick(first->okButton(), Qt::LeftButton);
        // Polls with events running in between until the QPointer clears.
        QTRY_VERIFY(!first);
        QVERIFY(!aboutWindowOf(*window));
        window->showAbout();
        QVERIFY(aboutWindowOf(*window) && aboutWindowOf(*window)->isVisible());
        aboutWindowOf(*window)->close(); // the close box does the same
        QTRY_VERIFY(!aboutWindowOf(*window));
    }

    void aboutWindowLooks()
    {
        AboutWindow about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.windowTitle(), QStringLiteral("說明"));
        QCOMPARE(about.size(), QSize(250, 145));
        // No parent: it is a top-level window of its own.
        QVERIFY(!about.parentWidget());
        QCOMPARE(about.palette().color(QPalette::Window), QColor(192, 192, 255));
        QCOMPARE(about.textLabel()->geometry(), QRect(28, 14, 193, 81));
        QCOMPARE(about.okButton()->text(), QStringLiteral("O.k"));
        QCOMPARE(about.okButton()->geometry(), QRect(86, 108, 69, 25));
        // The O.k button starts with the focus, and every other child is set to NoFocus, so the
        // button is the only child that can take it.
        QCOMPARE(QApplication::focusWidget(), about.okButton());
        for (QWidget *w : about.findChildren<QWidget *>()) {
            if (w != about.okButton())
                QCOMPARE(w->focusPolicy(), Qt::NoFocus);
        }
        // Six strings, with each numbered point wrapped onto two lines.
        QCOMPARE(AboutWindow::lines(), (QStringList{
            "1.遊戲開始時會顯示所有卡通人物之", "位置,請把握機會好好記住.",
            "2.積分與時間相關,翻出一對的時間愈", "短,則分數愈高.",
            "3.本遊戲由Zelvoran所製作,歡迎批", "評指教."}));
    }

    void aboutTextFitsTheWindowReadably()
    {
        AboutWindow about;
        // Metrics without a paint device use ratio 1.
        const QFontMetricsF metrics(about.font());
        const qreal pitch = AboutWindow::linePitch(metrics);
        const QStringList lines = AboutWindow::lines();
        // All six lines inside the label's height, each line inside the window.
        QVERIFY(pitch * lines.size() <= AboutWindow::TextBox.height() + 0.01);
        for (const QString &line : lines)
            QVERIFY2(AboutWindow::TextBox.left() + metrics.horizontalAdvance(line) <= AboutWindow::ClientWidth,
                     qPrintable(line));
        // Lines do not run into each other: the ink of a line is no taller
        // than the pitch, give or take the antialiased pixel at its edges.
        for (const QString &line : lines)
            QVERIFY2(metrics.tightBoundingRect(line).height() <= pitch + 1, qPrintable(line));

        // The window shows ink on every one of its six line bands.
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        const QImage image = about.grab().toImage();
        // The same colour aboutWindowLooks requires for the window background.
        const QColor background(192, 192, 255);
        for (int i = 0; i < lines.size(); ++i) {
            bool ink = false;
            // A band starts at the truncated i × pitch below the box top. With a pitch of 13.5,
            // band 1 starts 13 pixels down and covers 13 rows.
            const int top = AboutWindow::TextBox.top() + int(i * pitch);
            // The scan stops at the first pixel that differs from the background.
            for (int y = top; y < top + int(pitch) && !ink; ++y) {
                for (int x = AboutWindow::TextBox.left(); x < AboutWindow::ClientWidth && !ink; ++x)
                    ink = QColor(image.pixel(x, y)) != background;
            }
            QVERIFY2(ink, qPrintable(QStringLiteral("line %1").arg(i + 1)));
        }
    }

    // Writes two fixed-width records ending in CRLF, then opens the board from the menu.
    void scoreBoardCommandShowsRowZeroInRed()
    {
        TestWorld world;
        QFile file(world.scoreFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("AAA       900       10\r\nBBB       800       20\r\n");
        file.close();
        auto window = world.start();
        menuItem(*window, 1)->trigger();
        ScoreBoard *board = window->highScores().board();
        QVERIFY(board && board->isVisible());
        QVERIFY(!board->parentWidget());
        // The name label keeps its ten-character padding. The score label keeps five characters:
        // 800 and two spaces.
        QCOMPARE(board->nameLabel(0)->text(), QStringLiteral("AAA       "));
        QCOMPARE(board->scoreLabel(1)->text(), QStringLiteral("800  "));
        // Rows 2 to 9 have no record but are still checked. Only row 0's name, score and time may
        // be red, and no rank label ever is.
        for (int row = 0; row < 10; ++row) {
            QCOMPARE(isRed(board->nameLabel(row)), row == 0);
            QCOMPARE(isRed(board->scoreLabel(row)), row == 0);
            QCOMPARE(isRed(board->timeLabel(row)), row == 0);
            QVERIFY(!isRed(board->rankLabel(row)));
        }
        // Choosing it again shows the same one window.
        menuItem(*window, 1)->trigger();
        QCOMPARE(window->highScores().board(), board);
    }
};

// QTEST_MAIN builds the QApplication and runs each private slot as a test.
QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
