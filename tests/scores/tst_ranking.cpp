// Tests of the rank search and of how a new result enters the table.
#include "ranking.h"
#include "scoretablefixture.h"

#include <QTest>

namespace {

// Ten entries "P0".."P9" with scores 1000, 900, ..., 100 and times 10, 11, ...
ScoreTable tenEntries()
{
    // Scores drop by 100 per row, so a new 600 ties row 4; times rise by 1 per row so that moved
    // rows can be told apart.
    ScoreTable table;
    for (int row = 0; row < ScoreTable::Places; ++row) {
        table.cell(row, ScoreTable::NameColumn) = text(QStringLiteral("P%1").arg(row));
        table.cell(row, ScoreTable::ScoreColumn) = number(1000 - 100 * row);
        table.cell(row, ScoreTable::TimeColumn) = number(10 + row);
    }
    return table;
}

// The table as it looks after an entry at rank: rows from rank on moved down.
ScoreTable entered(ScoreTable table, int rank, const TableRow &entry)
{
    // Copies from the bottom up so each row is read before it is overwritten; the last place's old
    // entry is dropped, and rows past Places are never touched.
    for (int row = ScoreTable::Places - 1; row > rank; --row)
        for (int column = 0; column < ScoreTable::ColumnCount; ++column)
            table.cell(row, column) = table.cell(row - 1, column);
    table.cell(rank, ScoreTable::NameColumn) = entry.name;
    table.cell(rank, ScoreTable::ScoreColumn) = entry.score;
    table.cell(rank, ScoreTable::TimeColumn) = entry.time;
    return table;
}

// What the reader leaves: texts, and empty rows as 10 + 5 spaces and "".
ScoreTable threeRowsReadBack()
{
    // Names padded to 10 characters and scores to 5, as the reader leaves them, so the tests check
    // that padded texts are ranked by their numbers.
    QList<QStringList> rows{{"Ann       ", "900  ", "50"}, {"Bob       ", "800  ", "60"},
                            {"Cy        ", "700  ", "70"}};
    // Rows 3 to 9 become blank texts: 10 spaces for the name, 5 for the score, and an empty time.
    while (rows.size() < ScoreTable::Places)
        rows.append({"          ", "     ", ""});
    return tableOfTexts(rows);
}

} // namespace

class TestRanking : public QObject
{
    Q_OBJECT

private slots:
    void entry_data();
    void entry();
    void rowsMoveBeforeTheQuestion();
    void entryAfterRow9KeepsRow10();
};

void TestRanking::entry_data()
{
    QTest::addColumn<ScoreTable>("before");
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("rank");
    QTest::addColumn<ScoreTable>("after");

    const ScoreTable ten = tenEntries();
    // Every expected entry has time 77, the elapsed seconds that entry() passes to rankNewResult.
    auto entry = [](const QString &name, int score) { return TableRow{text(name), number(score), number(77)}; };

    QTest::newRow("equal to row 4 takes row 4") << ten << 600 << "Eve" << 4 << entered(ten, 4, entry("Eve", 600));
    QTest::newRow("between rows 8 and 9 replaces row 9")
        << ten << 150 << "Eve" << 9 << entered(ten, 9, entry("Eve", 150));
    QTest::newRow("equal to row 9") << ten << 100 << "Eve" << 9 << entered(ten, 9, entry("Eve", 100));
    QTest::newRow("above all takes row 0") << ten << 5000 << "Eve" << 0 << entered(ten, 0, entry("Eve", 5000));
    // A NotRanked row expects no name question and a table left exactly as it was.
    QTest::newRow("below all changes nothing") << ten << 99 << "Eve" << NotRanked << ten;
    QTest::newRow("empty table: first score takes row 0")
        << ScoreTable() << 300 << "Eve" << 0 << entered(ScoreTable(), 0, entry("Eve", 300));
    // Even a score of 0 takes row 0 of an empty table, because a tie goes above the row it ties
    // with.
    QTest::newRow("zero score ranks against empty rows")
        << ScoreTable() << 0 << "Eve" << 0 << entered(ScoreTable(), 0, entry("Eve", 0));

    const ScoreTable three = tableOf({{text("Ann"), number(900), number(50)},
                                      {text("Bob"), number(800), number(60)},
                                      {text("Cy"), number(700), number(70)}});
    // Rows 3 to 9 hold no value and count as 0, so 250 lands at row 3, right after Cy's 700.
    QTest::newRow("rows with no value count as 0") << three << 250 << "Eve" << 3 << entered(three, 3, entry("Eve", 250));

    const ScoreTable readBack = threeRowsReadBack();
    QTest::newRow("score text of 5 spaces counts as 0")
        << readBack << 250 << "Eve" << 3 << entered(readBack, 3, entry("Eve", 250));
    // The text "800  " ties Bob's row 1 and is passed there, so its padding must not keep it from
    // being read as 800.
    QTest::newRow("padded score text counts as its number")
        << readBack << 800 << "Eve" << 1 << entered(readBack, 1, entry("Eve", 800));

    ScoreTable bigText = ten;
    bigText.cell(0, ScoreTable::ScoreColumn) = text("99999");
    // The text "99999" counts as 99999, above the qint16 maximum of 32767, so even the largest
    // possible new score only reaches row 1.
    QTest::newRow("score text beyond 16 bits outranks the best score")
        << bigText << 32767 << "Eve" << 1 << entered(bigText, 1, entry("Eve", 32767));

    // An empty name from a cancelled question is still entered; the result stays ranked.
    QTest::newRow("cancel enters an empty name") << ten << 650 << "" << 4 << entered(ten, 4, entry("", 650));
    QTest::newRow("name stored exactly as typed")
        << ten << 650 << "  王小明 the 3rd  " << 4 << entered(ten, 4, entry("  王小明 the 3rd  ", 650));
}

