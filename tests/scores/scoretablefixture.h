// Short ways to build score tables in tests, and readable cells in failures.
#pragma once

#include "scoretable.h"

#include <QMetaType>
#include <QTest>

#include <initializer_list>

// Short wrappers that let test tables read as text("Ann"), number(900) or none(); none() gives a
// default cell, which hasValue() reports as holding nothing.
inline ScoreCell text(const QString &value) { return ScoreCell::fromText(value); }
inline ScoreCell number(qint64 value) { return ScoreCell::fromNumber(value); }
inline ScoreCell none() { return ScoreCell(); }

// One test row in column order name, score, time; each cell keeps its own kind, so a row can mix
// texts as read from the file with the numbers of a new entry.
struct TableRow
{
    ScoreCell name, score, time;
};

// A table whose rows 0, 1, ... are the given rows; the others hold no value.
inline ScoreTable tableOf(std::initializer_list<TableRow> rows)
{
    // Rows past the end of the list keep the cells a default ScoreTable holds, so a three-row list
    // leaves row 3 and every later row untouched.
    ScoreTable table;
    int row = 0;
    for (const TableRow &r : rows) {
        table.cell(row, ScoreTable::NameColumn) = r.name;
        table.cell(row, ScoreTable::ScoreColumn) = r.score;
        table.cell(row, ScoreTable::TimeColumn) = r.time;
        ++row;
    }
    return table;
}

// Ten rows of texts as the reader leaves them: name, score and time.
inline ScoreTable tableOfTexts(const QList<QStringList> &rows)
{
    ScoreTable table;
    for (int row = 0; row < rows.size(); ++row) {
        // Each inner list needs at least ColumnCount texts, because rows[row][column] is indexed
        // without a check; every cell becomes a text, even a number-like "900  ".
        for (int column = 0; column < ScoreTable::ColumnCount; ++column)
            table.cell(row, column) = text(rows[row][column]);
    }
    return table;
}

// The three wordings keep a text "800" apart from a number 800, which would print alike if only
// the value were shown in a failure message.
inline QString describe(const ScoreCell &cell)
{
    if (!cell.hasValue())
        return QStringLiteral("<no value>");
    return cell.isNumber() ? QStringLiteral("number %1").arg(cell.toNumber())
                           : QStringLiteral("text \"%1\"").arg(cell.toText());
}

// QTest calls this overload when a QCOMPARE on ScoreCell fails; the string must come from new[],
// which qstrdup gives, because QTest releases it with delete[].
inline char *toString(const ScoreCell &cell)
{
    return qstrdup(describe(cell).toUtf8().constData());
}

// Compares every cell of all eleven rows, naming the first that differs.
#define COMPARE_TABLES(actual, expected)                                                        \
    do {                                                                                        \
        const ScoreTable actualTable_ = (actual), expectedTable_ = (expected);                  \
        for (int row_ = 0; row_ < ScoreTable::RowCount; ++row_)                                 \
            for (int column_ = 0; column_ < ScoreTable::ColumnCount; ++column_) {               \
                const ScoreCell &actual_ = actualTable_.cell(row_, column_);                    \
                const ScoreCell &expected_ = expectedTable_.cell(row_, column_);                \
                QVERIFY2(actual_ == expected_,                                                  \
                         qPrintable(QStringLiteral("cell (%1, %2) is %3, expected %4")          \
                                        .arg(row_).arg(column_)                                 \
                                        .arg(describe(actual_), describe(expected_))));         \
            }                                                                                   \
    } while (false)

// Lets ScoreCell and ScoreTable serve as QFETCH columns, as tst_ranking's data tables of whole
// ScoreTables need.
Q_DECLARE_METATYPE(ScoreCell)
Q_DECLARE_METATYPE(ScoreTable)
