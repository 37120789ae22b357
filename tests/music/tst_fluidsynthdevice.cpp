// The FluidSynth device rendered offline: whole files to their end, files it cannot play, close while rendering, pause.
#include "fluidsynthdevice.h"
#include "installedsoundfont.h"
#include "midifixtures.h"
#include "tunes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

constexpr int blockFrames = 441;  // 10 ms
// Audio time per block: the step of playToEnd's clock and the unit of its timing tolerances.
constexpr double blockSeconds = double(blockFrames) / FluidSynthDevice::sampleRate;

// What playToEnd saw.
struct Playback {
    bool ended = false;
    double seconds = 0.0;  // audio time rendered when the poll first saw the end
    float peak = 0.0f;     // loudest sample
    bool positionWentBack = false;
};

// Renders block after block, polling like the game does, until the file is over or `limit` seconds pass.
Playback playToEnd(FluidSynthDevice &device, double limit)
{
    Playback playback;
    std::vector<float> left(blockFrames);
    std::vector<float> right(blockFrames);
    qint32 lastPosition = 0;
    // block counts rendered blocks, so the limit bounds audio time, not wall time.
    for (int block = 0; block * blockSeconds < limit; ++block) {
        // The poll comes before each render, so seconds is the audio time already rendered when
        // the end first showed, a whole number of blocks.
        const qint32 position = device.position();
        if (position < lastPosition)
            playback.positionWentBack = true;
        lastPosition = position;
        if (position >= device.length()) {
            playback.ended = true;
            playback.seconds = block * blockSeconds;
            break;
        }
        device.render(blockFrames, left.data(), right.data());
        for (int i = 0; i < blockFrames; ++i)
            playback.peak = std::max({playback.peak, std::abs(left[i]), std::abs(right[i])});
    }
    return playback;
}

// Renders frames in one call and returns the largest absolute sample on either channel, 0 for
// silence.
float peakOf(FluidSynthDevice &device, int frames)
{
    std::vector<float> left(frames);
    std::vector<float> right(frames);
    device.render(frames, left.data(), right.data());
    float peak = 0.0f;
    for (int i = 0; i < frames; ++i)
        peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
    return peak;
}

// The same order of calls as the game: type, file, open, play.
void openAndPlay(FluidSynthDevice &device, const QString &path)
{
    device.setDeviceType(QStringLiteral("sequencer"));
    device.setFileName(path);
    device.command(QStringLiteral("open"));
    device.command(QStringLiteral("play"));
}

} // namespace

class TestFluidSynthDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lengthIsUnknownUntilTheFileIsRead();
    void playsToTheEndOnTime_data();
    void playsToTheEndOnTime();
    void shippedTunePlaysToItsEnd_data();
    void shippedTunePlaysToItsEnd();
    void unplayableFileEndsAtOnce_data();
    void unplayableFileEndsAtOnce();
    void closeStopsTheSound();
    void closeWhileRenderingIsSafe();
    void silentClockFollowsTheWallClock();
    void pauseHoldsTheTuneAndPlayGoesOn();
    void silentClockStandsStillWhilePaused();
    void damagedSoundFontFallsThroughToTheNext();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);

    // Holds every file written by the tests, kept until the test case ends.
    QTemporaryDir folder;
    // May be empty when no soundfont is installed. Tests then still check timing and skip only the
    // sound checks.
    QString soundFont;
};

void TestFluidSynthDevice::initTestCase()
{
    QVERIFY(folder.isValid());
    soundFont = installedSoundFont();
}

// Returns an empty path when the file cannot be opened or is not written in full, which the
// callers' checks then catch.
QString TestFluidSynthDevice::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