void TestRanking::entry()
{
    QFETCH(ScoreTable, before);
    QFETCH(int, score);
    QFETCH(QString, answer);
    QFETCH(int, rank);
    QFETCH(ScoreTable, after);

    ScoreTable table = before;
    int questions = 0;
    // 77 is the elapsed time; the lambda counts how often a name is asked for.
    const int result = rankNewResult(table, qint16(score), 77, [&] {
        ++questions;
        return answer;
    });

    QCOMPARE(result, rank);
    QCOMPARE(questions, rank == NotRanked ? 0 : 1);
    COMPARE_TABLES(table, after);
    if (rank != NotRanked) {
        // Name as a text, score and time as numbers; moved rows keep their kinds.
        QVERIFY(table.cell(rank, ScoreTable::NameColumn).isText());
        QVERIFY(table.cell(rank, ScoreTable::ScoreColumn).isNumber());
        QVERIFY(table.cell(rank, ScoreTable::TimeColumn).isNumber());
    }
}

void TestRanking::rowsMoveBeforeTheQuestion()
{
    ScoreTable table = tenEntries();
    ScoreTable whileAsked;
    // The lambda copies the table at the moment the name is asked, exposing what rankNewResult has
    // done before asking.
    rankNewResult(table, 600, 5, [&] {
        whileAsked = table;
        return QStringLiteral("Eve");
    });

    // Rows 4..8 have moved to 5..9, row 4 still holds its old entry.
    const ScoreTable ten = tenEntries();
    // Entering row 4 with its own old values gives the expected state: rows 4 to 8 shifted down
    // and row 4 still holding its old entry.
    ScoreTable expected = entered(ten, 4, {ten.cell(4, 0), ten.cell(4, 1), ten.cell(4, 2)});
    COMPARE_TABLES(whileAsked, expected);
}

void TestRanking::entryAfterRow9KeepsRow10()
{
    ScoreTable table = tenEntries();
    // Row 10 lies past the ten places; an entry at row 9 must leave it as it was, text kinds
    // included.
    table.cell(10, ScoreTable::NameColumn) = text("Eleventh  ");
    table.cell(10, ScoreTable::ScoreColumn) = text("50   ");
    const ScoreTable before = table;

    QCOMPARE(rankNewResult(table, 100, 5, [] { return QStringLiteral("Eve"); }), 9);
    for (int column = 0; column < ScoreTable::ColumnCount; ++column)
        QCOMPARE(table.cell(10, column), before.cell(10, column));
}

QTEST_GUILESS_MAIN(TestRanking)
#include "tst_ranking.moc"
