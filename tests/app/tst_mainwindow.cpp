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
    const qint64 key = window.slotWidget(s)->picture().cacheKey();
    const PictureSets &pictures = window.pictures();
    for (int b = 0; b < 8; ++b) {
        if (pictures.Picture2[b].cacheKey() == key)
            return QStringLiteral("back %1").arg(b);
    }
    if (pictures.Picture2[PictureSets::ClearedElement].cacheKey() == key)
        return QStringLiteral("cleared");
    for (int f = 0; f < PictureSets::FaceCount; ++f) {
        if (pictures.Picture1[f].cacheKey() == key)
            return QStringLiteral("face %1").arg(f);
    }
    return QStringLiteral("nothing");
}

bool allShow(const MainWindow &window, const QString &picture)
{
    for (int s = 0; s < SlotCount; ++s) {
        if (shown(window, s) != picture)
            return false;
    }
    return true;
}

QWidget *child(const MainWindow &window, const QString &text)
{
    for (QWidget *w : window.clientArea()->findChildren<QWidget *>()) {
        if (w->property("text").toString() == text)
            return w;
    }
    return nullptr;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void windowProperties()
    {
        TestWorld world;
        auto window = world.start();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->windowTitle(), QStringLiteral("Duomori"));
        QCOMPARE(window->clientArea()->size(), QSize(583, 409));
        QCOMPARE(window->clientArea()->palette().color(QPalette::Window), QColor(255, 224, 192));
        QVERIFY(!window->windowIcon().isNull());
        QVERIFY(window->timeDisplay()->text().isEmpty());
        QVERIFY(window->scoreDisplay()->text().isEmpty());

        // Enlarging the window moves nothing: the client area keeps its children where they were.
        const QPoint slot39 = window->slotWidget(39)->pos();
        window->resize(window->width() + 200, window->height() + 100);
        QCOMPARE(window->slotWidget(39)->pos(), slot39);
        QCOMPARE(window->exitButton()->geometry(), QRect(320, 368, 75, 35));
    }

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
        CardSlot *card = window->slotWidget(slot);
        QCOMPARE(QRect(card->mapTo(window->clientArea(), QPoint(0, 0)), card->size()), QRect(place, QSize(69, 69)));
        QCOMPARE(card->contentsRect(), QRect(2, 2, 65, 65));
        QCOMPARE(card->frameShadow(), QFrame::Sunken);
    }

    void controls_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("alignment");
        QTest::newRow("Label1 積分") << "積分" << QRect(42, 380, 33, 15) << int(Qt::AlignCenter);
        QTest::newRow("mnuplay 再玩") << "再玩" << QRect(182, 368, 73, 35) << -1;
        QTest::newRow("mnuend 結束") << "結束" << QRect(320, 368, 75, 35) << -1;
        QTest::newRow("Label2 計時") << "計時" << QRect(464, 379, 27, 15) << int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    void controls()
    {
        QFETCH(QString, text);
        QFETCH(QRect, geometry);
        QFETCH(int, alignment);
        TestWorld world;
        auto window = world.start();
        QWidget *control = child(*window, text);
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometry);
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
        QCOMPARE(window->scoreDisplay()->geometry(), QRect(80, 378, 53, 19));
        QCOMPARE(window->timeDisplay()->geometry(), QRect(500, 376, 53, 19));
        QCOMPARE(window->timeDisplay()->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(window->timeDisplay()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(window->scoreDisplay()->palette().color(QPalette::Base),
                 QApplication::palette(window->scoreDisplay()).color(QPalette::Base));
        QVERIFY(!window->scoreDisplay()->isReadOnly());

        // Typed text changes nothing and is replaced at the next update.
        finishPreview(*window);
        window->timeDisplay()->setText(QStringLiteral("typed"));
        world.clock += 65;
        window->timer1().tick();
        QCOMPARE(window->timeDisplay()->text(), QStringLiteral("0:1:5"));
    }

    void menu()
    {
        TestWorld world;
        auto window = world.start();
        const QList<QAction *> menus = window->menuBar()->actions();
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus[0]->text(), QStringLiteral("選項"));
        QStringList items;
        for (QAction *action : window->optionsMenu()->actions()) {
            QVERIFY(!action->isSeparator());
            QVERIFY(action->shortcut().isEmpty());
            QVERIFY(action->isEnabled() && action->isVisible() && !action->isCheckable());
            items << action->text();
        }
        QCOMPARE(items, (QStringList{"新遊戲", "排行榜", "說明", "結束"}));
    }

    void startState()
    {
        TestWorld world;
        auto window = world.start();
        QVERIFY(allShow(*window, QStringLiteral("back 0")));
        QVERIFY(window->timer2().isEnabled());
        QCOMPARE(window->timer2().interval(), Timings::PreviewStepMs);
        QVERIFY(!window->timer1().isEnabled());
        QVERIFY(window->timer3().isEnabled());
        QCOMPARE(window->timer3().interval(), Timings::MusicPollMs);
        QCOMPARE(world.midi->calls, (QStringList{"type sequencer", "file " + world.folder.filePath("doraemon.mid"),
                                                  "open", "play"}));
    }

    void preparesInBackgroundOnceAfterTheFirstPaint()
    {
        TestWorld world;
        int preparations = 0;
        Services services = world.services();
        services.prepareInBackground = [&] { ++preparations; };
        MainWindow window(PictureSets::loadOnDemand(), services);
        QString firstFace;
        world.duringWait[1] = [&] { firstFace = shown(window, 0); };
        window.Form_Load();

        // Not yet painted: nothing is prepared, but the preview's first step
        // still shows a decoded face (decoding it first).
        QTRY_VERIFY(!firstFace.isEmpty());
        QCOMPARE(firstFace, QStringLiteral("face 0"));
        QCOMPARE(preparations, 0);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(preparations, 1);
        window.repaint();
        QTest::qWait(100);
        QCOMPARE(preparations, 1);
    }

    void playAgainCyclesBacksAndKeepsTheMusic()
    {
        TestWorld world;
        auto window = world.start();
        const QStringList musicAtStart = world.midi->calls;
        finishPreview(*window);
        window->Card_Click(0);
        window->Card_Click(20);
        window->timer1().tick();
        QVERIFY(!window->scoreDisplay()->text().isEmpty());
        QVERIFY(!window->timeDisplay()->text().isEmpty());

        QStringList backs;
        for (int i = 0; i < 8; ++i) {
            if (i % 2)
                window->mnuplay_Click();
            else
                window->mnuplay1_Click();
            QVERIFY(window->timeDisplay()->text().isEmpty());
            QVERIFY(window->scoreDisplay()->text().isEmpty());
            QVERIFY(!window->timer1().isEnabled());
            QVERIFY(window->timer2().isEnabled());
            backs << shown(*window, 13);
            QVERIFY(allShow(*window, backs.last()));
        }
        QCOMPARE(backs, (QStringList{"back 1", "back 2", "back 3", "back 4", "back 5", "back 6", "back 7", "back 0"}));
        QCOMPARE(world.midi->calls, musicAtStart);
    }

    void playAgainButtonAndMenuItemAreOneCommand()
    {
        TestWorld world;
        auto window = world.start();
        QTest::mouseClick(window->playAgainButton(), Qt::LeftButton);
        window->optionsMenu()->actions().at(0)->trigger();
        QCOMPARE(shown(*window, 0), QStringLiteral("back 2"));
    }

    void previewShowsOneFaceAtATimeInBoardOrder()
    {
        TestWorld world;
        auto window = world.start();
        QList<QList<int>> upDuringWait;
        for (int w = 1; w <= SlotCount; ++w)
            world.duringWait[w] = [&] { upDuringWait << slotsFaceUp(*window); };
        for (int s = 0; s < SlotCount; ++s) {
            QVERIFY(!window->timer1().isEnabled());
            window->timer2().tick();
            QVERIFY(slotsFaceUp(*window).isEmpty());
            QCOMPARE(upDuringWait.last(), QList<int>{s});
        }
        QVERIFY(allShow(*window, QStringLiteral("back 0")));
        QVERIFY(!window->timer2().isEnabled());
        QVERIFY(window->timer1().isEnabled());
        QCOMPARE(window->timer1().interval(), Timings::ClockTickMs);
        QCOMPARE(window->game().starttime(), world.clock);
        QVERIFY(window->timeDisplay()->text().isEmpty()); // first value one second later
        world.clock += 1;
        window->timer1().tick();
        QCOMPARE(window->timeDisplay()->text(), QStringLiteral("0:0:1"));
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
        world.duringWait[4] = [&] {
            window->Card_Click(3); // the slot being shown
            window->Card_Click(23);
            QTest::mouseClick(window->slotWidget(10), Qt::LeftButton);
        };
        for (int i = 0; i < 4; ++i)
            window->timer2().tick();
        QCOMPARE(window->game().opencount(), 0);
        QVERIFY(allShow(*window, QStringLiteral("back 0")));
        window->Card_Click(5);
        QCOMPARE(window->game().opencount(), 0);
    }

    void playAgainInsideAPreviewWait()
    {
        TestWorld world;
        auto window = world.start();
        world.duringWait[6] = [&] { window->mnuplay_Click(); };
        QStringList shownInWait;
        world.duringWait[7] = [&] { shownInWait = QStringList{shown(*window, 0), shown(*window, 1)}; };
        for (int i = 0; i < 6; ++i)
            window->timer2().tick();
        // Slot 0 of the new deal went face down without being shown; slot 5 of the old one too.
        QCOMPARE(window->game().dealindex(), 1);
        QVERIFY(allShow(*window, QStringLiteral("back 1")));
        window->timer2().tick();
        QCOMPARE(shownInWait, (QStringList{"back 1", "face 1"}));
        finishPreview(*window);
        QCOMPARE(world.waits, 6 + 39);
    }

    void wholeGameAnsweringTheRealMessageBox()
    {
        TestWorld world;
        Services services = world.services();
        MainWindow *windowPtr = nullptr;
        services.congratulate = [&] { showCongratulation(windowPtr); };
        MainWindow window(PictureSets::load(), services);
        windowPtr = &window;
        window.Form_Load();
        window.show();
        finishPreview(window);

        QString text, title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        qsizetype buttons = 0;
        QString lastPairShown;
        QTimer answer;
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
            window.Card_Click(qint16(k));
            window.Card_Click(qint16(k + PairCount));
        }
        QCOMPARE(text, QStringLiteral("恭喜您!"));
        QCOMPARE(title, QStringLiteral("恭喜您成功了!"));
        QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(buttons, 1);
        QCOMPARE(lastPairShown, QStringLiteral("cleared"));
        QCOMPARE(shown(window, 39), QStringLiteral("face 19")); // revealed after the box
        QCOMPARE(window.game().opencount(), 2);
        delete window.scoreBoard();
    }

    void realTimersAndWaitRunThePreviewWithoutNesting()
    {
        TestWorld world;
        Services services = world.services();
        services.previewWait = waitDispatching;
        MainWindow window(PictureSets::load(), services);
        window.Form_Load();
        window.show();

        // Watch from outside while the real timers drive the preview: never
        // two faces up at once, and a play again inside a wait restarts it.
        int mostFacesUp = 0;
        bool playedAgain = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            mostFacesUp = std::max<int>(mostFacesUp, slotsFaceUp(window).size());
            if (!playedAgain && window.game().dealindex() == 3 && !slotsFaceUp(window).isEmpty()) {
                playedAgain = true; // inside the wait of the step showing slot 3
                window.mnuplay_Click();
            }
        });
        watch.start(5);
        QTRY_VERIFY_WITH_TIMEOUT(playedAgain && window.game().dealindex() >= 4, 20000);
        QCOMPARE(mostFacesUp, 1);
        QVERIFY(window.timer2().isEnabled());
        QVERIFY(!window.timer1().isEnabled());
        QVERIFY(allShow(window, QStringLiteral("back 1")) || slotsFaceUp(window).size() == 1);
    }

    void wholeGame()
    {
        TestWorld world;
        auto window = world.start();
        finishPreview(*window);
        QStringList lastPairAtCongratulation;
        world.onCongratulate = [&] { lastPairAtCongratulation = {shown(*window, 19), shown(*window, 39)}; };
        for (int k = 0; k < PairCount; ++k) {
            world.clock += 1;
            window->Card_Click(qint16(k));
            window->Card_Click(qint16(k + PairCount));
            if (k == 0)
                QCOMPARE(window->scoreDisplay()->text(), QStringLiteral("5250"));
        }
        QCOMPARE(world.congratulations, 1);
        QCOMPARE(lastPairAtCongratulation, (QStringList{"cleared", "cleared"}));
        for (int s = 0; s < SlotCount; ++s)
            QCOMPARE(shown(*window, s), QStringLiteral("face %1").arg(s % 20));
        QCOMPARE(window->scoreDisplay()->text(), QString::number(window->game().score()));
        // Pairs found 1 s apart: 5250 + 3583 + ... + 726.
        QCOMPARE(window->game().score(), qint16(31449));
        QCOMPARE(window->game().elapsedsecs(), 20);

        // The result ranks in an empty table: name asked, board shown, file saved.
        QCOMPARE(world.nameRequests, 1);
        QVERIFY(window->scoreBoard());
        QVERIFY(window->scoreBoard()->isVisible());
        QFile file(world.scoreFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("Tester    31449     20\r\n"));
        delete window->scoreBoard();

        // Finished: clicks are ignored, the clock runs on.
        window->Card_Click(0);
        QCOMPARE(shown(*window, 0), QStringLiteral("face 0"));
        world.clock += 100;
        window->timer1().tick();
        QCOMPARE(window->timeDisplay()->text(), QStringLiteral("0:2:0"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
