// The command line: its options read in-process, then the program itself answering --help,
// --version and mistakes without a display, and starting silent with --no-music.
#include "commandline.h"
#include "installedsoundfont.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Program = QStringLiteral(DUOMORI_PROGRAM);

// The status stays -1 when the program hangs or ends abnormally, so no row that expects 0, 1 or 2
// can match it by chance.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// Runs the game with `arguments` in an environment that has no display unless `extra` gives one.
Run runProgram(const QStringList &arguments, const QProcessEnvironment &extra = {})
{
    // The display variables are removed so the program finds no display. Inserting `extra`
    // afterwards puts back only what the caller asks for.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(display));
    environment.insert(extra);
    QProcess game;
    game.setProcessEnvironment(environment);
    game.start(Program, arguments);
    Run run;
    // A run that is still going after 30 seconds is killed and returned with status -1 and no
    // output.
    if (!game.waitForFinished(30000)) {
        game.kill();
        game.waitForFinished();
        return run;
    }
    // For an abnormal end, the exit code means nothing, so -1 stands in for it.
    run.status = game.exitStatus() == QProcess::NormalExit ? game.exitCode() : -1;
    run.out = QString::fromLocal8Bit(game.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(game.readAllStandardError());
    return run;
}

QString firstLine(const QString &text)
{
    // This gives the text before the first newline; empty output gives an empty string, as the
    // rows that expect "" assume.
    return text.section(QLatin1Char('\n'), 0, 0);
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void options_data();
    void options();
    void answeredWithoutADisplay_data();
    void answeredWithoutADisplay();
    void qtOwnOptionsStillWork_data();
    void qtOwnOptionsStillWork();
    void musicAtStart_data();
    void musicAtStart();
};

void TestCommandLine::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine::Request>("request");
    QTest::addColumn<bool>("noMusic");
    QTest::addColumn<QString>("error");  // the first line printed for a usage error

    using R = CommandLine::Request;
    QTest::newRow("no options") << QStringList{} << R::Play << false << "";
    QTest::newRow("--no-music") << QStringList{"--no-music"} << R::Play << true << "";
    QTest::newRow("--help") << QStringList{"--help"} << R::Help << false << "";
    QTest::newRow("-h") << QStringList{"-h"} << R::Help << false << "";
    QTest::newRow("--help-all") << QStringList{"--help-all"} << R::Help << false << "";
    QTest::newRow("--version") << QStringList{"--version"} << R::Version << false << "";
    QTest::newRow("-v") << QStringList{"-v"} << R::Version << false << "";
    // When help is requested, noMusic reads false even though --no-music is also given.
    QTest::newRow("--help beside --no-music") << QStringList{"--no-music", "--help"} << R::Help << false << "";
    QTest::newRow("unknown long option")
        << QStringList{"--bogus"} << R::UsageError << false << "duomori: Unknown option 'bogus'.";
    QTest::newRow("unknown option beside --no-music")
        << QStringList{"--no-music", "--mute"} << R::UsageError << false << "duomori: Unknown option 'mute'.";
    QTest::newRow("unknown short option") << QStringList{"-x"} << R::UsageError << false << "duomori: Unknown option 'x'.";
    // --no-music is a flag, so giving it a value is a usage error.
    QTest::newRow("a value given to --no-music")
        << QStringList{"--no-music=yes"} << R::UsageError << false << "duomori: Unexpected value after '--no-music'.";
    QTest::newRow("an argument that is not an option")
        << QStringList{"cscore.txt"} << R::UsageError << false << "duomori: Unexpected argument 'cscore.txt'.";
}

