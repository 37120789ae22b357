// Ctrl+M in the game's windows: the music off and on at once, wherever the focus is, and the
// choice kept in the user's settings file.
#include "board.h"
#include "congratulation.h"
#include "musicchoice.h"
#include "namedialog.h"
#include "windowfixture.h"

#include <QDir>
#include <QTimer>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

namespace {

// Sends the press and release of M with Ctrl held straight to the given widget, so each test
// controls which widget receives the shortcut.
void pressCtrlM(QWidget *focus)
{
    QTest::keyClick(focus, Qt::Key_M, Qt::ControlModifier);
}

} // namespace

// Each private slot is one test function and runs in declaration order; a slot named with _data
// supplies the rows for the slot of the same name without it.
class TestMusicSwitch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ctrlMSwitchesTheMusicOffAndOn_data();
    void ctrlMSwitchesTheMusicOffAndOn();
    void ctrlMInTheGamesOwnWindows_data();
    void ctrlMInTheGamesOwnWindows();
    void ctrlMDuringAPreviewStep();
    void startingWithTheMusicOff();
    void choiceIsReadAndWritten();

private:
    // Lives as long as the test object, so the settings file it holds stays in place across every
    // test function of the run.
    QTemporaryDir configHome;
};

void TestMusicSwitch::initTestCase()
{
    // The settings file goes to a scratch folder: set before the first QSettings reads the path.
    QVERIFY(configHome.isValid());
    // encodeName gives the path in the local 8-bit encoding that environment variables take.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
}

// An empty focus name leaves the target at the central widget; every other row names a widget the
// test looks up.
void TestMusicSwitch::ctrlMSwitchesTheMusicOffAndOn_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("the window") << QString();
    QTest::newRow("the board's cursor") << QStringLiteral("board");
    QTest::newRow("the time display") << QStringLiteral("time display");
    QTest::newRow("the play-again button") << QStringLiteral("play again");
}

// For each row, focuses one widget, presses Ctrl+M twice, and expects the music paused, then
// playing again, with both choices handed on to be remembered.
void TestMusicSwitch::ctrlMSwitchesTheMusicOffAndOn()
{
    QFETCH(QString, focus);
    // A fresh TestWorld per row, so the recorded device calls and remembered choices start empty.
    TestWorld world;
    auto window = world.start();
    window->show();
    // Waits for activation so the window is shown and can take focus before the keys are sent.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QWidget *target = window->centralWidget();
    if (focus == QLatin1String("board"))
        target = boardOf(*window);
    else if (focus == QLatin1String("time display"))
        target = timeDisplayOf(*window);
    else if (focus == QLatin1String("play again"))
        target = playAgainButtonOf(*window);
    target->setFocus();
    // Drops the calls made while the window loaded, so the comparisons below count only what the
    // shortcut causes.
    world.midi->calls.clear();

    pressCtrlM(target);
    QCOMPARE(world.midi->calls, QStringList{"pause"});
    QVERIFY(!window->music().isOn());
    pressCtrlM(target);
    QCOMPARE(world.midi->calls, (QStringList{"pause", "play"}));
    QVERIFY(window->music().isOn());
    // musicRemembered keeps each choice in order, so this shows that each press was remembered
    // once.
    QCOMPARE(world.musicRemembered, (QList<bool>{false, true}));
    QVERIFY(timeDisplayOf(*window)->text().isEmpty());  // the key typed nothing
}

void TestMusicSwitch::ctrlMInTheGamesOwnWindows_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("the congratulation box") << QStringLiteral("congratulation");
    QTest::newRow("the name dialog") << QStringLiteral("name");
    QTest::newRow("the score board") << QStringLiteral("score board");
    QTest::newRow("the about window") << QStringLiteral("about");
}

