// Reading and writing the fixed-column Big5 score file.
#include "scorefile.h"

#include "big5text.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

// Columns of a line, counted in characters (code points), not bytes or UTF-16
// units: the name in 1-10, the score in 11-20, the time from 21 to the end
// of the line.
constexpr qsizetype ScoreWidth = 10, ScoreReadWidth = 5;
constexpr qsizetype MinLineLength = NameWidth;
// The longest line whose every character lands in a cell.
constexpr qsizetype LongestWholeLine = NameWidth + ScoreWidth + MaxTimeLength;

// How many UTF-16 units the first `limit` characters of text take, and how
// many characters those are (fewer when the text is shorter).
struct Span
{
    qsizetype units = 0;
    qsizetype characters = 0;
};

Span firstCharacters(QStringView text, qsizetype limit)
{
    Span span;
    while (span.units < text.size() && span.characters < limit) {
        const bool pair = text[span.units].isHighSurrogate() && span.units + 1 < text.size()
                          && text[span.units + 1].isLowSurrogate();
        span.units += pair ? 2 : 1;
        ++span.characters;
    }
    return span;
}

// The first `limit` characters of text, or all of it when shorter.
QStringView leading(QStringView text, qsizetype limit)
{
    return text.first(firstCharacters(text, limit).units);
}

bool allSpaces(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; });
}

// The score field as the board shows it: positions 11-15, padding included,
// when 16-20 hold only spaces, as in every file the game writes; otherwise
// the whole field without its padding, so that a score another tool wrote
// right-aligned or longer than five digits keeps its value.
QStringView scoreText(QStringView field)
{
    const QStringView firstPart = leading(field, ScoreReadWidth);
    if (allSpaces(field.sliced(firstPart.size())))
        return firstPart;
    return field.trimmed();
}

// Stores the fields of one line in a row; false when the line is too short
// to be a row, which ends the reading.
bool storeLine(ScoreTable &scoretable, int row, QStringView line)
{
    const Span name = firstCharacters(line, NameWidth);
    if (name.characters < MinLineLength)
        return false;
    const QStringView afterName = line.sliced(name.units);
    const QStringView scoreField = leading(afterName, ScoreWidth);
    const QStringView score = scoreText(scoreField);
    const QStringView time = leading(afterName.sliced(scoreField.size()), MaxTimeLength);

    scoretable.cell(row, ScoreTable::NameColumn) = ScoreCell::fromText(line.first(name.units).toString());
    scoretable.cell(row, ScoreTable::ScoreColumn) = ScoreCell::fromText(score.toString());
    scoretable.cell(row, ScoreTable::TimeColumn) = ScoreCell::fromText(time.toString());
    return true;
}

// The text cut to `width` characters and padded with spaces to exactly that
// many, so the next column starts where it should.
QByteArray fixedWidthField(const QString &text, qsizetype width)
{
    const Span kept = firstCharacters(text, width);
    QByteArray field = encodeBig5(QStringView(text).first(kept.units));
    field.append(width - kept.characters, ' ');
    return field;
}

QByteArray timeField(const QString &text)
{
    return encodeBig5(leading(text, MaxTimeLength));
}

} // namespace

void readScoreLines(ScoreTable &scoretable, QByteArrayView bytes, QString *lastLine)
{
    qsizetype pos = 0;
    for (int row = 0; row < ScoreTable::RowCount && pos < bytes.size(); ++row) {
        // A line ends at CR LF, a lone CR or a lone LF. CR and LF never occur
        // inside a Big5 character, so the bytes can be split before decoding.
        qsizetype end = pos;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        const QByteArrayView lineBytes = bytes.sliced(pos, end - pos);
        const QString line = decodeBig5Line(lineBytes);
        pos = end;
        if (pos < bytes.size())
            pos += (bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n') ? 2 : 1;

        if (lastLine)
            *lastLine = line;
        if (!storeLine(scoretable, row, line))
            return;
        // A line cut to fit the cells is not kept: written back whole it
        // would say more than the row holds.
        if (firstCharacters(line, LongestWholeLine + 1).characters <= LongestWholeLine)
            scoretable.rememberReadLine(row, lineBytes.toByteArray());
    }
}

QByteArray scoreFileBytes(const ScoreTable &scoretable)
{
    QByteArray bytes;
    for (int row = 0; row < ScoreTable::Places; ++row) {
        if (const std::optional<QByteArray> unchanged = scoretable.unchangedReadLine(row)) {
            bytes += *unchanged + "\r\n";
            continue;
        }
        bytes += fixedWidthField(scoretable.cell(row, ScoreTable::NameColumn).toText(), NameWidth);
        bytes += fixedWidthField(scoretable.cell(row, ScoreTable::ScoreColumn).toText(), ScoreWidth);
        bytes += timeField(scoretable.cell(row, ScoreTable::TimeColumn).toText());
        bytes += "\r\n";
    }
    return bytes;
}

bool LoadScoreFile(ScoreTable &scoretable, const QString &path, QString *lastLine)
{
    if (!big5Available())
        return false;
    // Only a regular file (or a link to one) is read: opening a named pipe
    // would block the game until some other program wrote to it.
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.read(MaxScoreFileBytes);
    if (file.error() != QFileDevice::NoError)
        return false;
    readScoreLines(scoretable, bytes, lastLine);
    return true;
}

bool SaveScoreFile(const ScoreTable &scoretable, const QString &path)
{
    if (!big5Available())
        return false;
    // The save replaces the file (through a link, its target): only ever a
    // regular file. A link to /dev/null, a pipe or a device keeps its place.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile())
        return false;
    QSaveFile file(path);
    // Unbuffered, so that a failed write is seen here: with Qt's buffer the
    // bytes only reach the disk inside commit(), whose flush error on a full
    // disk goes unnoticed and puts an empty file in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray bytes = scoreFileBytes(scoretable);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
