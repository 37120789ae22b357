// Tests of the main window: its layout, the load sequence, play again and the preview.
#include "congratulation.h"
#include "previewwait.h"
#include "timings.h"
#include "windowfixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QTest>

namespace {

// What slot s actually shows, read from the widget: "back N", "face N" or "cleared".
QString shown(const MainWindow &window, int s)
{
    // Each cache key is compared against the backs first, then the cleared picture, then the
    // faces. Pixmaps that share data carry the same cache key, so a match means the slot holds one
    // of the set's own pixmaps, not just one that looks alike.
    const qint64 key = slotOf(window, s)->picture().cacheKey();
    const PictureSets &pictures = picturesOf(window);
    for (int b = 0; b < BackCount; ++b) {
        if (pictures.backs[b].cacheKey() == key)
            return QStringLiteral("back %1").arg(b);
    }
    if (pictures.cleared.cacheKey() == key)
        return QStringLiteral("cleared");
    for (int f = 0; f < FaceCount; ++f) {
        if (pictures.faces[f].cacheKey() == key)
            return QStringLiteral("face %1").arg(f);
    }
    // No key matched, for example when the slot was given a picture that is not in the window's
    // picture sets.
    return QStringLiteral("nothing");
}

// True only when every one of the SlotCount slots reports exactly this label; the first slot that
// differs ends the loop with false.
bool allShow(const MainWindow &window, const QString &picture)
{
    for (int s = 0; s < SlotCount; ++s) {
        if (shown(window, s) != picture)
            return false;
    }
    return true;
}

// Looks through every descendant of the central widget, not just its direct children, and returns
// the first whose "text" property equals the given text. Widgets without such a property read as
// an empty string. The null result lets callers fail with QVERIFY instead of crashing.
QWidget *child(const MainWindow &window, const QString &text)
{
    for (QWidget *w : window.centralWidget()->findChildren<QWidget *>()) {
        if (w->property("text").toString() == text)
            return w;
    }
    return nullptr;
}

} // namespace

