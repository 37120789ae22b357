// A machine without FluidSynth's library: the music stays silent and every track counts as over.
#include "fluidsynthdevice.h"
#include "musicplayer.h"
#include "soundfontchoice.h"
#include "systemmididevice.h"

#include <QTest>

// Both tests expect a build without FluidSynth's library: the device must still accept every call
// and report its tracks as over, so the player keeps moving.
class TestWithoutFluidSynth : public QObject
{
    Q_OBJECT

private slots:
    // Each output mode is carried as an int and cast back to FluidSynthDevice::Output in the test.
    void devicesPlayOnSilently_data()
    {
        QTest::addColumn<int>("output");
        QTest::newRow("speakers") << int(FluidSynthDevice::Output::Speakers);
        QTest::newRow("silent") << int(FluidSynthDevice::Output::Silent);
        QTest::newRow("manual") << int(FluidSynthDevice::Output::Manual);
    }
    void devicesPlayOnSilently()
    {
        QFETCH(int, output);
        FluidSynthDevice device(FluidSynthDevice::Output(output), soundFontCandidates());
        QVERIFY(!device.hasSound());
        QCOMPARE(device.soundFontLoaded(), QString());

        device.setDeviceType(QStringLiteral("sequencer"));
        device.setFileName(QStringLiteral(DUOMORI_MUSIC_DIR "/doraemon.mid"));
        device.command(QStringLiteral("open"));
        device.command(QStringLiteral("play"));
        // Over at once: the end poll moves on instead of waiting for ever.
        QVERIFY(device.position() >= device.length());
        // Rendering 64 frames into each channel must return without trouble, even with no
        // synthesizer behind it.
        float left[64], right[64];
        device.render(64, left, right);
        device.command(QStringLiteral("close"));
    }

    void theMusicMovesThroughTheTracks()
    {
        std::unique_ptr<DeferredMidiDevice> device = makeSystemMidiDevice();
        // Calling device() builds the deferred device before the player takes it.
        device->device(); // built
        MusicPlayer music(*device, QStringLiteral(DUOMORI_MUSIC_DIR));
        music.firstStart();
        // Every track counts as over at once, so each pollEnd moves on by one tune.
        for (int tick = 0; tick < 5; ++tick)
            music.pollEnd();
        QCOMPARE(music.tracknum(), 1); // 0 → 1 → 2 → 3 → 0 → 1
        device->command(QStringLiteral("close"));
    }
};

// No QApplication is made; neither test needs one.
QTEST_APPLESS_MAIN(TestWithoutFluidSynth)
#include "tst_withoutfluidsynth.moc"