void TestFluidSynthDevice::lengthIsUnknownUntilTheFileIsRead()
{
    FluidSynthDevice device(FluidSynthDevice::Output::Manual);
    openAndPlay(device, writeFile(QStringLiteral("four.mid"), MidiFixtures::quarterNotes(4)));

    // Nothing rendered yet: the synthesiser has not read the file, and the poll must not move on.
    QVERIFY(device.position() < device.length());

    float left[64];
    float right[64];
    device.render(64, left, right);
    // One render of 64 frames reads the file: 4 quarters give 1920 ticks, while the position stays
    // below.
    QCOMPARE(device.length(), 4 * MidiFixtures::division);
    QVERIFY(device.position() < device.length());
}

void TestFluidSynthDevice::playsToTheEndOnTime_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("length");
    QTest::addColumn<double>("seconds");

    // At 0.5 s per quarter, 4 quarters last 2.0 s and 6 last 3.0 s. Three tracks play side by
    // side, so the length is that of one track.
    const int quarter = MidiFixtures::division;
    QTest::newRow("one track") << MidiFixtures::quarterNotes(4) << 4 * quarter << 2.0;
    QTest::newRow("three tracks") << MidiFixtures::quarterNotes(6, 3) << 6 * quarter << 3.0;
    // An organ note never released: FluidSynth 2.3.1 keeps such a player playing for ever after its
    // last event, so the end must come from the position, not from the player's state.
    QTest::newRow("organ note held past the end")
        << MidiFixtures::tracks({QByteArray::fromHex("00c013 00903c64 8f00ff2f00")}) << 4 * quarter << 2.0;
}

void TestFluidSynthDevice::playsToTheEndOnTime()
{
    QFETCH(QByteArray, file);
    QFETCH(int, length);
    QFETCH(double, seconds);
    FluidSynthDevice device(FluidSynthDevice::Output::Manual, soundFont);
    openAndPlay(device, writeFile(QStringLiteral("tune.mid"), file));

    // Sixty seconds of audio, far past any of these rows.
    const Playback playback = playToEnd(device, 60.0);

    QVERIFY(playback.ended);
    QVERIFY(!playback.positionWentBack);
    QCOMPARE(device.length(), length);
    // The end may come up to three blocks off the expected audio time.
    QVERIFY2(std::abs(playback.seconds - seconds) <= 3 * blockSeconds,
             qPrintable(QStringLiteral("ended after %1 s of audio, expected %2 s").arg(playback.seconds).arg(seconds)));
    if (soundFont.isEmpty())
        QSKIP("No General MIDI soundfont installed: the sound itself is not checked");
    QVERIFY2(playback.peak > 0.01f, qPrintable(QStringLiteral("peak %1").arg(playback.peak)));
}

void TestFluidSynthDevice::shippedTunePlaysToItsEnd_data()
{
    QTest::addColumn<QString>("path");
    // One row per shipped tune name, looked for under DUOMORI_MUSIC_DIR.
    for (const char *name : TuneFiles)
        QTest::newRow(name) << QStringLiteral(DUOMORI_MUSIC_DIR "/") + QLatin1String(name);
}

