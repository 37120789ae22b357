// Tests of where the score file lives: beside the program or per user.
#include "scorefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Cases share one temporary tree, which initTestCase builds once before any data-driven row runs.
class TestScoreFilePath : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void place_data();
    void place();
    void buildTreeIsNotInstalled();

private:
    QTemporaryDir m_root;
    QString m_dataHome;
};

void TestScoreFilePath::initTestCase()
{
    QVERIFY(m_root.isValid());
    // Per-user data goes below a folder of the test's own.
    m_dataHome = m_root.filePath("data-home");
    // With the organization and application names set just below, this makes the expected per-user
    // folder m_dataHome + "/duomori-test-org/duomori-test-app", as place() spells it.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome));
    QCoreApplication::setOrganizationName(QStringLiteral("duomori-test-org"));
    QCoreApplication::setApplicationName(QStringLiteral("duomori-test-app"));

    QDir root(m_root.path());
    QVERIFY(root.mkpath("libexec/duomori"));
    QVERIFY(root.mkpath("build/app"));
    // One link names the installed folder itself and the other names its parent, so rows can reach
    // the same real folder by different spellings.
    QVERIFY(QFile::link(m_root.filePath("libexec/duomori"), m_root.filePath("link-to-installed")));
    QVERIFY(QFile::link(m_root.filePath("libexec"), m_root.filePath("libexec-link")));
}

void TestScoreFilePath::place_data()
{
    QTest::addColumn<QString>("programFolder"); // below the test's folder
    QTest::addColumn<QString>("installedFolder");
    QTest::addColumn<bool>("perUser");

    // Every row expecting the per-user file names the real libexec/duomori folder for both
    // arguments, only spelled differently; build/app and the never-made "gone" are other folders.
    QTest::newRow("run from its build folder") << "build/app" << "libexec/duomori" << false;
    QTest::newRow("run from the installed folder") << "libexec/duomori" << "libexec/duomori" << true;
    QTest::newRow("installed folder through a link") << "link-to-installed" << "libexec/duomori" << true;
    QTest::newRow("installed folder named through a linked parent")
        << "libexec/duomori" << "libexec-link/duomori" << true;
    QTest::newRow("installed folder spelled with dots") << "libexec/duomori" << "libexec/../libexec/duomori" << true;
    QTest::newRow("program folder missing") << "gone" << "libexec/duomori" << false;
}

void TestScoreFilePath::place()
{
    QFETCH(QString, programFolder);
    QFETCH(QString, installedFolder);
    QFETCH(bool, perUser);

    const QString program = m_root.filePath(programFolder);
    // Clearing the per-user tree before each row lets the last check see whether this call made
    // the folder, not an earlier row.
    QDir(m_dataHome).removeRecursively();

    const QString path = scoreFilePath(program, m_root.filePath(installedFolder));

    const QString userFolder = m_dataHome + "/duomori-test-org/duomori-test-app";
    // For "run from the installed folder", both arguments resolve to m_root/libexec/duomori, so
    // the expected file is m_dataHome/duomori-test-org/duomori-test-app/cscore.txt.
    QCOMPARE(path, perUser ? userFolder + "/cscore.txt" : program + "/cscore.txt");
    // The per-user folder is made ready for the first save.
    QCOMPARE(QFileInfo(userFolder).isDir(), perUser);
}

void TestScoreFilePath::buildTreeIsNotInstalled()
{
    // With one argument, the default installed folder is used; the test binary runs from its build
    // folder, so the file is expected beside it.
    const QString programFolder = QCoreApplication::applicationDirPath();
    QCOMPARE(scoreFilePath(programFolder), programFolder + "/cscore.txt");
}

QTEST_GUILESS_MAIN(TestScoreFilePath)
#include "tst_scorefilepath.moc"
