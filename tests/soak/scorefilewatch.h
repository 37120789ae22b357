// The score file seen from outside: it changes only by a save, and a save leaves ten good lines that hold the table.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class ScoreTable;

class ScoreFileWatch
{
public:
    // Remembers what the file holds now.
    explicit ScoreFileWatch(QString path);

    // After an event; `saved` tells whether a ranked game's save ran in it.
    // The first broken rule, or an empty text.
    QString check(const ScoreTable &table, bool saved);

    // What lies at a path, links followed: "missing", "directory", "special"
    // (a pipe, a device, a socket) or "file".
    static QString placeKind(const QString &path);
    // The file's bytes, or no value when there is no regular file that can
    // be read.
    static std::optional<QByteArray> read(const QString &path);
    // Why the bytes are not ten lines of a saved score file, or an empty
    // text. A line in `kept` (one the game read and left untouched, which
    // goes back as it came) need not be clean Big5 of 20 characters.
    static QString brokenLines(const QByteArray &bytes, const QList<QByteArray> &kept = {});
    // The lines of a file as the game reads them, without their line ends.
    static QList<QByteArray> linesOf(const QByteArray &bytes);
    // Why the bytes are not a file the game can have written for the table,
    // or an empty text.
    static QString brokenSave(const QByteArray &bytes, const ScoreTable &table);

private:
    QString path_;
    std::optional<QByteArray> known_;
};