void TestFluidSynthDevice::shippedTunePlaysToItsEnd()
{
    QFETCH(QString, path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        QSKIP("This tune is not in the source tree yet");
    // measure reads the file independently of FluidSynth. Its ticks must match the device's length
    // exactly, and its seconds must fall within 0.1 s of the audio time.
    const MidiFixtures::Extent extent = MidiFixtures::measure(file.readAll());
    QVERIFY(extent.valid);
    QVERIFY(extent.ticks > 0);

    FluidSynthDevice device(FluidSynthDevice::Output::Manual, soundFont);
    openAndPlay(device, path);
    // Thirty seconds of audio beyond the measured length before giving up.
    const Playback playback = playToEnd(device, extent.seconds + 30.0);

    QVERIFY(playback.ended);
    QVERIFY(!playback.positionWentBack);
    QCOMPARE(device.length(), extent.ticks);
    QVERIFY2(std::abs(playback.seconds - extent.seconds) <= 0.1,
             qPrintable(QStringLiteral("ended after %1 s of audio, the file lasts %2 s")
                            .arg(playback.seconds).arg(extent.seconds)));
    if (soundFont.isEmpty())
        QSKIP("No General MIDI soundfont installed: the sound itself is not checked");
    QVERIFY2(playback.peak > 0.01f, qPrintable(QStringLiteral("peak %1").arg(playback.peak)));
}

void TestFluidSynthDevice::unplayableFileEndsAtOnce_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");  // not written when null: the file is missing
    QTest::addColumn<bool>("knownAtOpen");  // over as soon as "open" returns, before any rendering
    QTest::addColumn<int>("length");

    // Two tracks of three notes, shared by the header-only row and the second cut-short row.
    const QByteArray twoTracks = MidiFixtures::quarterNotes(3, 2);
    QTest::newRow("missing file") << "missing.mid" << QByteArray() << true << 0;
    QTest::newRow("empty file") << "empty.mid" << QByteArray("") << true << 0;
    QTest::newRow("not a MIDI file") << "text.mid" << QByteArray("Not a MIDI file at all\n") << true << 0;
    // 14 bytes is the header chunk alone: the 8-byte chunk head and its six-byte body.
    QTest::newRow("header only") << "header.mid" << twoTracks.left(14) << true << 0;
    QTest::newRow("cut short in its only track")
        << "cut1.mid" << MidiFixtures::cutShort(MidiFixtures::quarterNotes(3)) << true << 0;
    QTest::newRow("cut short in its second track") << "cut2.mid" << MidiFixtures::cutShort(twoTracks) << true << 0;
    // FluidSynth 2.3's reader never returns from this one, in the audio thread.
    QTest::newRow("chunk of negative length where a track should be")
        << "loop.mid" << QByteArray::fromHex("4d546864000000060001000101e0 4a554e4bfffffffc") << true << 0;
    // Well laid out, but FluidSynth refuses the second track's key signature: it stops with the
    // first track read, its position stuck at 0. The first track's length stands.
    QTest::newRow("second track refused by FluidSynth")
        << "refused.mid"
        << MidiFixtures::tracks({QByteArray::fromHex("00903c64 8f00803c40 00ff2f00"),
                                 QByteArray::fromHex("00ff5903000000 00ff2f00")})
        << false << 4 * MidiFixtures::division;
}

void TestFluidSynthDevice::unplayableFileEndsAtOnce()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, knownAtOpen);
    QFETCH(int, length);

    // A null byte array means the file is never written. QByteArray("") is empty but not null, so
    // the empty-file row writes a zero-byte file.
    const QString path = bytes.isNull() ? folder.filePath(name) : writeFile(name, bytes);
    QVERIFY(!path.isEmpty());
    FluidSynthDevice device(FluidSynthDevice::Output::Manual, soundFont);
    openAndPlay(device, path);
    // Rows known at open report 0 for both before any render, so the first poll already ends them.
    if (knownAtOpen) {
        QCOMPARE(device.length(), 0);
        QCOMPARE(device.position(), 0);
    }

    // Three blocks of audio at most: the end must come almost at once.
    const Playback playback = playToEnd(device, 3 * blockSeconds);

    QVERIFY(playback.ended);
    QCOMPARE(device.length(), length);
    QVERIFY(device.position() >= length);
    // Still over on later polls, and a new file plays after it.
    QVERIFY(playToEnd(device, blockSeconds).ended);
    // After a failed file, a close and a fresh open still play a new file to its end.
    device.command(QStringLiteral("close"));
    openAndPlay(device, writeFile(QStringLiteral("after.mid"), MidiFixtures::quarterNotes(2)));
    QVERIFY(playToEnd(device, 10.0).ended);
    // Two quarters give 960 ticks.
    QCOMPARE(device.length(), 2 * MidiFixtures::division);
}

