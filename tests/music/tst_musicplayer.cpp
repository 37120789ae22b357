// The music sequencing over a recording device: first start, the end poll, the wrap, missing files, music off and on.
#include "musicplayer.h"
#include "recordingmididevice.h"
#include "tunes.h"

#include <QTest>

#include <limits>

namespace {

const QString folder = QStringLiteral("/opt/duomori");
const int tuneCount = int(TuneFiles.size());

QStringList playTrackCalls(const QString &name)
{
    return {QStringLiteral("close"), QStringLiteral("file ") + folder + name, QStringLiteral("open"),
            QStringLiteral("play")};
}

// The "file" call that opens the tune numbered track of the game's list.
QString fileCall(int track)
{
    return QStringLiteral("file ") + folder + QLatin1Char('/') + QLatin1String(TuneFiles[track]);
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
    void playTrackNeverSeesTrackPastTheList();
    void missingFilesMoveOneStepPerTick();
    void musicOffAtFirstStartOpensWithoutPlaying();
    void musicOffHoldsTheTuneAndOnGoesOnWithIt();
    void switchingToTheStateItIsInSendsNothing();
};

void TestMusicPlayer::firstStartOpensTheFirstTune()
{
    RecordingMidiDevice device(true);
    MusicPlayer player(device, folder);
    player.firstStart();

    QCOMPARE(player.tracknum(), 0);
    const QStringList expected{QStringLiteral("type sequencer"),
                               fileCall(0), QStringLiteral("open"),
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

    player.pollEnd();

    QStringList expected{QStringLiteral("length"), QStringLiteral("position")};
    if (moveOn)
        expected << playTrackCalls(QLatin1Char('/') + QLatin1String(TuneFiles[1]));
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
    for (int tick = 0; tick < 2 * tuneCount + 1; ++tick) {
        device.calls.clear();
        player.pollEnd();
        opened << device.calls.filter(QStringLiteral("file ")).join(QLatin1Char('|'));
        numbers << player.tracknum();
    }

    // Round the whole list twice and one more: each tune in turn, then the first again.
    QStringList expectedFiles;
    QList<int> expectedNumbers;
    for (int tick = 0; tick < 2 * tuneCount + 1; ++tick) {
        expectedFiles << fileCall((tick + 1) % tuneCount);
        expectedNumbers << (tick + 1) % tuneCount;
    }
    QCOMPARE(opened, expectedFiles);
    QCOMPARE(numbers, expectedNumbers);
    QVERIFY(device.calls.filter(QStringLiteral("type ")).isEmpty());  // the type is set once, at first start
}

void TestMusicPlayer::playTrackNeverSeesTrackPastTheList()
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
    QList<int> expected;
    for (int tick = 0; tick < 2 * tuneCount; ++tick) {
        player.pollEnd();
        expected << (tick + 1) % tuneCount;
    }
    QCOMPARE(atClose, expected);
}

void TestMusicPlayer::missingFilesMoveOneStepPerTick()
{
    // A device on which no file opens: length and position both stay 0.
    RecordingMidiDevice device(true);
    device.trackLength = 0;
    MusicPlayer player(device, folder);
    player.firstStart();

    for (int tick = 1; tick <= tuneCount + 2; ++tick) {
        device.calls.clear();
        player.pollEnd();
        QCOMPARE(device.calls.count(QStringLiteral("open")), 1);
        QCOMPARE(player.tracknum(), tick % tuneCount);
    }
}

void TestMusicPlayer::musicOffAtFirstStartOpensWithoutPlaying()
{
    RecordingMidiDevice device(true);
    MusicPlayer player(device, folder);
    player.setMusicOn(false);
    QVERIFY(device.calls.isEmpty());  // nothing is open yet: there is nothing to pause

    player.firstStart();
    QCOMPARE(device.calls, (QStringList{"type sequencer", fileCall(0), "open"}));

    // However the device stands, the poll leaves it alone: not even a query.
    device.calls.clear();
    device.trackLength = 0;
    for (int tick = 0; tick < 5; ++tick)
        player.pollEnd();
    QCOMPARE(device.calls, QStringList());

    player.setMusicOn(true);
    QCOMPARE(device.calls, QStringList{"play"});  // the first tune, from its start
    QCOMPARE(player.tracknum(), 0);
}

void TestMusicPlayer::musicOffHoldsTheTuneAndOnGoesOnWithIt()
{
    RecordingMidiDevice device(true);
    MusicPlayer player(device, folder);
    player.firstStart();
    device.trackLength = 100;
    device.trackPosition = 100;
    player.pollEnd();  // the first tune over: the second plays
    QCOMPARE(player.tracknum(), 1);

    device.calls.clear();
    device.trackPosition = 40;
    player.setMusicOn(false);
    QCOMPARE(device.calls, QStringList{"pause"});
    QVERIFY(!player.isMusicOn());

    // Ticks while the music is off: no query, no next tune, even with the device at an end.
    device.calls.clear();
    device.trackPosition = 100;
    for (int tick = 0; tick < 8; ++tick)
        player.pollEnd();
    QCOMPARE(device.calls, QStringList());
    QCOMPARE(player.tracknum(), 1);

    // On again: the same tune goes on, then the order carries on as before.
    device.trackPosition = 40;
    player.setMusicOn(true);
    QCOMPARE(device.calls, QStringList{"play"});
    device.calls.clear();
    player.pollEnd();
    QCOMPARE(device.calls, (QStringList{"length", "position"}));
    device.trackPosition = 100;
    device.calls.clear();
    player.pollEnd();
    QCOMPARE(device.calls, (QStringList{"length", "position"} + playTrackCalls(QLatin1Char('/') + QLatin1String(TuneFiles[2]))));
    QCOMPARE(player.tracknum(), 2);
}

void TestMusicPlayer::switchingToTheStateItIsInSendsNothing()
{
    RecordingMidiDevice device(true);
    MusicPlayer player(device, folder);
    player.firstStart();
    device.calls.clear();
    player.setMusicOn(true);
    QCOMPARE(device.calls, QStringList());
    player.setMusicOn(false);
    player.setMusicOn(false);
    QCOMPARE(device.calls, QStringList{"pause"});
}

QTEST_APPLESS_MAIN(TestMusicPlayer)
#include "tst_musicplayer.moc"
