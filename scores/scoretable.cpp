// Rows of the score table and the file lines they were read from.
#include "scoretable.h"

void ScoreTable::copyRow(int from, int to)
{
    Q_ASSERT(from >= 0 && from < RowCount && to >= 0 && to < RowCount);
    m_rows[to] = m_rows[from];
    m_readLines[to] = m_readLines[from];
}

void ScoreTable::rememberReadLine(int row, const QByteArray &bytes)
{
    Q_ASSERT(row >= 0 && row < RowCount);
    m_readLines[row] = ReadLine{bytes, m_rows[row]};
}

std::optional<QByteArray> ScoreTable::unchangedReadLine(int row) const
{
    Q_ASSERT(row >= 0 && row < RowCount);
    const std::optional<ReadLine> &line = m_readLines[row];
    if (line && line->cells == m_rows[row])
        return line->bytes;
    return std::nullopt;
}