void TestFluidSynthDevice::closeStopsTheSound()
{
    if (soundFont.isEmpty())
        QSKIP("No General MIDI soundfont installed");
    FluidSynthDevice device(FluidSynthDevice::Output::Manual, soundFont);
    openAndPlay(device, writeFile(QStringLiteral("long.mid"), MidiFixtures::quarterNotes(40, 2)));
    // Half a second of audio must be audible before the close.
    QVERIFY(peakOf(device, FluidSynthDevice::sampleRate / 2) > 0.01f);

    device.command(QStringLiteral("close"));

    // A close resets both length and position to 0.
    QCOMPARE(device.length(), 0);
    QCOMPARE(device.position(), 0);
    // The notes stop at once; only the reverb's tail fades out, far below the music within a second.
    peakOf(device, FluidSynthDevice::sampleRate * 9 / 10);
    // Only the window from 0.9 s to 1.0 s after the close is measured.
    const float tail = peakOf(device, FluidSynthDevice::sampleRate / 10);
    QVERIFY2(tail < 0.001f, qPrintable(QStringLiteral("peak %1 a second after close").arg(tail)));
}

void TestFluidSynthDevice::closeWhileRenderingIsSafe()
{
    // One thread renders without pause while this one opens, queries and closes 300 times. Every
    // third round uses the cut-short file.
    FluidSynthDevice device(FluidSynthDevice::Output::Manual, soundFont);
    const QString tune = writeFile(QStringLiteral("busy.mid"), MidiFixtures::quarterNotes(8, 3));
    const QString broken = writeFile(QStringLiteral("broken.mid"), MidiFixtures::cutShort(MidiFixtures::quarterNotes(8, 3)));

    std::atomic<bool> stop = false;
    std::atomic<int> blocks = 0;
    std::thread audio([&] {
        float left[64];
        float right[64];
        while (!stop) {
            device.render(64, left, right);
            ++blocks;
        }
    });
    for (int round = 0; round < 300; ++round) {
        openAndPlay(device, round % 3 == 2 ? broken : tune);
        // Let the audio thread read the file now and then, so that some closes meet a playing file.
        if (round % 10 == 0) {
            // Waits until the audio thread has rendered four more blocks.
            const int seen = blocks;
            while (blocks < seen + 4)
                std::this_thread::yield();
        }
        device.length();
        device.position();
        device.command(QStringLiteral("close"));
    }
    stop = true;
    audio.join();

    // After the last close both values are back to 0, whatever the audio thread was doing.
    QCOMPARE(device.length(), 0);
    QCOMPARE(device.position(), 0);
}

void TestFluidSynthDevice::silentClockFollowsTheWallClock()
{
    // The Silent output has no sound, and its position moves with the wall clock instead of render
    // calls.
    FluidSynthDevice device(FluidSynthDevice::Output::Silent, soundFont);
    QVERIFY(!device.hasSound());
    openAndPlay(device, writeFile(QStringLiteral("twelve.mid"), MidiFixtures::quarterNotes(12)));

    // One call catches up at most two seconds: the file's six are not over when it is first seen moving.
    QTRY_VERIFY_WITH_TIMEOUT(device.position() > 0, 10000);
    // Twelve quarters last six seconds, so the tune is moving but not yet over.
    QVERIFY(device.position() < device.length());
    QCOMPARE(device.length(), 12 * MidiFixtures::division);
    // Reaches its end within 20 s of wall time with nothing rendered by the test.
    QTRY_VERIFY_WITH_TIMEOUT(device.position() >= device.length(), 20000);
}

