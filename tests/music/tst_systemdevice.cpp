// The game's MIDI device on a machine without sound: silent, every command accepted, nothing on stderr.
#include "fluidsynthdevice.h"
#include "installedsoundfont.h"
#include "midifixtures.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {

// Loudest sample of a capture of signed 16-bit samples, as a fraction of full scale.
double peakOfCapture(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0.0;
    const QByteArray bytes = file.readAll();
    const auto *samples = reinterpret_cast<const qint16 *>(bytes.constData());
    int peak = 0;
    for (qsizetype i = 0; i < bytes.size() / 2; ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    return peak / 32768.0;
}

} // namespace

class TestSystemDevice : public QObject
{
    Q_OBJECT

private slots:
    void playsWithoutPrintingAnything_data();
    void playsWithoutPrintingAnything();
    void soundFontChoice_data();
    void soundFontChoice();
};

void TestSystemDevice::playsWithoutPrintingAnything_data()
{
    QTest::addColumn<QByteArray>("alsaConfig");
    QTest::addColumn<int>("notes");
    QTest::addColumn<bool>("sound");

    // No sound server and an empty ALSA configuration: no sound device at all.
    QTest::newRow("no sound device") << QByteArray() << 2 << false;
    // An ALSA device that writes what it is given to a file and plays as fast as it is fed,
    // so a long tune goes through the audio driver in a moment.
    QTest::newRow("ALSA device writing to a file")
        << QByteArray("pcm.!default { type file slave.pcm { type null } file \"CAPTURE\" format raw }\n")
        << 120 << true;
    // A sound server's ALSA device beside the default one: the music must go to the server, never
    // straight to the device under it (which would shut the server's other programs out).
    QTest::newRow("sound server's ALSA device first")
        << QByteArray("pcm.pulse { type file slave.pcm { type null } file \"CAPTURE\" format raw }\n"
                      "pcm.!default { type file slave.pcm { type null } file \"BYPASS\" format raw }\n")
        << 120 << true;
}

void TestSystemDevice::playsWithoutPrintingAnything()
{
    QFETCH(QByteArray, alsaConfig);
    QFETCH(int, notes);
    QFETCH(bool, sound);
    if (sound && installedSoundFont().isEmpty())
        QSKIP("No General MIDI soundfont installed: the device stays silent");

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString tune = folder.filePath(QStringLiteral("tune.mid"));
    QVERIFY(writeFile(tune, MidiFixtures::quarterNotes(notes)));
    const QString capture = folder.filePath(QStringLiteral("capture.raw"));
    const QString bypass = folder.filePath(QStringLiteral("bypass.raw"));
    const QString config = folder.filePath(QStringLiteral("asound.conf"));
    alsaConfig.replace("CAPTURE", QFile::encodeName(capture)).replace("BYPASS", QFile::encodeName(bypass));
    QVERIFY(writeFile(config, alsaConfig));

    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/pulse"));
    environment.insert(QStringLiteral("ALSA_CONFIG_PATH"), config);
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(DUOMORI_SYSTEMDEVICE_PROBE),
                {tune, folder.filePath(QStringLiteral("missing.mid")), sound ? capture : QString()});
    QVERIFY(probe.waitForFinished(180000));

    QCOMPARE(QString::fromUtf8(probe.readAllStandardError()), QString());
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
    const QStringList seen = QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList expected{sound ? "sound: yes" : "sound: no", "paused: held", "played on: yes"};
    if (sound)
        expected << "sound again: yes";
    expected << QStringList{"moved: yes", "ended: yes", "missing: 0 0"};
    QCOMPARE(seen, expected);
    if (sound)
        QVERIFY2(peakOfCapture(capture) > 0.01, "the audio driver received only silence");
    QVERIFY2(!QFile::exists(bypass), "the music went past the sound server's device");
}

void TestSystemDevice::soundFontChoice_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("both present: the first") << QStringList{"best.sf2", "other.sf2"} << "best.sf2";
    QTest::newRow("first missing: the other") << QStringList{"other.sf2"} << "other.sf2";
    QTest::newRow("none present") << QStringList{} << "";
}

// The device's own choice among its candidates; the present ones are links to a real soundfont.
void TestSystemDevice::soundFontChoice()
{
    QFETCH(QStringList, present);
    QFETCH(QString, chosen);
    const QString real = installedSoundFont();
    if (!present.isEmpty() && real.isEmpty())
        QSKIP("No General MIDI soundfont installed to stand for the candidates");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const QString &name : present)
        QVERIFY(QFile::link(real, folder.filePath(name)));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.sf2")));  // not a file: never chosen

    const QStringList candidates{folder.filePath(QStringLiteral("folder.sf2")), folder.filePath(QStringLiteral("best.sf2")),
                                 folder.filePath(QStringLiteral("other.sf2"))};
    const FluidSynthDevice device(FluidSynthDevice::Output::Manual, candidates);
    QCOMPARE(device.soundFontLoaded(), chosen.isEmpty() ? QString() : folder.filePath(chosen));
}

QTEST_GUILESS_MAIN(TestSystemDevice)
#include "tst_systemdevice.moc"
