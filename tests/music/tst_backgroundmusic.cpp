// Tests of the background music without a window: one start, the switch and its memory, the end.
#include "backgroundmusic.h"
#include "recordingmididevice.h"

#include <QTest>

namespace {

// Holds the recording device given to the music, and what the services' callbacks received.
struct Setup
{
    std::shared_ptr<RecordingMidiDevice> midi = std::make_shared<RecordingMidiDevice>();
    QList<bool> remembered;
    int deviceStarts = 0;

    // remember appends each state passed, and startDevice counts its calls. Both lambdas capture
    // this, so the Setup must outlive the music built from these services.
    MusicServices services(bool on)
    {
        MusicServices services;
        services.midi = midi;
        services.folder = QStringLiteral("/tunes");
        services.on = on;
        services.remember = [this](bool on) { remembered << on; };
        services.startDevice = [this] { ++deviceStarts; };
        return services;
    }
};

} // namespace

class TestBackgroundMusic : public QObject
{
    Q_OBJECT
private slots:
    void startsOnceAndPolls_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("music on: the first tune plays")
            << true << QStringList{"type sequencer", "file /tunes/doraemon.mid", "open", "play"};
        QTest::newRow("music off: the first tune stands ready")
            << false << QStringList{"type sequencer", "file /tunes/doraemon.mid", "open"};
    }
    void startsOnceAndPolls()
    {
        QFETCH(bool, on);
        QFETCH(QStringList, calls);
        Setup setup;
        BackgroundMusic music(setup.services(on));
        // Before start the end poll does not run.
        QVERIFY(!music.endPoll().isActive());
        music.start();
        music.start(); // every later deal: the music goes on
        // Two starts leave exactly the one sequence from the data row, so the second start sent
        // nothing.
        QCOMPARE(setup.midi->calls, calls);
        QVERIFY(music.endPoll().isActive());
        QCOMPARE(music.endPoll().interval(), BackgroundMusic::EndPollMs);
        // The synthesiser is built only for music that plays.
        music.prepareDevice();
        QCOMPARE(setup.deviceStarts, on ? 1 : 0);
    }

    // Starting with the music off, each toggle sends one command and records the new state. The
    // device is started by the first toggle only.
    void switchIsRememberedAndBuildsTheDevice()
    {
        Setup setup;
        BackgroundMusic music(setup.services(false));
        music.start();
        setup.midi->calls.clear();
        music.toggle();
        QVERIFY(music.isOn());
        QCOMPARE(setup.midi->calls, QStringList{"play"});
        QCOMPARE(setup.deviceStarts, 1);
        music.toggle();
        QVERIFY(!music.isOn());
        QCOMPARE(setup.midi->calls, (QStringList{"play", "pause"}));
        QCOMPARE(setup.remembered, (QList<bool>{true, false}));
    }

    // After the close at exit a finished tune opens nothing more.
    void closedMusicPollsNoMore()
    {
        Setup setup;
        BackgroundMusic music(setup.services(true));
        music.start();
        // Position at length: any poll from now on would see the tune as over.
        setup.midi->trackPosition = setup.midi->trackLength;
        music.close();
        QVERIFY(!music.endPoll().isActive());
        QCOMPARE(setup.midi->calls.last(), QStringLiteral("close"));
        const QStringList atClose = setup.midi->calls;
        // A poll after close sends nothing and leaves tracknum at 0, so no next tune is opened or
        // counted.
        music.pollEnd();
        QCOMPARE(setup.midi->calls, atClose);
        QCOMPARE(music.player().tracknum(), 0);
    }
};

QTEST_GUILESS_MAIN(TestBackgroundMusic)
#include "tst_backgroundmusic.moc"
