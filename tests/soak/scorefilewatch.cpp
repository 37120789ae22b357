// The score file seen from outside: it changes only by a save, and a save leaves ten good lines that hold the table.
#include "scorefilewatch.h"

#include "big5text.h"
#include "scorefile.h"
#include "scoretable.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

// The bytes found at construction, or no value, are the baseline that check compares against until
// a save runs.
ScoreFileWatch::ScoreFileWatch(QString path) : path_(std::move(path)), known_(read(path_)) {}

QString ScoreFileWatch::placeKind(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("missing");
    if (info.isDir())
        return QStringLiteral("directory");
    // Something that exists but is neither a directory nor a regular file, such as a pipe, a
    // device or a socket.
    return info.isFile() ? QStringLiteral("file") : QStringLiteral("special");
}

std::optional<QByteArray> ScoreFileWatch::read(const QString &path)
{
    // Only a regular file: a pipe would block, a device might never end.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QList<QByteArray> ScoreFileWatch::linesOf(const QByteArray &bytes)
{
    QByteArray unified = bytes;
    // CR LF is replaced first so that it becomes one break, not two: "a\r\nb\rc" gives a, b, c.
    // Bytes that end in a line end leave a last, empty element.
    unified.replace("\r\n", "\n").replace('\r', '\n');
    return unified.split('\n');
}

QString ScoreFileWatch::brokenLines(const QByteArray &bytes, const QList<QByteArray> &kept)
{
    // Only the final CR LF is cut off. Splitting on LF then leaves every line but the last still
    // ending in CR, which the loop checks.
    if (!bytes.endsWith("\r\n"))
        return QStringLiteral("the saved file does not end with CR LF");
    const QList<QByteArray> lines = bytes.first(bytes.size() - 2).split('\n');
    // One line per place of the table, with no empty trailing line allowed.
    if (lines.size() != ScoreTable::Places)
        return QStringLiteral("the saved file holds %1 lines").arg(lines.size());
    for (int row = 0; row < lines.size(); ++row) {
        QByteArray line = lines[row];
        if (row + 1 < lines.size() && !line.endsWith('\r'))
            return QStringLiteral("line %1 of the saved file ends without CR").arg(row + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.contains('\r'))
            return QStringLiteral("line %1 of the saved file holds a CR").arg(row + 1);
        // A line the game read and left unchanged is written back as it came, so it is exempt from
        // the Big5 and length rules.
        if (kept.contains(line))
            continue;
        const QString text = decodeBig5Line(line);
        if (text.contains(QChar::ReplacementCharacter))
            return QStringLiteral("line %1 of the saved file is not clean Big5").arg(row + 1);
        // toUcs4 counts code points, so a character stored as a surrogate pair counts once toward
        // the 20.
        if (text.toUcs4().size() < 20)
            return QStringLiteral("line %1 of the saved file is %2 characters long").arg(row + 1).arg(text.toUcs4().size());
    }
    return {};
}

QString ScoreFileWatch::brokenSave(const QByteArray &bytes, const ScoreTable &table)
{
    QList<QByteArray> kept;
    for (int row = 0; row < ScoreTable::Places; ++row) {
        // Only rows still holding the text read from disk come back with a value, and only those
        // lines are exempt.
        if (const std::optional<QByteArray> line = table.unchangedReadLine(row))
            kept << *line;
    }
    if (const QString broken = brokenLines(bytes, kept); !broken.isEmpty())
        return broken;

    // Read back through the game's own reader, the numbers are the table's.
    QTemporaryFile copy;
    // LoadScoreFile reads from a path, so the bytes go into a temporary file first. Every byte
    // must be written and flushed before that file is read.
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
        return QStringLiteral("the saved file could not be copied for reading back");
    ScoreTable readBack;
    if (!LoadScoreFile(readBack, copy.fileName()))
        return QStringLiteral("the saved file does not read back");
    // Only the score and time columns are compared, as numbers, so the check follows what the
    // reader makes of the saved text.
    for (int row = 0; row < ScoreTable::Places; ++row) {
        for (int column : {int(ScoreTable::ScoreColumn), int(ScoreTable::TimeColumn)}) {
            const qint64 saved = readBack.cell(row, column).toNumber();
            const qint64 held = table.cell(row, column).toNumber();
            if (saved != held)
                return QStringLiteral("row %1 column %2 reads back as %3, the table holds %4")
                    .arg(row).arg(column).arg(saved).arg(held);
        }
    }
    return {};
}

QString ScoreFileWatch::check(const ScoreTable &table, bool saved)
{
    const std::optional<QByteArray> now = read(path_);
    // Without a save the file must be exactly as before. A missing or unreadable file must stay
    // that way, since two empty optionals compare equal.
    if (!saved) {
        if (now != known_)
            return QStringLiteral("the score file changed without a ranked game");
        return {};
    }
    // The new contents become the baseline for later checks, even when a rule below fails.
    known_ = now;
    if (!now)
        return QStringLiteral("no score file after a save");
    // The file must match byte for byte what scoreFileBytes makes of the table, before its line
    // format and read-back are checked.
    if (*now != scoreFileBytes(table))
        return QStringLiteral("the score file does not hold the table just saved");
    return brokenSave(*now, table);
}