// Each test builds its own TestWorld and window, so no state carries over from one test to the
// next. The preview and clock timers are driven by explicit tick() calls, and world.clock is
// advanced by hand.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    // Before any clock tick both displays are empty: the time and score texts appear only once
    // play has started.
    void windowProperties()
    {
        TestWorld world;
        auto window = world.start();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->windowTitle(), QStringLiteral("Duomori"));
        QCOMPARE(window->centralWidget()->size(), QSize(583, 409));
        QCOMPARE(window->centralWidget()->palette().color(QPalette::Window), QColor(255, 224, 192));
        QVERIFY(!window->windowIcon().isNull());
        QVERIFY(timeDisplayOf(*window)->text().isEmpty());
        QVERIFY(scoreDisplayOf(*window)->text().isEmpty());

        // Enlarging the window moves nothing: the client area keeps its children where they were.
        const QPoint slot39 = slotOf(*window, 39)->pos();
        // Growing the window by 200 by 100 pixels must leave both the slot and the exit button
        // exactly where they were, so the checks compare absolute positions.
        window->resize(window->width() + 200, window->height() + 100);
        QCOMPARE(slotOf(*window, 39)->pos(), slot39);
        QCOMPARE(exitButtonOf(*window)->geometry(), QRect(320, 368, 75, 35));
    }

    // The places follow a grid of 8 columns and 5 rows with a 70-pixel pitch from (8, 8). Slot 20
    // is row 2, column 4, so it sits at (8 + 4·70, 8 + 2·70) = (288, 148). Slot 39 is row 4,
    // column 7, at (498, 288).
    void slotPlaces_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("slot 0") << 0 << QPoint(8, 8);
        QTest::newRow("slot 7") << 7 << QPoint(498, 8);
        QTest::newRow("slot 8") << 8 << QPoint(8, 78);
        QTest::newRow("slot 20") << 20 << QPoint(288, 148);
        QTest::newRow("slot 32") << 32 << QPoint(8, 288);
        QTest::newRow("slot 39") << 39 << QPoint(498, 288);
    }
    void slotPlaces()
    {
        QFETCH(int, slot);
        QFETCH(QPoint, place);
        TestWorld world;
        auto window = world.start();
        CardSlot *card = slotOf(*window, slot);
        // The card's origin is mapped into the central widget, so the place is checked in
        // client-area coordinates even if the slot sits inside a container. A 69-pixel card with a
        // 2-pixel frame on each side leaves 65 pixels of content.
        QCOMPARE(QRect(card->mapTo(window->centralWidget(), QPoint(0, 0)), card->size()), QRect(place, QSize(69, 69)));
        QCOMPARE(card->contentsRect(), QRect(2, 2, 65, 65));
        QCOMPARE(card->frameShadow(), QFrame::Sunken);
    }

    // Buttons get alignment −1 because alignment is only compared for labels.
    void controls_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("alignment");
        QTest::newRow("score caption 積分") << "積分" << QRect(42, 380, 33, 15) << int(Qt::AlignCenter);
        QTest::newRow("play-again button 再玩") << "再玩" << QRect(182, 368, 73, 35) << -1;
        QTest::newRow("exit button 結束") << "結束" << QRect(320, 368, 75, 35) << -1;
        QTest::newRow("time caption 計時") << "計時" << QRect(464, 379, 27, 15) << int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    void controls()
    {
        QFETCH(QString, text);
        QFETCH(QRect, geometry);
        QFETCH(int, alignment);
        TestWorld world;
        auto window = world.start();
        // Controls are found by their visible text, so a change to a caption breaks this lookup
        // before the geometry check runs.
        QWidget *control = child(*window, text);
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometry);
        // A control is checked as a label or as a push button according to its actual type; a
        // widget that is neither only has its geometry checked.
        if (auto *label = qobject_cast<QLabel *>(control)) {
            QCOMPARE(int(label->alignment()), alignment);
            QVERIFY(!label->autoFillBackground()); // written on the window's colour
        }
        if (auto *button = qobject_cast<QPushButton *>(control)) {
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
        }
    }

    void displays()
    {
        TestWorld world;
        auto window = world.start();
        QCOMPARE(scoreDisplayOf(*window)->geometry(), QRect(80, 378, 53, 19));
        QCOMPARE(timeDisplayOf(*window)->geometry(), QRect(500, 376, 53, 19));
        QCOMPARE(timeDisplayOf(*window)->palette().color(QPalette::Base), QColor(Qt::white));
        // Only the horizontal flags are compared, so any vertical alignment passes.
        QCOMPARE(timeDisplayOf(*window)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // The score display keeps the application's default base colour for its class, unlike the
        // time display, which is white.
        QCOMPARE(scoreDisplayOf(*window)->palette().color(QPalette::Base),
                 QApplication::palette(scoreDisplayOf(*window)).color(QPalette::Base));
        QVERIFY(!scoreDisplayOf(*window)->isReadOnly());

        // Typed text changes nothing and is replaced at the next update.
        finishPreview(*window);
        // The display is editable, yet the typed text is overwritten. 65 s later the display reads
        // 0 h, 1 min, 5 s, shown as "0:1:5".
        timeDisplayOf(*window)->setText(QStringLiteral("typed"));
        world.clock += 65;
        window->session().clockTimer().tick();
        QCOMPARE(timeDisplayOf(*window)->text(), QStringLiteral("0:1:5"));
    }

    // There is exactly one top-level menu. All four of its items must be plain: no separators,
    // shortcuts or check marks, and all of them enabled and visible.
    void menu()
    {
        TestWorld world;
        auto window = world.start();
        const QList<QAction *> menus = window->menuBar()->actions();
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus[0]->text(), QStringLiteral("選項"));
        QStringList items;
        for (QAction *action : optionsMenuOf(*window)->actions()) {
            QVERIFY(!action->isSeparator());
            QVERIFY(action->shortcut().isEmpty());
            QVERIFY(action->isEnabled() && action->isVisible() && !action->isCheckable());
            items << action->text();
        }
        QCOMPARE(items, (QStringList{"新遊戲", "排行榜", "說明", "結束"}));
    }

    // The music calls are compared as an ordered list: the device type, then the file from the
    // test folder, then open, then play.
    void startState()
    {
        TestWorld world;
        auto window = world.start();
        QVERIFY(allShow(*window, QStringLiteral("back 0")));
        QVERIFY(window->session().previewTimer().isEnabled());
        QCOMPARE(window->session().previewTimer().interval(), Timings::PreviewStepMs);
        QVERIFY(!window->session().clockTimer().isEnabled());
        QVERIFY(window->music().endPoll().isActive());
        QCOMPARE(window->music().endPoll().interval(), BackgroundMusic::EndPollMs);
        QCOMPARE(world.midi->calls, (QStringList{"type sequencer", "file " + world.folder.filePath("doraemon.mid"),
                                                  "open", "play"}));
    }

    // startDevice is replaced by a counter so the test can see when the background preparation
    // runs. duringWait[1] reads slot 0 during the first preview wait.
    void preparesInBackgroundOnceAfterTheFirstPaint()
    {
        TestWorld world;
        int preparations = 0;
        Services services = world.services();
        services.music.startDevice = [&] { ++preparations; };
        MainWindow window(PictureSets::loadOnDemand(), services);
        QString firstFace;
        world.duringWait[1] = [&] { firstFace = shown(window, 0); };
        window.load();

        // Not yet painted: nothing is prepared, but the preview's first step
        // still shows a decoded face (decoding it first).
        QTRY_VERIFY(!firstFace.isEmpty());
        QCOMPARE(firstFace, QStringLiteral("face 0"));
        QCOMPARE(preparations, 0);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Exactly one preparation follows the first exposure. The extra repaint and the 100 ms
        // wait show that later paints do not start another one.
        QTRY_COMPARE(preparations, 1);
        window.repaint();
        QTest::qWait(100);
        QCOMPARE(preparations, 1);
    }

    // One pair is clicked and the clock is ticked first, so the displays hold text that play again
    // must clear.
    void playAgainCyclesBacksAndKeepsTheMusic()
    {
        TestWorld world;
        auto window = world.start();
        const QStringList musicAtStart = world.midi->calls;
        finishPreview(*window);
        window->session().Card_Click(0);
        window->session().Card_Click(20);
        window->session().clockTimer().tick();
        QVERIFY(!scoreDisplayOf(*window)->text().isEmpty());
        QVERIFY(!timeDisplayOf(*window)->text().isEmpty());

        QStringList backs;
        for (int i = 0; i < 8; ++i) {
            if (i % 2)
                window->playAgain();
            else
                window->playAgain();
            QVERIFY(timeDisplayOf(*window)->text().isEmpty());
            QVERIFY(scoreDisplayOf(*window)->text().isEmpty());
            QVERIFY(!window->session().clockTimer().isEnabled());
            QVERIFY(window->session().previewTimer().isEnabled());
            // Slot 13 is sampled to learn the current back, and allShow then requires every slot
            // to match it. Starting from back 0, the eight calls give backs 1 to 7 and then wrap
            // to 0.
            backs << shown(*window, 13);
            QVERIFY(allShow(*window, backs.last()));
        }
        QCOMPARE(backs, (QStringList{"back 1", "back 2", "back 3", "back 4", "back 5", "back 6", "back 7", "back 0"}));
        // Play again must not touch the MIDI device: the call log stays exactly as it was after
        // start.
        QCOMPARE(world.midi->calls, musicAtStart);
    }

    // One button click plus the first menu action give two play agains, so slot 0 shows back 2,
    // the same as two direct calls.
    void playAgainButtonAndMenuItemAreOneCommand()
    {
        TestWorld world;
        auto window = world.start();
        QTest::mouseClick(playAgainButtonOf(*window), Qt::LeftButton);
        optionsMenuOf(*window)->actions().at(0)->trigger();
        QCOMPARE(shown(*window, 0), QStringLiteral("back 2"));
    }

    void previewShowsOneFaceAtATimeInBoardOrder()
    {
        TestWorld world;
        auto window = world.start();
        QList<QList<int>> upDuringWait;
        // Wait w is the w-th preview wait since start. Each hook copies the face-up slots at that
        // moment, so the loop below can see what each step showed.
        for (int w = 1; w <= SlotCount; ++w)
            world.duringWait[w] = [&] { upDuringWait << slotsFaceUp(*window); };
        for (int s = 0; s < SlotCount; ++s) {
            QVERIFY(!window->session().clockTimer().isEnabled());
            window->session().previewTimer().tick();
            // After each tick no slot is face up any more, but during its wait exactly slot s was
            // face up: one face at a time, in board order.
            QVERIFY(slotsFaceUp(*window).isEmpty());
            QCOMPARE(upDuringWait.last(), QList<int>{s});
        }
        QVERIFY(allShow(*window, QStringLiteral("back 0")));
        QVERIFY(!window->session().previewTimer().isEnabled());
        QVERIFY(window->session().clockTimer().isEnabled());
        QCOMPARE(window->session().clockTimer().interval(), Timings::ClockTickMs);
        // The clock starts when the last preview step ends, taking the current world.clock as the
        // start time. The first time text appears only after one more second has passed.
        QCOMPARE(window->session().game().starttime(), world.clock);
        QVERIFY(timeDisplayOf(*window)->text().isEmpty()); // first value one second later
        world.clock += 1;
        window->session().clockTimer().tick();
        QCOMPARE(timeDisplayOf(*window)->text(), QStringLiteral("0:0:1"));
    }

    void previewShowsTheDealtFaces()
    {
        TestWorld world;
        auto window = world.start();
        QStringList faces;
        for (int w = 1; w <= SlotCount; ++w)
            world.duringWait[w] = [&, w] { faces << shown(*window, w - 1); };
        finishPreview(*window);
        for (int s = 0; s < SlotCount; ++s)
            QCOMPARE(faces[s], QStringLiteral("face %1").arg(s % 20));
    }

    void clicksDuringPreviewChangeNothing()
    {
        TestWorld world;
        auto window = world.start();
        // During the fourth wait slot 3 is face up. Two direct clicks and one real mouse click
        // must all be ignored.
        world.duringWait[4] = [&] {
            window->session().Card_Click(3); // the slot being shown
            window->session().Card_Click(23);
            QTest::mouseClick(slotOf(*window, 10), Qt::LeftButton);
        };
        for (int i = 0; i < 4; ++i)
            window->session().previewTimer().tick();
        QCOMPARE(window->session().game().opencount(), 0);
        QVERIFY(allShow(*window, QStringLiteral("back 0")));
        // After four of the SlotCount steps the preview is still running, so a click between waits
        // is ignored as well.
        window->session().Card_Click(5);
        QCOMPARE(window->session().game().opencount(), 0);
    }

    void playAgainInsideAPreviewWait()
    {
        TestWorld world;
        auto window = world.start();
        // Wait 6 is the step showing slot 5; the hook restarts the game from inside that wait.
        // Wait numbers keep counting across the restart, so wait 7 is the first step of the new
        // preview.
        world.duringWait[6] = [&] { window->playAgain(); };
        QStringList shownInWait;
        world.duringWait[7] = [&] { shownInWait = QStringList{shown(*window, 0), shown(*window, 1)}; };
        for (int i = 0; i < 6; ++i)
            window->session().previewTimer().tick();
        // Slot 0 of the new deal went face down without being shown; slot 5 of the old one too.
        QCOMPARE(window->session().game().dealindex(), 1);
        QVERIFY(allShow(*window, QStringLiteral("back 1")));
        window->session().previewTimer().tick();
        // During wait 7 slot 0 still shows the new back and slot 1 shows face 1: the new preview
        // went on at slot 1.
        QCOMPARE(shownInWait, (QStringList{"back 1", "face 1"}));
        finishPreview(*window);
        // Six waits before the restart plus 39 after it, because slot 0 of the new deal gets no
        // wait of its own.
        QCOMPARE(world.waits, 6 + 39);
    }

    void wholeGameAnsweringTheRealMessageBox()
    {
        TestWorld world;
        Services services = world.services();
        MainWindow *windowPtr = nullptr;
        // The congratulation here is the real message box, parented to the window once the window
        // exists.
        services.congratulate = [&] { showCongratulation(windowPtr); };
        MainWindow window(PictureSets::load(), services);
        windowPtr = &window;
        window.load();
        window.show();
        finishPreview(window);

        QString text, title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        qsizetype buttons = 0;
        QString lastPairShown;
        QTimer answer;
        // The timer polls every 10 ms. The first time it finds a modal message box, it stops,
        // records the box's text, title, icon, button count and the state of slot 39, then presses
        // Ok. This lets the clicking loop below go on past the box.
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            answer.stop();
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            buttons = box->buttons().size();
            lastPairShown = shown(window, 39);
            box->button(QMessageBox::Ok)->click();
        });
        answer.start(10);
        for (int k = 0; k < PairCount; ++k) {
            window.session().Card_Click(qint16(k));
            window.session().Card_Click(qint16(k + PairCount));
        }
        QCOMPARE(text, QStringLiteral("恭喜您!"));
        QCOMPARE(title, QStringLiteral("恭喜您成功了!"));
        QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(buttons, 1);
        QCOMPARE(lastPairShown, QStringLiteral("cleared"));
        // Slot 39 shows cleared while the box is up, and the full faces are revealed only after it
        // closes.
        QCOMPARE(shown(window, 39), QStringLiteral("face 19")); // revealed after the box
        QCOMPARE(window.session().game().opencount(), 2);
        delete window.highScores().board();
    }

    // Here the real preview wait and the real timers run instead of manual ticks. The watch timer
    // samples from outside every 5 ms.
    void realTimersAndWaitRunThePreviewWithoutNesting()
    {
        TestWorld world;
        Services services = world.services();
        services.play.previewWait = waitDispatching;
        MainWindow window(PictureSets::load(), services);
        window.load();
        window.show();

        // Watch from outside while the real timers drive the preview: never
        // two faces up at once, and a play again inside a wait restarts it.
        int mostFacesUp = 0;
        bool playedAgain = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            mostFacesUp = std::max<int>(mostFacesUp, slotsFaceUp(window).size());
            // The restart happens only once, and only while a face is up, so it lands inside a
            // step's wait.
            if (!playedAgain && window.session().game().dealindex() == 3 && !slotsFaceUp(window).isEmpty()) {
                playedAgain = true; // inside the wait of the step showing slot 3
                window.playAgain();
            }
        });
        watch.start(5);
        QTRY_VERIFY_WITH_TIMEOUT(playedAgain && window.session().game().dealindex() >= 4, 20000);
        QCOMPARE(mostFacesUp, 1);
        QVERIFY(window.session().previewTimer().isEnabled());
        QVERIFY(!window.session().clockTimer().isEnabled());
        // Either outcome passes, because the real timer may be in the middle of a step when the
        // wait condition is met.
        QVERIFY(allShow(window, QStringLiteral("back 1")) || slotsFaceUp(window).size() == 1);
    }

    void wholeGame()
    {
        TestWorld world;
        auto window = world.start();
        finishPreview(*window);
        QStringList lastPairAtCongratulation;
        // The hook records the last pair, slots 19 and 39, at the moment of congratulation; both
        // must already show the cleared picture.
        world.onCongratulate = [&] { lastPairAtCongratulation = {shown(*window, 19), shown(*window, 39)}; };
        for (int k = 0; k < PairCount; ++k) {
            world.clock += 1;
            window->session().Card_Click(qint16(k));
            window->session().Card_Click(qint16(k + PairCount));
            if (k == 0)
                QCOMPARE(scoreDisplayOf(*window)->text(), QStringLiteral("5250"));
        }
        QCOMPARE(world.congratulations, 1);
        QCOMPARE(lastPairAtCongratulation, (QStringList{"cleared", "cleared"}));
        for (int s = 0; s < SlotCount; ++s)
            QCOMPARE(shown(*window, s), QStringLiteral("face %1").arg(s % 20));
        QCOMPARE(scoreDisplayOf(*window)->text(), QString::number(window->session().game().score()));
        // Pairs found 1 s apart: 5250 + 3583 + ... + 726.
        QCOMPARE(window->session().game().score(), qint16(31449));
        // Twenty pairs found one second apart give 20 elapsed seconds.
        QCOMPARE(window->session().game().elapsedsecs(), 20);

        // The result ranks in an empty table: name asked, board shown, file saved.
        QCOMPARE(world.nameRequests, 1);
        QVERIFY(window->highScores().board());
        QVERIFY(window->highScores().board()->isVisible());
        QFile file(world.scoreFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Only the start of the file is checked: the name, score and time in fixed-width columns,
        // ending in CRLF.
        QVERIFY(file.readAll().startsWith("Tester    31449     20\r\n"));
        delete window->highScores().board();

        // Finished: clicks are ignored, the clock runs on.
        window->session().Card_Click(0);
        QCOMPARE(shown(*window, 0), QStringLiteral("face 0"));
        world.clock += 100;
        window->session().clockTimer().tick();
        // 20 seconds of play plus the 100 seconds added make 120 s, shown as "0:2:0": the clock
        // keeps running after the game is won.
        QCOMPARE(timeDisplayOf(*window)->text(), QStringLiteral("0:2:0"));
    }
};

// QTEST_MAIN creates the application and runs the private slots in the order they are declared.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
