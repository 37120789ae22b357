// Tests of where the score file lives: beside the program when it can be replaced there, else per user.
#include "childcheck.h"
#include "scorefileplace.h"
#include "scoretablefixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// What each case puts where cscore.txt would go beside the program, before the place is chosen.
enum class AtPlace { Nothing, WritableFile, ReadOnlyFile, Directory, NamedPipe, LinkToNowhere };

// Gives false when chmod fails, which each QVERIFY around it turns into a failure.
bool setMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace

// Needed so AtPlace can be a QTest column type and be read back with QFETCH.
Q_DECLARE_METATYPE(AtPlace)

class TestScoreFilePlace : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installedGame_data();
    void installedGame();
    void buildTreeIsNotInstalled();
    void besideTheProgramOnlyWhenReplaceable_data();
    void besideTheProgramOnlyWhenReplaceable();
    void earlierFileIsReadUntilThePerUserFileExists();

private:
    // The folder that XDG_DATA_HOME and the names set in initTestCase give for per-user data.
    QString userFolder() const { return m_dataHome + "/duomori-test-org/duomori-test-app"; }

    QTemporaryDir m_root;
    QString m_dataHome;
};

void TestScoreFilePlace::initTestCase()
{
    QVERIFY(m_root.isValid());
    // Every user may enter the folder: some cases run as "nobody".
    QVERIFY(setMode(m_root.path(), 0755));
    // Per-user data goes below a folder of the test's own.
    m_dataHome = m_root.filePath("data-home");
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome));
    QCoreApplication::setOrganizationName(QStringLiteral("duomori-test-org"));
    QCoreApplication::setApplicationName(QStringLiteral("duomori-test-app"));

    QDir root(m_root.path());
    QVERIFY(root.mkpath("libexec/duomori"));
    QVERIFY(root.mkpath("build/app"));
    // One link names the installed folder itself and the other names its parent, so rows can reach
    // one real folder by different spellings.
    QVERIFY(QFile::link(m_root.filePath("libexec/duomori"), m_root.filePath("link-to-installed")));
    QVERIFY(QFile::link(m_root.filePath("libexec"), m_root.filePath("libexec-link")));
    // A package installed under another prefix than the build's: its launcher leads to it.
    QVERIFY(root.mkpath("package/libexec/duomori") && root.mkpath("package/games"));
    // Opening for writing creates an empty file standing as the installed program; it closes when
    // program goes out of scope.
    QFile program(m_root.filePath("package/libexec/duomori/duomori"));
    QVERIFY(program.open(QIODevice::WriteOnly));
    // The link target is relative to package/games, so it resolves to
    // package/libexec/duomori/duomori.
    QVERIFY(QFile::link("../libexec/duomori/duomori", m_root.filePath("package/games/duomori")));
}

void TestScoreFilePlace::installedGame_data()
{
    QTest::addColumn<QString>("programFolder"); // below the test's folder
    QTest::addColumn<QString>("installedFolder");
    QTest::addColumn<QString>("launcher"); // from the program's folder
    QTest::addColumn<bool>("perUser");

    // Taken from the program's folder: from package/libexec/duomori it reaches
    // package/games/duomori, the link made in initTestCase; from build/app or libexec/duomori it
    // names m_root/games/duomori, which does not exist.
    const QString launcher = QStringLiteral("../../games/duomori");
    QTest::newRow("run from its build folder") << "build/app" << "libexec/duomori" << launcher << false;
    QTest::newRow("run from the installed folder") << "libexec/duomori" << "libexec/duomori" << launcher << true;
    QTest::newRow("installed folder through a link") << "link-to-installed" << "libexec/duomori" << launcher << true;
    QTest::newRow("installed folder named through a linked parent")
        << "libexec/duomori" << "libexec-link/duomori" << launcher << true;
    QTest::newRow("installed folder spelled with dots")
        << "libexec/duomori" << "libexec/../libexec/duomori" << launcher << true;
    // The program's folder differs from the installed folder given, yet the per-user file is
    // expected because the launcher path leads to a link back to the program.
    QTest::newRow("a package for another prefix, reached by its launcher")
        << "package/libexec/duomori" << "libexec/duomori" << launcher << true;
    // From build/app, "../games/duomori" names build/games/duomori, which is never made, so the
    // file stays beside the program.
    QTest::newRow("a build folder with nothing where a launcher would be")
        << "build/app" << "libexec/duomori" << QStringLiteral("../games/duomori") << false;
}

void TestScoreFilePlace::installedGame()
{
    QFETCH(QString, programFolder);
    QFETCH(QString, installedFolder);
    QFETCH(QString, launcher);
    QFETCH(bool, perUser);

    const QString program = m_root.filePath(programFolder);
    QDir(m_dataHome).removeRecursively();

    const ScoreFilePlace place = scoreFilePlace(program, m_root.filePath(installedFolder), launcher);

    QCOMPARE(place.file, perUser ? userFolder() + "/cscore.txt" : program + "/cscore.txt");
    // In per-user cases the file beside the program is kept as the earlier file, so results saved
    // there before are still found; otherwise none is given.
    QCOMPARE(place.earlierFile, perUser ? program + "/cscore.txt" : QString());
    // The per-user folder is made ready for the first save.
    QCOMPARE(QFileInfo(userFolder()).isDir(), perUser);
}