// Opens one of the game's other windows in front of the main one and checks that Ctrl+M works
// there just as it does in the main window.
void TestMusicSwitch::ctrlMInTheGamesOwnWindows()
{
    QFETCH(QString, window);
    TestWorld world;
    auto main = world.start();
    main->show();
    QVERIFY(QTest::qWaitForWindowActive(main.get()));
    // Clears the start-up calls, as in the test above, before any window is opened.
    world.midi->calls.clear();

    // Ctrl+M twice in the window in front, which then closes.
    QStringList callsInWindow;
    // Copies the calls between the two presses, so callsInWindow shows what the first press alone
    // did. The key goes to the front window's focus widget when it has one. Closing the window
    // after the second press lets a modal dialog return.
    const auto pressInFront = [&](QWidget *front) {
        pressCtrlM(front->focusWidget() ? front->focusWidget() : front);
        callsInWindow << world.midi->calls;
        pressCtrlM(front->focusWidget() ? front->focusWidget() : front);
        front->close();
    };
    if (window == QLatin1String("congratulation") || window == QLatin1String("name")) {
        // Modal: answered from the event loop the dialog runs.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            pressInFront(QApplication::activeModalWidget());
        });
        if (window == QLatin1String("congratulation"))
            showCongratulation(main.get());
        else
            askPlayerName(main.get());
    } else {
        if (window == QLatin1String("about"))
            main->showAbout();
        else
            main->showHighScores();
        // The cast gives both arms of the conditional the same type, QWidget pointer.
        QWidget *front = window == QLatin1String("about") ? static_cast<QWidget *>(aboutWindowOf(*main))
                                                            : main->highScores().board();
        QVERIFY(QTest::qWaitForWindowActive(front));
        pressInFront(front);
    }
    QCOMPARE(callsInWindow, QStringList{"pause"});
    // The full call list after the window closed: one pause, then one play.
    QCOMPARE(world.midi->calls, (QStringList{"pause", "play"}));
    QCOMPARE(world.musicRemembered, (QList<bool>{false, true}));
}

void TestMusicSwitch::ctrlMDuringAPreviewStep()
{
    TestWorld world;
    // Swapped in before start, because services() copies world.midi into the music services when
    // the window is built.
    world.midi = std::make_shared<RecordingMidiDevice>(true);
    auto window = world.start();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    world.midi->trackPosition = world.midi->trackLength;  // the tune is over: a poll would move on
    world.midi->calls.clear();
    // previewWait counts each wait and runs, then removes, the action stored under that count, so
    // Ctrl+M arrives in the middle of the third wait.
    world.duringWait[3] = [&] { pressCtrlM(window->centralWidget()); };

    // Six ticks of the preview timer; the count of six waits checked below shows that each tick
    // still waited once after the press.
    for (int step = 0; step < 6; ++step)
        window->session().previewTimer().tick();
    // A poll at the end of the track, after the pause; the expected calls show that nothing
    // followed the pause.
    window->music().pollEnd();

    QCOMPARE(world.midi->calls, QStringList{"pause"});  // and the poll asked nothing
    // Only the one press, so a single off choice is remembered.
    QCOMPARE(world.musicRemembered, QList<bool>{false});
    QCOMPARE(world.waits, 6);  // the preview went on as before
}

void TestMusicSwitch::startingWithTheMusicOff()
{
    TestWorld world;
    // Set before start, because services() reads musicOn when it builds the music services.
    world.musicOn = false;
    auto window = world.start();
    // Loading prepares the MIDI file but sends no play.
    QCOMPARE(world.midi->calls, (QStringList{"type sequencer", "file " + world.folder.filePath("doraemon.mid"), "open"}));
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Gives deferred work time to run, so the zero below is not merely early.
    QTest::qWait(100);
    QCOMPARE(world.preparations, 0);  // no synthesiser is built for music that is off
    QVERIFY(world.musicRemembered.isEmpty());

    world.midi->calls.clear();
    pressCtrlM(window->centralWidget());
    // The first press from off turns the music on: one play, the synthesiser started once, and the
    // on choice remembered.
    QCOMPARE(world.midi->calls, QStringList{"play"});
    QCOMPARE(world.preparations, 1);
    QCOMPARE(world.musicRemembered, QList<bool>{true});
}

// Works on the real settings file under the scratch config folder, not through TestWorld's
// recorder.
void TestMusicSwitch::choiceIsReadAndWritten()
{
    const QString file = configHome.filePath(QStringLiteral("duomori/duomori.ini"));
    QVERIFY(!QFile::exists(file));
    // With no file present, the stored choice reads as on.
    QVERIFY(rememberedMusicOn());
    QVERIFY2(!QFile::exists(file), "reading the choice wrote the settings file");

    rememberMusicOn(false);
    QVERIFY(QFile::exists(file));
    QVERIFY(!rememberedMusicOn());
    // Reads the INI file directly, so the check does not rest on rememberedMusicOn alone.
    QCOMPARE(QSettings(file, QSettings::IniFormat).value(QStringLiteral("music")).toBool(), false);

    rememberMusicOn(true);
    QVERIFY(rememberedMusicOn());
}

// Creates the application object the widgets need, then runs every test slot.
QTEST_MAIN(TestMusicSwitch)
#include "tst_musicswitch.moc"