void TestCommandLine::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Request, request);
    QFETCH(bool, noMusic);
    QFETCH(QString, error);

    // The first entry fills the program's own place, as in argv. The expected messages begin with
    // "duomori:" whatever that path is.
    const CommandLine line(QStringList{QStringLiteral("/usr/games/duomori")} + arguments);
    QCOMPARE(line.request(), request);
    QCOMPARE(line.noMusic(), noMusic);
    const QString reply = line.reply();
    switch (request) {
    case CommandLine::Request::Play:
        QCOMPARE(reply, QString());
        break;
    case CommandLine::Request::Version:
        QCOMPARE(reply, QStringLiteral("duomori " DUOMORI_VERSION "\n"));
        break;
    case CommandLine::Request::Help:
        QVERIFY(reply.startsWith(QStringLiteral("Usage: ")));
        QVERIFY(reply.contains(QStringLiteral("--no-music")));
        break;
    case CommandLine::Request::UsageError:
        QCOMPARE(firstLine(reply), error);
        // A usage-error reply is the message line followed by the usage text, which begins on the
        // next line.
        QVERIFY(reply.section(QLatin1Char('\n'), 1).startsWith(QStringLiteral("Usage: ")));
        break;
    }
}

void TestCommandLine::answeredWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");  // its first line
    QTest::addColumn<QString>("err");  // its first line

    // The usage line names the path the program was started with, so it is built from Program.
    const QString usage = QStringLiteral("Usage: %1 [options]").arg(Program);
    QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "duomori " DUOMORI_VERSION << "";
    // A usage error exits with status 2, the value compared with CommandLine::UsageErrorStatus
    // below.
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << "" << "duomori: Unknown option 'bogus'.";
    // --no-music asks to play, so without a display the program exits with status 1 and prints the
    // no-display message on stderr.
    QTest::newRow("no option: no display to play on")
        << QStringList{"--no-music"} << 1 << ""
        << "duomori: no display found (DISPLAY is not set); run it on a desktop, or headless with: xvfb-run ./duomori";
}

void TestCommandLine::answeredWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);

    const Run run = runProgram(arguments);
    QCOMPARE(run.status, status);
    QCOMPARE(firstLine(run.out), out);
    QCOMPARE(firstLine(run.err), err);
    if (status == CommandLine::UsageErrorStatus)
        QCOMPARE(run.err.section(QLatin1Char('\n'), 1, 1), QStringLiteral("Usage: %1 [options]").arg(Program));
    if (arguments == QStringList{"--help"})
        QVERIFY(run.out.contains(QStringLiteral("--no-music")));
}

void TestCommandLine::qtOwnOptionsStillWork_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("display");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");  // a line of what it prints, on either stream

    const QString noDisplay = QStringLiteral("duomori: no display found");
    // Each of these three cases runs once with a display and once without, since Qt removes its
    // own options either way.
    for (bool display : {true, false}) {
        const char *where = display ? ", on a display" : ", without a display";
        QTest::addRow("Qt's -reverse with --version%s", where)
            << QStringList{"-reverse", "--version"} << display << 0 << "duomori " DUOMORI_VERSION;
        QTest::addRow("Qt's -style with a mistake%s", where)
            << QStringList{"-style", "fusion", "--bogus"} << display << 2 << "duomori: Unknown option 'bogus'.";
        // --help-all also lists Qt's own options, such as --reverse.
        QTest::addRow("--help-all lists Qt's own options%s", where)
            << QStringList{"--help-all"} << display << 0 << "  --reverse";
    }
    // With -style fusion taken out, nothing is left but a request to play, so without a display
    // the program exits with status 1.
    QTest::newRow("Qt's -style alone, without a display: no display to play on")
        << QStringList{"-style", "fusion"} << false << 1 << noDisplay;
    QTest::newRow("an empty DISPLAY is no display") << QStringList{"-reverse"} << false << 1 << noDisplay;
}

