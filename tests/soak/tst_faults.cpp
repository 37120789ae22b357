// Fault injection: whole games on the real window while the score file, its disk, the tunes or the sound device are broken.
#include "faultfolder.h"
#include "faultprocess.h"
#include "scorefilewatch.h"
#include "soundfontchoice.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <random>
#include <unistd.h>

namespace {

// A score file as the game writes it, with one entry.
const QByteArray OldScores = "Old       9999      9\r\n";

QByteArray randomBytes(int size)
{
    std::mt19937 engine(20240611);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(engine() & 0xff);
    return bytes;
}

// Big5 that cannot be decoded: lone lead bytes (also at the line end),
// lead bytes before bytes that cannot follow them, bytes that never occur.
QByteArray invalidBig5()
{
    return QByteArray("\xA4\x41\xA4\xA4\x81\x20\xFF\xFF\x80\x80  123       45\r\n")
           + QByteArray("\xA4\x0A") // a lead byte cut by the line feed
           + QByteArray("\xC8\x7F\xC8\xFF\xF9\xFE\xA3\xE1\xA4\xA4\xA4\xA4\xA4\xA4xx\r\n")
           + QByteArray(20, '\xA4') + "\r\n";
}

QByteArray tenMegabyteLine()
{
    QByteArray line(10 * 1024 * 1024, 'x');
    for (int i = 0; i < line.size(); i += 7)
        line[i] = char('A' + i % 26);
    return line + "\r\n" + OldScores;
}

enum class Tune { Missing, Empty, Truncated, NotMidi, BadHeader };
using Tunes = QList<Tune>;

// The first bytes of a real tune: its header and the start of its first track.
QByteArray truncatedTune(const QString &name)
{
    QFile file(QStringLiteral(DUOMORI_MUSIC_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.read(100) : QByteArray();
}

bool writeTune(FaultFolder &folder, const QString &name, Tune tune)
{
    switch (tune) {
    case Tune::Missing:
        return true;
    case Tune::Empty:
        return folder.write(name, {});
    case Tune::Truncated:
        return folder.write(name, truncatedTune(name));
    case Tune::NotMidi:
        return folder.write(name, QByteArray("This is not a MIDI file.\n").repeated(40));
    case Tune::BadHeader:
        // A header that announces 65535 tracks and 0 ticks per quarter note, then ends.
        return folder.write(name, QByteArray("MThd\x00\x00\x00\x06\x00\x01\xFF\xFF\x00\x00", 14));
    }
    return false;
}

// What lies where the game looks for its soundfont.
enum class SoundFont { Installed, None, RandomBytes, Truncated };

} // namespace

Q_DECLARE_METATYPE(Tunes)
Q_DECLARE_METATYPE(SoundFont)

class TestFaults : public QObject
{
    Q_OBJECT

private slots:
    void scoreFile_data();
    void scoreFile();
    void brokenDisk_data();
    void brokenDisk();
    void musicFiles_data();
    void musicFiles();
    void soundDevice_data();
    void soundDevice();
};

void TestFaults::scoreFile_data()
{
    QTest::addColumn<FaultFolder::ScoreFile>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("vanish");
    QTest::addColumn<bool>("perUser");   // the game keeps its scores per user, this being no file it can replace
    QTest::addColumn<bool>("saveFails"); // and says so in a message box
    QTest::addColumn<QString>("expected"); // the file beside the program afterwards

    using F = FaultFolder::ScoreFile;
    QTest::newRow("cscore.txt missing") << F::Missing << QByteArray() << "" << false << false << "new";
    QTest::newRow("cscore.txt empty") << F::Bytes << QByteArray() << "" << false << false << "new";
    QTest::newRow("cscore.txt a directory") << F::Directory << QByteArray() << "" << true << false << "directory";
    QTest::newRow("random bytes") << F::Bytes << randomBytes(4096) << "" << false << false << "new";
    QTest::newRow("invalid Big5") << F::Bytes << invalidBig5() << "" << false << false << "new";
    QTest::newRow("a 10 MB line") << F::Bytes << tenMegabyteLine() << "" << false << false << "new";
    QTest::newRow("NUL bytes") << F::Bytes << QByteArray(64, '\0') + "\r\n" + OldScores << "" << false << false << "new";
    QTest::newRow("a named pipe") << F::NamedPipe << QByteArray() << "" << true << false << "special";
    QTest::newRow("a link to a device node") << F::LinkToDevice << QByteArray() << "" << true << false << "special";
    QTest::newRow("a link to a file elsewhere") << F::LinkToFile << OldScores << "" << false << false << "new";
    QTest::newRow("a link into a missing folder") << F::DanglingLink << QByteArray() << "" << true << false << "missing";
    QTest::newRow("vanishes: file deleted before the save") << F::Bytes << OldScores << "file" << false << false << "new";
    QTest::newRow("vanishes: folder removed before the save")
        << F::Bytes << OldScores << "folder" << false << true << "missing";
    QTest::newRow("vanishes: folder replaced before the save")
        << F::Bytes << OldScores << "swap-folder" << false << false << "new";
}

void TestFaults::scoreFile()
{
    QFETCH(FaultFolder::ScoreFile, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, vanish);
    QFETCH(bool, perUser);
    QFETCH(bool, saveFails);
    QFETCH(QString, expected);

    if (kind == FaultFolder::ScoreFile::LinkToDevice && geteuid() != 0)
        QSKIP("making a device node needs root");
    FaultFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(folder.copyTunes());
    QVERIFY(folder.placeScoreFile(kind, bytes));

    QStringList arguments{"--expect", perUser ? "new" : expected, "--place", perUser ? "user" : "program"};
    if (saveFails)
        arguments << "--save-fails";
    if (!vanish.isEmpty())
        arguments << "--vanish" << vanish;
    const FaultRun run = FaultProcess::run(folder, arguments);
    QVERIFY2(run.passed(), qPrintable(run.report()));

    // Seen from outside as well: the file is the new one, or nothing changed.
    QVERIFY2(folder.scoreFileIs(expected, bytes), qPrintable(folder.scoreFileState()));
    if (perUser) {
        using P = FaultFolder::Place;
        QVERIFY2(folder.scoreFileIs("new", {}, P::User), qPrintable(folder.scoreFileState(P::User)));
    }
    if (kind == FaultFolder::ScoreFile::LinkToFile || kind == FaultFolder::ScoreFile::LinkToDevice)
        QVERIFY2(QFileInfo(folder.scoreFilePath()).isSymLink(), "the link was replaced by a file");
}

void TestFaults::brokenDisk_data()
{
    QTest::addColumn<FaultProcess::Wrapper>("wrapper");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<int>("userFolderMode"); // 0: no per-user folder yet
    QTest::addColumn<bool>("perUser");       // the game keeps its scores per user
    QTest::addColumn<bool>("saveFails");     // and cannot save them even there
    QTest::addColumn<QString>("expected");   // the file where the scores are kept, after each game

    using W = FaultProcess::Wrapper;
    // A program folder where the game cannot replace the file: the result
    // lands in the per-user file, which starts from the old rows.
    QTest::newRow("read-only file system (tmpfs mounted ro)") << W::ReadOnlyMount << 0755 << 0644 << 0 << true << false << "new";
    QTest::newRow("read-only file (mode 444)") << W::Unprivileged << 0777 << 0444 << 0 << true << false << "new";
    QTest::newRow("read-only folder") << W::Unprivileged << 0555 << 0644 << 0 << true << false << "new";
    QTest::newRow("unreadable file (mode 000)") << W::Unprivileged << 0777 << 0 << 0 << true << false << "new";
    QTest::newRow("unreadable file in a read-only folder") << W::Unprivileged << 0555 << 0 << 0 << true << false << "new";
    // A save that fails where the scores are kept is told, the old file intact.
    QTest::newRow("full disk (small tmpfs filled up)") << W::FullDiskMount << 0755 << 0644 << 0 << false << true << "old";
    QTest::newRow("read-only folder and per-user folder")
        << W::Unprivileged << 0555 << 0644 << 0555 << true << true << "old";
}

void TestFaults::brokenDisk()
{
    QFETCH(FaultProcess::Wrapper, wrapper);
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(int, userFolderMode);
    QFETCH(bool, perUser);
    QFETCH(bool, saveFails);
    QFETCH(QString, expected);

    const QString unavailable = FaultProcess::unavailable(wrapper);
    if (!unavailable.isEmpty())
        QSKIP(qPrintable(unavailable));

    using P = FaultFolder::Place;
    const QByteArray userScores = "User      8888      8\r\n";
    FaultFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(folder.copyTunes());
    QVERIFY(folder.placeScoreFile(FaultFolder::ScoreFile::Bytes, OldScores));
    if (userFolderMode)
        QVERIFY(folder.placeUserScoreFile(userScores, userFolderMode));
    QVERIFY(folder.setModes(folderMode, fileMode));

    QStringList arguments{"--expect", expected, "--place", perUser ? "user" : "program"};
    if (saveFails)
        arguments << "--save-fails";
    const FaultRun run = FaultProcess::run(folder, arguments, wrapper);
    QVERIFY(folder.setModes(0755, 0644));
    QVERIFY2(run.passed(), qPrintable(run.report()));
    // The mounted cases leave nothing behind to look at; the others must
    // show the old file beside the program, and where the scores are kept
    // the old file or the new one that replaced it.
    if (wrapper != FaultProcess::Wrapper::Unprivileged)
        return;
    QVERIFY2(folder.scoreFileIs("old", OldScores), qPrintable(folder.scoreFileState()));
    if (!perUser)
        return;
    const QByteArray oldUserScores = userFolderMode ? userScores : QByteArray();
    QVERIFY2(folder.scoreFileIs(expected, oldUserScores, P::User), qPrintable(folder.scoreFileState(P::User)));
    // A player's earlier results move along to the per-user file.
    const std::optional<QByteArray> kept = ScoreFileWatch::read(folder.scoreFilePath(P::User));
    if (fileMode & 0444 && !userFolderMode)
        QVERIFY2(kept && ScoreFileWatch::linesOf(*kept).contains(OldScores.chopped(2)), "the old rows did not move along");
}

void TestFaults::musicFiles_data()
{
    QTest::addColumn<Tunes>("tunes");

    QTest::newRow("all missing") << Tunes(4, Tune::Missing);
    QTest::newRow("all empty") << Tunes(4, Tune::Empty);
    QTest::newRow("all truncated") << Tunes(4, Tune::Truncated);
    QTest::newRow("all not MIDI") << Tunes(4, Tune::NotMidi);
    QTest::newRow("all with a header of 65535 tracks and 0 ticks a beat") << Tunes(4, Tune::BadHeader);
    QTest::newRow("one of each") << Tunes{Tune::Truncated, Tune::Missing, Tune::NotMidi, Tune::Empty};
}

void TestFaults::musicFiles()
{
    QFETCH(Tunes, tunes);
    FaultFolder folder;
    QVERIFY(folder.isValid());
    for (int track = 0; track < tunes.size(); ++track)
        QVERIFY(writeTune(folder, FaultFolder::tuneNames().at(track), tunes[track]));

    // The synthesiser renders only as told, a quarter second per poll, so
    // every broken tune is reached in turn.
    const FaultRun run = FaultProcess::run(folder, {"--music", "manual", "--music-cycles"});
    QVERIFY2(run.passed(), qPrintable(run.report()));
}

void TestFaults::soundDevice_data()
{
    QTest::addColumn<FaultProcess::Wrapper>("wrapper");
    QTest::addColumn<SoundFont>("soundFont");
    QTest::addColumn<bool>("noAudioDevice");

    // The game's own device, as the program builds it, with the soundfont
    // folder replaced by one that holds nothing or a broken font.
    using W = FaultProcess::Wrapper;
    QTest::newRow("no audio device") << W::None << SoundFont::Installed << true;
    QTest::newRow("no soundfont installed") << W::ReplacedSoundFonts << SoundFont::None << false;
    QTest::newRow("no soundfont and no audio device") << W::ReplacedSoundFonts << SoundFont::None << true;
    QTest::newRow("soundfont that is not one") << W::ReplacedSoundFonts << SoundFont::RandomBytes << false;
    QTest::newRow("soundfont truncated") << W::ReplacedSoundFonts << SoundFont::Truncated << false;
    QTest::newRow("soundfont truncated, no audio device") << W::ReplacedSoundFonts << SoundFont::Truncated << true;
}

void TestFaults::soundDevice()
{
    QFETCH(FaultProcess::Wrapper, wrapper);
    QFETCH(SoundFont, soundFont);
    QFETCH(bool, noAudioDevice);

    const QString unavailable = FaultProcess::unavailable(wrapper);
    if (!unavailable.isEmpty())
        QSKIP(qPrintable(unavailable));

    for (const QString &candidate : soundFontCandidates())
        QCOMPARE(QFileInfo(candidate).path(), QFileInfo(soundFontCandidates().constFirst()).path());
    FaultFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(folder.copyTunes());
    QProcessEnvironment environment = noAudioDevice ? folder.noAudioDeviceEnvironment() : QProcessEnvironment();
    if (soundFont == SoundFont::RandomBytes || soundFont == SoundFont::Truncated) {
        const QByteArray font = soundFont == SoundFont::RandomBytes ? randomBytes(100000)
                                                                    : FaultFolder::truncatedSoundFont(65536);
        const QString fontPath = folder.writeAside(QStringLiteral("font.sf2"), font);
        QVERIFY(!fontPath.isEmpty());
        environment.insert(QStringLiteral("FAULT_FONT"), fontPath);
    }

    const FaultRun run = FaultProcess::run(folder, {"--music", "system"}, wrapper, environment);
    QVERIFY2(run.passed(), qPrintable(run.report()));
}

QTEST_GUILESS_MAIN(TestFaults)
#include "tst_faults.moc"
