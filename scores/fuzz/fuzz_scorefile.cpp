// libFuzzer target: any bytes as a score file, read, written, read and written again.
#include "ranking.h"
#include "scorefile.h"

#include <QList>

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Exactly ten lines, each ended by CR LF, with no other CR or LF anywhere.
void requireTenLines(const QByteArray &bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    require(lines.size() == ScoreTable::Places + 1 && lines.last().isEmpty());
    for (qsizetype i = 0; i < ScoreTable::Places; ++i) {
        require(lines[i].endsWith('\r'));
        require(!lines[i].chopped(1).contains('\r'));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView input(data, qsizetype(size));

    // Rows the input does not reach keep what they held.
    ScoreTable table;
    const ScoreCell marker = ScoreCell::fromNumber(-1);
    table.cell(ScoreTable::RowCount - 1, ScoreTable::TimeColumn) = marker;
    QString lastLine;
    readScoreLines(table, input.first(std::min<qsizetype>(input.size(), MaxScoreFileBytes)), &lastLine);
    const bool lastRowRead = table.cell(ScoreTable::RowCount - 1, ScoreTable::TimeColumn).isText();
    require(lastRowRead || table.cell(ScoreTable::RowCount - 1, ScoreTable::TimeColumn) == marker);

    const QByteArray written = scoreFileBytes(table);
    requireTenLines(written);

    // What the writer produced reads back as ten rows and is written back
    // byte for byte.
    ScoreTable reread;
    readScoreLines(reread, written);
    for (int row = 0; row < ScoreTable::Places; ++row) {
        require(reread.cell(row, ScoreTable::NameColumn).toText().toUcs4().size() == 10);
        require(reread.cell(row, ScoreTable::ScoreColumn).toText().toUcs4().size() <= 10);
        require(reread.cell(row, ScoreTable::TimeColumn).isText());
    }
    require(!reread.cell(ScoreTable::Places, ScoreTable::NameColumn).hasValue());
    require(scoreFileBytes(reread) == written);

    // Any score text ranks without fault, and the entry keeps ten lines.
    const qint16 score = size >= 2 ? qint16(data[0] | (data[1] << 8)) : 0;
    const int rank = rankNewResult(reread, score, qint32(size), [] { return QStringLiteral("名字名字名字名字名字名字"); });
    require(rank == NotRanked || (rank >= 0 && rank < ScoreTable::Places));
    requireTenLines(scoreFileBytes(reread));
    return 0;
}
