// The rank search and the entry of a new result.
#include "ranking.h"

namespace {

int findRank(const ScoreTable &scoretable, qint16 score)
{
    for (int row = 0; row < ScoreTable::Places; ++row) {
        if (score >= scoretable.cell(row, ScoreTable::ScoreColumn).toNumber())
            return row;
    }
    return NotRanked;
}

// Rows rank..8 move to rank+1..9, each cell keeping its kind (and each row
// the file line it was read from); row 9 is lost.
void moveRowsDown(ScoreTable &scoretable, int rank)
{
    for (int row = ScoreTable::Places - 1; row > rank; --row)
        scoretable.copyRow(row - 1, row);
}

} // namespace

int rankNewResult(ScoreTable &scoretable, qint16 score, qint32 elapsedsecs,
                  const std::function<QString()> &askName)
{
    const int rank = findRank(scoretable, score);
    if (rank == NotRanked)
        return NotRanked;

    // Room is made before the question; the new row is filled once answered.
    moveRowsDown(scoretable, rank);
    const QString name = askName ? askName() : QString();
    scoretable.cell(rank, ScoreTable::NameColumn) = ScoreCell::fromText(name);
    scoretable.cell(rank, ScoreTable::ScoreColumn) = ScoreCell::fromNumber(score);
    scoretable.cell(rank, ScoreTable::TimeColumn) = ScoreCell::fromNumber(elapsedsecs);
    return rank;
}
