// The score table: ten places of name, score and seconds, plus a spare row.
#pragma once

#include "scorecell.h"

#include <array>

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

    friend bool operator==(const ScoreTable &, const ScoreTable &) = default;

private:
    std::array<std::array<ScoreCell, ColumnCount>, RowCount> m_rows;
};
