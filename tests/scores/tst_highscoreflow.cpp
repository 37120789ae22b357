// Tests of the high-score flow without a window: a result ranked, named, shown and saved, or not.
#include "highscoreflow.h"
#include "scorefile.h"
#include "testfiles.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Ten rows with scores 1000, 900, ..., 100.
QByteArray tenRows()
{
    // Each line is "RowN" plus 6 spaces for a 10-character name, then the score left-justified to
    // 10 characters, then time 60 and CR LF: row 3 gives "Row3      700       60\r\n".
    QByteArray bytes;
    for (int row = 0; row < 10; ++row)
        bytes += QByteArray("Row") + QByteArray::number(row) + QByteArray(6, ' ')
                 + QByteArray::number(1000 - 100 * row).leftJustified(10, ' ') + "60\r\n";
    return bytes;
}

// Each test builds its own Setup, so the temporary folder and its score file go away when the test
// ends.
struct Setup
{
    QTemporaryDir folder;
    int nameRequests = 0;
    std::function<void()> duringName;
    QStringList messages;

    HighScoreServices services()
    {
        HighScoreServices services;
        services.place = {folder.filePath(QStringLiteral("cscore.txt")), QString()};
        // The lambda captures this, so the Setup must outlive the services it hands out;
        // duringName lets a test act in the middle of the name question.
        services.askName = [this] {
            ++nameRequests;
            if (duringName)
                duringName();
            return QStringLiteral("新人");
        };
        // Caption and text are appended as a pair, so an empty list means no message was shown at
        // all.
        services.showMessage = [this](const QString &caption, const QString &text) { messages << caption << text; };
        return services;
    }
    QString file() const { return folder.filePath(QStringLiteral("cscore.txt")); }
};

bool isRed(const QLabel *label)
{
    // Compares the label's palette foreground with pure red, the colour the board gives the new
    // entry's row.
    return label->palette().color(label->foregroundRole()) == QColor(255, 0, 0);
}

} // namespace

class TestHighScoreFlow : public QObject
{
    Q_OBJECT
private slots:
    void resultRankedOrNot_data()
    {
        QTest::addColumn<int>("score");
        // Ranks count from 0, so 0 is the top row and 9 the last of the ten.
        QTest::addColumn<int>("rank"); // -1: not ranked
        QTest::newRow("above every row") << 5000 << 0;
        // A tie goes above the row it ties with: 600 equals row 4's score and takes row 4, pushing
        // the old entry down.
        QTest::newRow("equal to row 4 takes its place") << 600 << 4;
        QTest::newRow("equal to the last row") << 100 << 9;
        QTest::newRow("below every row") << 99 << -1;
    }
    void resultRankedOrNot()
    {
        QFETCH(int, score);
        QFETCH(int, rank);
        Setup setup;
        QVERIFY(writeFile(setup.file(), tenRows()));
        HighScoreFlow flow(setup.services());
        QSignalSpy shown(&flow, &HighScoreFlow::boardShown);
        flow.LoadScoreFile();
        flow.EnterHighScore(qint16(score), 42);

        // A result below all ten rows must not ask for a name, open a board or change the file by
        // a single byte.
        if (rank < 0) {
            QCOMPARE(setup.nameRequests, 0);
            QVERIFY(!flow.board());
            QCOMPARE(fileBytes(setup.file()), tenRows());
            return;
        }
        QCOMPARE(setup.nameRequests, 1);
        QVERIFY(flow.board() && flow.board()->isVisible());
        QCOMPARE(shown.size(), 1);
        // Only the new entry's row is red; each other place keeps its normal colour.
        for (int row = 0; row < ScoreTable::Places; ++row)
            QCOMPARE(isRed(flow.board()->nameLabel(row)), row == rank);
        QCOMPARE(flow.board()->nameLabel(rank)->text(), QStringLiteral("新人"));
        ScoreTable saved;
        QVERIFY(LoadScoreFile(saved, setup.file()));
        // The file stores the name padded with spaces to the 10-character column, while the board
        // label shows it as typed.
        QCOMPARE(saved.cell(rank, ScoreTable::NameColumn).toText(), QStringLiteral("新人        "));
        QCOMPARE(saved.cell(rank, ScoreTable::TimeColumn).toText(), QStringLiteral("42"));
        QCOMPARE(setup.messages, QStringList());
    }

    // What a screen reader hears of the new entry: the name as typed, whatever it holds.
    void newEntryNews_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("news");
        // Place markers such as %3 inside a name must come back unchanged in the news instead of
        // being filled in.
        QTest::newRow("a name") << "新人" << "第4名：新人，積分 8320，時間 59 秒";
        QTest::newRow("a name holding place markers") << "%3%１" << "第4名：%3%１，積分 8320，時間 59 秒";
    }
    void newEntryNews()
    {
        QFETCH(QString, name);
        QFETCH(QString, news);
        // The rank argument counts from 0: passing 3 yields place 4 in the news text.
        QCOMPARE(::newEntryNews(3, name, 8320, 59), news);
    }

    // The program ends while the name is asked: nothing is shown or saved.
    void endedWhileTheNameIsAsked()
    {
        Setup setup;
        HighScoreFlow flow(setup.services());
        // end() is called from inside askName, and the test then expects no board and no file, so
        // the flow must not go on after the question once it was ended.
        setup.duringName = [&] { flow.end(); };
        flow.LoadScoreFile();
        flow.EnterHighScore(5000, 42);
        QCOMPARE(setup.nameRequests, 1);
        QVERIFY(!flow.board());
        // No score file existed before, so its absence shows that no save took place.
        QVERIFY(!QFile::exists(setup.file()));
    }
};

QTEST_MAIN(TestHighScoreFlow)
#include "tst_highscoreflow.moc"
