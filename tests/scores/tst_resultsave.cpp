// Tests of the save of a new result: the file is read again, so another copy's rows stay.
#include "childcheck.h"
#include "resultsave.h"
#include "scorefile.h"
#include "scoretablefixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// File lines with the name padded to 10 characters and the score to 10, then the time, the layout
// the reader takes apart.
const QByteArray Ann = "Ann       20000     10";
const QByteArray Old = "Old       9000      90";
const QByteArray Cat = "Cat       30000     5";
const QByteArray New = "New       15000     20";
// Matches the New line, so after a save that line appears in the file wherever the result ranks.
const NewResult Result{QStringLiteral("New"), 15000, 20};

// The lines, each ended by CR LF, and empty rows up to ten when `padded`.
QByteArray fileOf(QList<QByteArray> lines, bool padded = true)
{
    // Blank rows are 20 spaces with no time; with padded false only the given lines are written,
    // as in the file the deal read.
    while (padded && lines.size() < ScoreTable::Places)
        lines.append(QByteArray(20, ' '));
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + "\r\n";
    return bytes;
}

ScoreTable tableRead(const QByteArray &bytes)
{
    ScoreTable table;
    // Parses bytes in memory, so the table seen at the deal is built without any file.
    readScoreLines(table, bytes);
    return table;
}

} // namespace

class TestResultSave : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void entersTheResultIntoTheFileAsItIsNow_data();
    void entersTheResultIntoTheFileAsItIsNow();
    void unreadableFileKeepsTheRowsReadAtTheDeal();
    void failedSaveLeavesNothing();

private:
    // init runs before each test function and data row, so each gets a fresh folder; replacing the
    // pointer deletes the old folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    ScoreFilePlace m_place;
};

void TestResultSave::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_place = {m_dir->filePath("cscore.txt"), QString()};
}

void TestResultSave::entersTheResultIntoTheFileAsItIsNow_data()
{
    QTest::addColumn<QByteArray>("fileAtSave"); // the deal read Ann and Old
    QTest::addColumn<bool>("fileGone");
    QTest::addColumn<int>("rank");
    QTest::addColumn<QByteArray>("saved");

    // The deal read only Ann and Old, unpadded; the saved file comes out padded to ten rows.
    QTest::newRow("file as the deal read it") << fileOf({Ann, Old}, false) << false << 1 << fileOf({Ann, New, Old});
    // Cat's row, saved by another copy after the deal, pushes New from rank 1 to 2, which needs
    // the file to be read again at save time.
    QTest::newRow("another copy saved a better result since")
        << fileOf({Cat, Ann, Old}) << false << 2 << fileOf({Cat, Ann, New, Old});
    // Ten rows of 30000 leave no place for 15000: nothing is ranked and the file stays byte for
    // byte the same.
    QTest::newRow("another copy's rows push the result out")
        << fileOf(QList<QByteArray>(10, Cat)) << false << int(NotRanked) << fileOf(QList<QByteArray>(10, Cat));
    // With the file gone, the rows read at the deal are used, so New still ranks 1 between Ann and
    // Old.
    QTest::newRow("file deleted since the deal") << QByteArray() << true << 1 << fileOf({Ann, New, Old});
}

void TestResultSave::entersTheResultIntoTheFileAsItIsNow()
{
    QFETCH(QByteArray, fileAtSave);
    QFETCH(bool, fileGone);
    QFETCH(int, rank);
    QFETCH(QByteArray, saved);

    const ScoreTable atDeal = tableRead(fileOf({Ann, Old}, false));
    if (!fileGone)
        QVERIFY(writeFile(m_place.file, fileAtSave));

    const SavedTable result = saveNewResult(m_place, atDeal, Result);

    QCOMPARE(result.rank, rank);
    QVERIFY(!result.failed);
    QCOMPARE(fileBytes(m_place.file), saved);
    QCOMPARE(scoreFileBytes(result.scoretable), saved); // the board shows what the file holds
    // The lock file beside the score file must be gone once the save is over.
    QVERIFY(!QFileInfo::exists(m_place.file + ".lock"));
}

void TestResultSave::unreadableFileKeepsTheRowsReadAtTheDeal()
{
    // A file its player may write but not read: the save must not take it
    // for an empty table and wipe the rows.
    QVERIFY(::chmod(QFile::encodeName(m_dir->path()).constData(), 0777) == 0);
    QVERIFY(writeFile(m_place.file, fileOf({Cat, Ann, Old})));
    // The folder is opened to everyone so the unprivileged child can reach the file, and the file
    // gets mode 0222: writable but not readable by anyone.
    QVERIFY(::chmod(QFile::encodeName(m_place.file).constData(), 0222) == 0);
    const ScoreTable atDeal = tableRead(fileOf({Ann, Old}, false));

    // Root would read the file regardless of its mode, so the save runs in a child process as
    // "nobody".
    const std::optional<bool> kept = runInChild(becomeUnprivileged, [&] {
        const SavedTable result = saveNewResult(m_place, atDeal, Result);
        return expect(result.rank == 1, "ranked into the deal's table") && expect(!result.failed, "saved");
    });
    // No value means the fork failed or the child could not drop to "nobody", so the case is
    // skipped rather than failed.
    SKIP_UNLESS_RAN(kept, "running as root, and no switch to the user \"nobody\" is possible");
    QVERIFY2(*kept, "see the child's message above");
    // The file ends up as the deal's rows plus New: Cat, which the child could not read, is not
    // there, yet Ann and Old are kept.
    QCOMPARE(fileBytes(m_place.file), fileOf({Ann, New, Old}));
}

void TestResultSave::failedSaveLeavesNothing()
{
    // The folder "absent" does not exist, so the file cannot be created there.
    const ScoreFilePlace gone{m_dir->filePath("absent/cscore.txt"), QString()};
    const SavedTable result = saveNewResult(gone, tableRead(fileOf({Ann, Old}, false)), Result);
    QVERIFY(result.failed);
    QCOMPARE(result.rank, 1); // as the board shows it
    // The failed save must not create missing folders along the way.
    QVERIFY(!QFileInfo::exists(m_dir->filePath("absent")));
}

QTEST_GUILESS_MAIN(TestResultSave)
#include "tst_resultsave.moc"
