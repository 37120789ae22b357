// Tests of the save at the end of a won game: the file read again, the board refilled, a failure told.
#include "scorefile.h"
#include "testfiles.h"
#include "windowfixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

namespace {

const QColor Red(255, 0, 0);

QByteArray lines(const QList<QByteArray> &rows)
{
    QByteArray bytes;
    for (const QByteArray &row : rows)
        bytes += row + "\r\n";
    return bytes;
}

// Every pair found a second apart: 31449 points in 20 s.
void winTheGame(TestWorld &world, MainWindow &window)
{
    finishPreview(window);
    for (int k = 0; k < PairCount; ++k) {
        world.clock += 1;
        window.session().Card_Click(qint16(k));
        window.session().Card_Click(qint16(k + PairCount));
    }
}

// The rows whose name, score and time the board draws in red.
QList<int> redRows(const ScoreBoard &board)
{
    QList<int> rows;
    for (int row = 0; row < ScoreTable::Places; ++row) {
        const QLabel *name = board.nameLabel(row);
        if (name->palette().color(name->foregroundRole()) == Red)
            rows << row;
    }
    return rows;
}

QStringList boardNames(const ScoreBoard &board)
{
    QStringList names;
    for (int row = 0; row < ScoreTable::Places; ++row)
        names << board.nameLabel(row)->text().trimmed();
    return names;
}

const QByteArray Ann = "Ann       40000     10";
const QByteArray Cat = "Cat       35000     12";
const QByteArray Tester = "Tester    31449     20";

} // namespace

class TestScoreSave : public QObject
{
    Q_OBJECT

private slots:
    void anotherCopySavedMeanwhile_data();
    void anotherCopySavedMeanwhile();
    void failedSaveIsTold();
};

void TestScoreSave::anotherCopySavedMeanwhile_data()
{
    QTest::addColumn<QByteArray>("savedMeanwhile"); // by another copy while the name was asked; empty: nothing
    QTest::addColumn<QList<int>>("redRows");
    QTest::addColumn<QByteArray>("file");

    const QByteArray empty(20, ' ');
    QTest::newRow("no other copy saved") << QByteArray() << QList<int>{1}
                                         << lines({Ann, Tester, empty, empty, empty, empty, empty, empty, empty, empty});
    QTest::newRow("another copy saved a better result")
        << lines({Ann, Cat}) << QList<int>{2} << lines({Ann, Cat, Tester, empty, empty, empty, empty, empty, empty, empty});
    QList<QByteArray> tenBetter(10, Ann);
    QTest::newRow("another copy's results push it out") << lines(tenBetter) << QList<int>{} << lines(tenBetter);
}

void TestScoreSave::anotherCopySavedMeanwhile()
{
    QFETCH(QByteArray, savedMeanwhile);
    QFETCH(QList<int>, redRows);
    QFETCH(QByteArray, file);

    TestWorld world;
    QVERIFY(writeFile(world.scoreFile(), lines({Ann})));
    auto window = world.start();
    if (!savedMeanwhile.isEmpty())
        world.onAskName = [&] { QVERIFY(writeFile(world.scoreFile(), savedMeanwhile)); };

    winTheGame(world, *window);

    QCOMPARE(fileBytes(world.scoreFile()), file);
    ScoreBoard *board = window->highScores().board();
    QVERIFY(board && board->isVisible());
    QCOMPARE(::redRows(*board), redRows);
    // The board shows the table the file holds, and so does the menu's board.
    ScoreTable fromFile;
    QVERIFY(LoadScoreFile(fromFile, world.scoreFile()));
    QStringList names;
    for (int row = 0; row < ScoreTable::Places; ++row)
        names << fromFile.cell(row, ScoreTable::NameColumn).toText().trimmed();
    QCOMPARE(boardNames(*board), names);
    QCOMPARE(scoreFileBytes(window->highScores().scoretable()), file);
    QCOMPARE(world.messages, QStringList()); // nothing else in play shows a message
    delete board;
}

void TestScoreSave::failedSaveIsTold()
{
    TestWorld world;
    Services services = world.services();
    const QString folder = world.folder.filePath(QStringLiteral("gone"));
    services.scores.place.file = folder + QStringLiteral("/cscore.txt");
    MainWindow window(PictureSets::load(), services);
    window.load();

    winTheGame(world, window);

    QCOMPARE(world.messages, (QStringList{"排行榜", "排行榜無法儲存到 " + QDir::toNativeSeparators(folder)}));
    // The board still shows the result, as it was entered.
    QVERIFY(window.highScores().board() && window.highScores().board()->isVisible());
    QCOMPARE(::redRows(*window.highScores().board()), QList<int>{0});
    QVERIFY(!QFile::exists(folder));
    delete window.highScores().board();
}

QTEST_MAIN(TestScoreSave)
#include "tst_scoresave.moc"
