// The music sequencing over a recording device: first start, the end poll, the wrap and missing files.
#include "musicplayer.h"
#include "recordingmididevice.h"

#include <QTest>

#include <limits>

namespace {

const QString folder = QStringLiteral("/opt/duomori");

QStringList playTrackCalls(const QString &name)
{
    return {QStringLiteral("close"), QStringLiteral("file ") + folder + name, QStringLiteral("open"),
            QStringLiteral("play")};
}

} // namespace

class TestMusicPlayer : public QObject
{
    Q_OBJECT

private slots:
    void firstStartOpensTheFirstTune();
    void endPollMovesOnAtTheEnd_data();
    void endPollMovesOnAtTheEnd();
    void tunesFollowInOrderAndWrapAround();
    void playTrackNeverSeesTrackFour();
    void missingFilesMoveOneStepPerTick();
};

void TestMusicPlayer::firstStartOpensTheFirstTune()
{
    RecordingMidiDevice device(true);
    MusicPlayer player(device, folder);
    player.firstStart();

    QCOMPARE(player.tracknum(), 0);
    const QStringList expected{QStringLiteral("type sequencer"),
                               QStringLiteral("file /opt/duomori/doraemon.mid"), QStringLiteral("open"),
                               QStringLiteral("play")};
    QCOMPARE(device.calls, expected);  // no "close" before the first "open"
}

void TestMusicPlayer::endPollMovesOnAtTheEnd_data()
{
    QTest::addColumn<qint32>("length");
    QTest::addColumn<qint32>("position");
    QTest::addColumn<bool>("moveOn");

    QTest::newRow("playing") << 1920 << 700 << false;
    QTest::newRow("one unit short of the end") << 1920 << 1919 << false;
    QTest::newRow("position equals length") << 1920 << 1920 << true;
    QTest::newRow("position past the length") << 1920 << 1925 << true;
    QTest::newRow("file of length 0") << 0 << 0 << true;
    QTest::newRow("length not yet known") << std::numeric_limits<qint32>::max() << 0 << false;
}

void TestMusicPlayer::endPollMovesOnAtTheEnd()
{
    QFETCH(qint32, length);
    QFETCH(qint32, position);
    QFETCH(bool, moveOn);

    RecordingMidiDevice device(true);
    MusicPlayer player(device, folder);
    player.firstStart();
    device.calls.clear();
    device.trackLength = length;
    device.trackPosition = position;

    player.Timer3_Timer();

    QStringList expected{QStringLiteral("length"), QStringLiteral("position")};
    if (moveOn)
        expected << playTrackCalls(QStringLiteral("/maruko.mid"));
    QCOMPARE(device.calls, expected);
    QCOMPARE(player.tracknum(), moveOn ? 1 : 0);
}

void TestMusicPlayer::tunesFollowInOrderAndWrapAround()
{
    RecordingMidiDevice device(true);
    MusicPlayer player(device, folder);
    player.firstStart();
    device.trackLength = 100;
    device.trackPosition = 100;

    QStringList opened;
    QList<int> numbers;
    for (int tick = 0; tick < 9; ++tick) {
        device.calls.clear();
        player.Timer3_Timer();
        opened << device.calls.filter(QStringLiteral("file ")).join(QLatin1Char('|'));
        numbers << player.tracknum();
    }

    const QStringList expectedFiles{
        "file /opt/duomori/maruko.mid", "file /opt/duomori/totoro.mid",   "file /opt/duomori/undersea.mid",
        "file /opt/duomori/doraemon.mid", "file /opt/duomori/maruko.mid", "file /opt/duomori/totoro.mid",
        "file /opt/duomori/undersea.mid", "file /opt/duomori/doraemon.mid", "file /opt/duomori/maruko.mid",
    };
    QCOMPARE(opened, expectedFiles);
    QCOMPARE(numbers, (QList<int>{1, 2, 3, 0, 1, 2, 3, 0, 1}));
    QVERIFY(device.calls.filter(QStringLiteral("type ")).isEmpty());  // the type is set once, at first start
}

void TestMusicPlayer::playTrackNeverSeesTrackFour()
{
    RecordingMidiDevice device(true);
    MusicPlayer player(device, folder);
    QList<int> atClose;
    device.onCommand = [&](const QString &command) {
        if (command == QLatin1String("close"))
            atClose << player.tracknum();
    };
    player.firstStart();
    device.trackLength = 5;
    device.trackPosition = 5;
    for (int tick = 0; tick < 8; ++tick)
        player.Timer3_Timer();

    QCOMPARE(atClose, (QList<int>{1, 2, 3, 0, 1, 2, 3, 0}));
}

void TestMusicPlayer::missingFilesMoveOneStepPerTick()
{
    // A device on which no file opens: length and position both stay 0.
    RecordingMidiDevice device(true);
    device.trackLength = 0;
    MusicPlayer player(device, folder);
    player.firstStart();

    for (int tick = 1; tick <= 6; ++tick) {
        device.calls.clear();
        player.Timer3_Timer();
        QCOMPARE(device.calls.count(QStringLiteral("open")), 1);
        QCOMPARE(player.tracknum(), tick % 4);
    }
}

QTEST_APPLESS_MAIN(TestMusicPlayer)
#include "tst_musicplayer.moc"
