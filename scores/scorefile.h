// The high-score file "cscore.txt": reading and writing it.
#pragma once

#include "scoretable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Fills rows of scoretable from the file, from row 0 on, until a line shorter
// than 10 characters, the end of the file or the eleventh row. Rows not read
// keep their contents. lastLine receives each line read. False when the file
// is missing or unreadable; the table is then unchanged. Callers say why they
// ignore a failure: a player is never bothered when a table cannot be read.
[[nodiscard]] bool LoadScoreFile(ScoreTable &scoretable, const QString &path, QString *lastLine = nullptr);

// Replaces the file with rows 0..9, ten lines ended by CR LF. The new
// contents go to a temporary file that replaces the old one only once
// complete: false means nothing was saved and the old file is intact.
[[nodiscard]] bool SaveScoreFile(const ScoreTable &scoretable, const QString &path);

// The name field's width in characters: the longest name the file stores whole, and so the
// longest the name dialog takes.
constexpr qsizetype NameWidth = 10;

// A time text holds at most this many characters: the reader keeps no more
// of a longer time field and the writer writes no more, so that whatever one
// writes the other reads back whole.
constexpr qsizetype MaxTimeLength = 1000;
// The reader reads no more than this from the file, what eleven of the
// longest lines take (two bytes a character, CR LF): a huge or runaway file
// costs nothing, and reading simply ends where this ends.
constexpr qint64 MaxScoreFileBytes = ScoreTable::RowCount * (2 * (20 + MaxTimeLength) + 2);

// The two halves that work on bytes, used by the functions above.
void readScoreLines(ScoreTable &scoretable, QByteArrayView bytes, QString *lastLine = nullptr);
QByteArray scoreFileBytes(const ScoreTable &scoretable);