void TestFluidSynthDevice::pauseHoldsTheTuneAndPlayGoesOn()
{
    FluidSynthDevice device(FluidSynthDevice::Output::Manual, soundFont);
    openAndPlay(device, writeFile(QStringLiteral("twenty.mid"), MidiFixtures::quarterNotes(40, 2)));
    // One second of audio, so the tune is under way before the pause.
    const float playing = peakOf(device, FluidSynthDevice::sampleRate);
    const qint32 length = device.length();
    const qint32 heldAt = device.position();
    QVERIFY(heldAt > 0);

    device.command(QStringLiteral("pause"));
    // A paused render is fully silent and leaves position and length alone.
    QCOMPARE(peakOf(device, FluidSynthDevice::sampleRate), 0.0f);
    QCOMPARE(device.position(), heldAt);
    QCOMPARE(device.length(), length);
    device.command(QStringLiteral("pause"));  // a second pause changes nothing
    QCOMPARE(device.position(), heldAt);

    // Goes on from where it stood: one second on, not back at the start nor at the end.
    device.command(QStringLiteral("play"));
    const float resumed = peakOf(device, FluidSynthDevice::sampleRate);
    // At 0.5 s per quarter one second is 960 ticks. The tolerance of a tenth is 96 ticks.
    const qint32 oneSecond = 2 * MidiFixtures::division;
    QVERIFY2(std::abs(device.position() - (heldAt + oneSecond)) <= oneSecond / 10,
             qPrintable(QStringLiteral("held at %1, at %2 a second after play").arg(heldAt).arg(device.position())));
    QCOMPARE(device.length(), length);
    if (soundFont.isEmpty())
        QSKIP("No General MIDI soundfont installed: the sound itself is not checked");
    QVERIFY2(playing > 0.01f && resumed > 0.01f, qPrintable(QStringLiteral("peaks %1, %2").arg(playing).arg(resumed)));
}

void TestFluidSynthDevice::silentClockStandsStillWhilePaused()
{
    FluidSynthDevice device(FluidSynthDevice::Output::Silent, soundFont);
    openAndPlay(device, writeFile(QStringLiteral("twelve.mid"), MidiFixtures::quarterNotes(12)));
    QTRY_VERIFY_WITH_TIMEOUT(device.position() > 0, 10000);

    device.command(QStringLiteral("pause"));
    const qint32 heldAt = device.position();
    // A second of wall time passes while paused, and the position must not move.
    QTest::qSleep(1000);
    QCOMPARE(device.position(), heldAt);

    // The clock takes up from the play: the paused second is not caught up on.
    device.command(QStringLiteral("play"));
    // 480 ticks is half a second. Had the paused second been caught up, the jump would be about
    // 960.
    const qint32 halfASecond = MidiFixtures::division;
    QVERIFY2(device.position() - heldAt < halfASecond,
             qPrintable(QStringLiteral("held at %1, at %2 just after play").arg(heldAt).arg(device.position())));
    QTRY_VERIFY_WITH_TIMEOUT(device.position() > heldAt, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(device.position() >= device.length(), 20000);
}

void TestFluidSynthDevice::damagedSoundFontFallsThroughToTheNext()
{
    if (soundFont.isEmpty())
        QSKIP("no General MIDI soundfont installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString damaged = dir.filePath("damaged.sf2");
    QFile original(soundFont);
    QVERIFY(original.open(QIODevice::ReadOnly));
    QFile cut(damaged);
    QVERIFY(cut.open(QIODevice::WriteOnly));
    // The damaged copy holds the first 4096 bytes of the installed soundfont.
    cut.write(original.read(4096)); // a RIFF header whose chunks run past the end
    cut.close();

    // The listed soundfonts are tried in order. soundFontLoaded names the one that loaded, or is
    // empty when none did.
    FluidSynthDevice fallback(FluidSynthDevice::Output::Manual, QStringList{damaged, soundFont});
    QCOMPARE(fallback.soundFontLoaded(), soundFont);
    FluidSynthDevice none(FluidSynthDevice::Output::Manual, QStringList{damaged});
    QCOMPARE(none.soundFontLoaded(), QString());
}

QTEST_GUILESS_MAIN(TestFluidSynthDevice)
#include "tst_fluidsynthdevice.moc"
