// The score table: ten places of name, score and seconds, plus a spare row.
#pragma once

#include "scorecell.h"

#include <QByteArray>

#include <array>
#include <optional>

class ScoreTable
{
public:
    // Rows 0..9 are ranks 1..10; row 10 is only filled by the reader from an
    // eleventh line of the file and is never shown, ranked or written.
    static constexpr int RowCount = 11, Places = 10, ColumnCount = 3;
    enum Column { NameColumn = 0, ScoreColumn = 1, TimeColumn = 2 };

    ScoreCell &cell(int row, int column)
    {
        Q_ASSERT(row >= 0 && row < RowCount && column >= 0 && column < ColumnCount);
        return m_rows[row][column];
    }
    const ScoreCell &cell(int row, int column) const
    {
        Q_ASSERT(row >= 0 && row < RowCount && column >= 0 && column < ColumnCount);
        return m_rows[row][column];
    }

    // Copies row `from` over row `to`: its cells and the line they were read from.
    void copyRow(int from, int to);

    // Notes the bytes of the file line that row's cells were just read from.
    void rememberReadLine(int row, const QByteArray &bytes);
    // The bytes the row was read from, as long as its cells still hold what
    // was read: a row the game has not changed goes back to the file as it
    // came, whatever encoding quirks those bytes have.
    std::optional<QByteArray> unchangedReadLine(int row) const;

    // The same cells in every row, whatever lines they were read from.
    bool sameCells(const ScoreTable &other) const { return m_rows == other.m_rows; }

    friend bool operator==(const ScoreTable &, const ScoreTable &) = default;

private:
    using Row = std::array<ScoreCell, ColumnCount>;
    struct ReadLine
    {
        QByteArray bytes;
        Row cells; // as read
        friend bool operator==(const ReadLine &, const ReadLine &) = default;
    };

    std::array<Row, RowCount> m_rows;
    std::array<std::optional<ReadLine>, RowCount> m_readLines;
};
