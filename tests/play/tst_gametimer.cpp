// Tests of the game's timer semantics with real Qt timers and nested loops.
#include "gametimer.h"

#include <QTest>
#include <QTimer>

class TestGameTimer : public QObject
{
    Q_OBJECT
private slots:
    void ticksNeverNestInsideTheirOwnWait()
    {
        int depth = 0, deepest = 0, finished = 0;
        GameTimer *timer = nullptr;
        GameTimer preview([&] {
            ++depth;
            deepest = std::max(deepest, depth);
            timer->setInterval(20); // every tick sets its interval again
            // A play again inside the wait re-arms it.
            QTimer::singleShot(0, [&] {
                timer->setInterval(20);
                timer->setEnabled(true);
            });
            QTest::qWait(60); // the preview's wait: the event loop runs meanwhile
            --depth;
            ++finished;
        }, 20, true);
        timer = &preview;
        QTRY_VERIFY_WITH_TIMEOUT(finished >= 3, 5000);
        QCOMPARE(deepest, 1);
    }

    void settingTheSameIntervalDoesNotRestartTheCountdown()
    {
        int ticks = 0;
        GameTimer timer([&] { ++ticks; }, 100, true);
        // A timer that restarted on every set would never reach its first tick.
        QTimer resetter;
        QObject::connect(&resetter, &QTimer::timeout, [&] {
            timer.setInterval(100);
            timer.setEnabled(true);
        });
        resetter.start(10);
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 1, 600);
    }

    void ticksOnlyWhenEnabledWithAnInterval_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("ticks");
        QTest::newRow("enabled, interval 0") << 0 << true << false;
        QTest::newRow("disabled, interval 20") << 20 << false << false;
        QTest::newRow("enabled, interval 20") << 20 << true << true;
    }
    void ticksOnlyWhenEnabledWithAnInterval()
    {
        QFETCH(int, interval);
        QFETCH(bool, enabled);
        QFETCH(bool, ticks);
        int count = 0;
        GameTimer timer([&] { ++count; }, interval, enabled);
        timer.tick(); // a direct tick obeys the same rule
        QTest::qWait(150);
        QCOMPARE(count > 0, ticks);
    }

    void disablingStopsTicks()
    {
        int count = 0;
        GameTimer timer([&] { ++count; }, 10, true);
        QTRY_VERIFY(count > 0);
        timer.setEnabled(false);
        const int stopped = count;
        QTest::qWait(100);
        QCOMPARE(count, stopped);
        timer.setEnabled(true);
        QTRY_VERIFY(count > stopped);
    }
};

QTEST_MAIN(TestGameTimer)
#include "tst_gametimer.moc"