void TestScoreFilePlace::buildTreeIsNotInstalled()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    // Only the program folder is given, so the default installed folder and launcher apply.
    QCOMPARE(scoreFilePlace(programFolder).file, programFolder + "/cscore.txt");
}

void TestScoreFilePlace::besideTheProgramOnlyWhenReplaceable_data()
{
    QTest::addColumn<AtPlace>("atPlace");
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<bool>("beside");

    // Only a writable folder holding nothing or a writable file expects the file beside the
    // program; a read-only folder, read-only file, directory, pipe or dangling link all expect the
    // per-user file.
    QTest::newRow("writable folder, no file yet") << AtPlace::Nothing << true << true;
    QTest::newRow("writable folder and file") << AtPlace::WritableFile << true << true;
    QTest::newRow("read-only folder, no file") << AtPlace::Nothing << false << false;
    QTest::newRow("read-only folder, writable file") << AtPlace::WritableFile << false << false;
    QTest::newRow("writable folder, read-only file") << AtPlace::ReadOnlyFile << true << false;
    QTest::newRow("a directory in the file's place") << AtPlace::Directory << true << false;
    QTest::newRow("a named pipe in the file's place") << AtPlace::NamedPipe << true << false;
    QTest::newRow("a link into a missing folder") << AtPlace::LinkToNowhere << true << false;
}

void TestScoreFilePlace::besideTheProgramOnlyWhenReplaceable()
{
    QFETCH(AtPlace, atPlace);
    QFETCH(bool, folderWritable);
    QFETCH(bool, beside);

    // Made below m_root, whose 0755 mode lets "nobody" reach it; QTemporaryDir replaces the Xs to
    // give each row its own folder.
    QTemporaryDir dir(m_root.filePath("program-XXXXXX"));
    QVERIFY(dir.isValid());
    const QString program = dir.path();
    const QString besideProgram = program + "/cscore.txt";
    switch (atPlace) {
    case AtPlace::Nothing:
        break;
    case AtPlace::WritableFile:
    case AtPlace::ReadOnlyFile:
        QVERIFY(writeFile(besideProgram, "Old       9999      9\r\n"));
        // 0666 lets "nobody" write the file; 0444 lets no one but root write it.
        QVERIFY(setMode(besideProgram, atPlace == AtPlace::WritableFile ? 0666 : 0444));
        break;
    case AtPlace::Directory:
        QVERIFY(QDir().mkdir(besideProgram));
        break;
    case AtPlace::NamedPipe:
        QCOMPARE(::mkfifo(QFile::encodeName(besideProgram).constData(), 0666), 0);
        break;
    case AtPlace::LinkToNowhere:
        QVERIFY(QFile::link(program + "/absent/cscore.txt", besideProgram));
        break;
    }
    // The folder's mode is set only after filling it, since 0555 would stop the file, pipe or link
    // from being made.
    QVERIFY(setMode(program, folderWritable ? 0777 : 0555));
    QDir(m_dataHome).removeRecursively();
    // The data home is left open to all so the unprivileged child can make the per-user folder in
    // it.
    QVERIFY(QDir().mkpath(m_dataHome) && setMode(m_dataHome, 0777));

    // Root may write anything: the choice is made as "nobody".
    const std::optional<bool> chosen = runInChild(becomeUnprivileged, [&] {
        const ScoreFilePlace place = scoreFilePlace(program, m_root.filePath("libexec/duomori"));
        if (beside)
            return expect(place.file == besideProgram, "beside the program")
                   && expect(place.earlierFile.isEmpty(), "no earlier file beside the program");
        return expect(place.file == userFolder() + "/cscore.txt", "per user")
               && expect(place.earlierFile == besideProgram, "earlier results read from beside the program")
               && expect(QFileInfo(userFolder()).isDir(), "per-user folder made");
    });
    // Deleting the folder's entries needs write permission on it, so it is restored before
    // SKIP_UNLESS_RAN or QVERIFY2 can end the case and before dir removes the folder.
    QVERIFY(setMode(program, 0755));
    // An empty result means the child never ran the check.
    SKIP_UNLESS_RAN(chosen, "running as root, and no switch to the user \"nobody\" is possible");
    QVERIFY2(*chosen, "see the child's message above");
}

void TestScoreFilePlace::earlierFileIsReadUntilThePerUserFileExists()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The user path fills file and the program path fills earlierFile; neither file exists yet.
    const ScoreFilePlace place{dir.filePath("user/cscore.txt"), dir.filePath("program/cscore.txt")};
    QVERIFY(QDir(dir.path()).mkpath("user") && QDir(dir.path()).mkpath("program"));

    ScoreTable table;
    // With neither file present, loading reports failure.
    QVERIFY(!loadScores(table, place)); // neither exists
    QVERIFY(writeFile(place.earlierFile, "Seed      500       5\r\n"));
    QVERIFY(loadScores(table, place));
    COMPARE_TABLES(table, tableOfTexts({{"Seed      ", "500  ", "5"}}));

    // Once the per-user file exists, the earlier file is no longer read.
    QVERIFY(writeFile(place.file, "User      700       7\r\n"));
    // The table afterwards holds only the per-user row: the earlier file's row is not mixed in.
    QVERIFY(loadScores(table, place));
    COMPARE_TABLES(table, tableOfTexts({{"User      ", "700  ", "7"}}));
}

QTEST_GUILESS_MAIN(TestScoreFilePlace)
#include "tst_scorefileplace.moc"