void TestCommandLine::qtOwnOptionsStillWork()
{
    // Qt takes its own options out first, with or without a display; what is left is read as usual.
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);
    QFETCH(int, status);
    QFETCH(QString, says);
    QProcessEnvironment environment;
    // The offscreen platform gives the program a display to start on without needing a screen.
    if (display)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    else if (QString::fromLatin1(QTest::currentDataTag()).contains(QLatin1String("empty DISPLAY")))
        environment.insert(QStringLiteral("DISPLAY"), QString());
    const Run run = runProgram(arguments, environment);
    QCOMPARE(run.status, status);
    // Standard output and standard error are joined because the expected line may appear on either
    // stream.
    const QStringList lines = (run.out + run.err).split(QLatin1Char('\n'));
    QVERIFY2(std::any_of(lines.cbegin(), lines.cend(), [&](const QString &line) { return line.startsWith(says); }),
             qPrintable(run.out + run.err));
}

void TestCommandLine::musicAtStart_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("settings");  // the settings file before the run; not there when null
    QTest::addColumn<bool>("sound");

    QTest::newRow("nothing chosen: music") << QStringList{} << QByteArray() << true;
    QTest::newRow("--no-music") << QStringList{"--no-music"} << QByteArray() << false;
    QTest::newRow("--no-music with the music on remembered")
        << QStringList{"--no-music"} << QByteArray("[General]\nmusic=true\n") << false;
    QTest::newRow("music off remembered") << QStringList{} << QByteArray("[General]\nmusic=false\n") << false;
}

void TestCommandLine::musicAtStart()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, settings);
    QFETCH(bool, sound);
    // Without a soundfont the game makes no sound either way, so these rows could not tell music
    // from silence.
    if (installedSoundFont().isEmpty())
        QSKIP("No General MIDI soundfont installed: the game is silent either way");

    // The sound device is an ALSA device writing what it is given to a file.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString capture = folder.filePath(QStringLiteral("capture.raw"));
    const QString alsaConfig = folder.filePath(QStringLiteral("asound.conf"));
    // The default ALSA device writes the raw samples it receives to the capture file, and its null
    // slave keeps anything from being played aloud.
    QVERIFY(writeFile(alsaConfig, "pcm.!default { type file slave.pcm { type null } file \""
                                      + QFile::encodeName(capture) + "\" format raw }\n"));
    // The settings file sits under the config home set below, and is created only for rows that
    // give settings.
    const QString settingsFile = folder.filePath(QStringLiteral("config/duomori/duomori.ini"));
    if (!settings.isNull()) {
        QVERIFY(QDir().mkpath(QFileInfo(settingsFile).path()));
        QVERIFY(writeFile(settingsFile, settings));
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    // The sound server address points at a socket that does not exist, so no sound server is
    // reached and output goes to the ALSA device above.
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/pulse"));
    environment.insert(QStringLiteral("ALSA_CONFIG_PATH"), alsaConfig);
    QProcess game;
    game.setProcessEnvironment(environment);
    game.start(Program, arguments);
    QVERIFY(game.waitForStarted());

    // With music, sound reaches the device within a second or two of the window; without, none
    // comes in three seconds.
    const auto heard = [&] { return QFileInfo(capture).size() > 0; };
    // With music, the test waits up to 20 seconds for the first sound; without, it waits three
    // seconds, and any sound in that time fails the row.
    if (sound)
        QTRY_VERIFY_WITH_TIMEOUT(heard(), 20000);
    else
        QTest::qWait(3000);
    const bool wasHeard = heard();
    // The game must still be running when checked, so that a silent run cannot come from the
    // program having quit; it is then killed, since it does not end by itself.
    QCOMPARE(game.state(), QProcess::Running);
    game.kill();
    game.waitForFinished();

    QCOMPARE(wasHeard, sound);
    // Starting, with or without --no-music, writes no settings.
    QCOMPARE(QFile::exists(settingsFile), !settings.isNull());
    if (!settings.isNull()) {
        QFile kept(settingsFile);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The remembered settings must come back byte for byte as they were written.
        QCOMPARE(kept.readAll(), settings);
    }
}

// No GUI application is needed here: CommandLine is read in-process, and the game runs as a
// separate process.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
