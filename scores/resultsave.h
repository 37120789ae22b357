// Saving a new result without losing what another copy of the game saved meanwhile.
#pragma once

#include "ranking.h"
#include "scorefileplace.h"
#include "scoretable.h"

#include <QString>

struct NewResult
{
    QString name;
    qint16 score = 0;
    qint32 elapsedsecs = 0;
};

struct SavedTable
{
    ScoreTable scoretable; // the fresh table with the result entered
    int rank = NotRanked;  // where the result landed in it
    bool failed = false;   // the file could not be replaced: the old one is intact
};

// How long a save waits for another copy of the game to finish its own.
constexpr int ScoreLockWaitMilliseconds = 3000;

// Takes the lock file beside the place's file, reads the file again over
// tableAtDeal (the table read when the deal began, which stands wherever the
// file cannot be read, so that an unreadable file never wipes rows), enters
// the result there by the ranking rule, replaces the file atomically and lets
// the lock go. A lock whose owner has died is taken over; one still held
// after lockWait is passed by, since losing this result would be worse than
// racing a copy that hangs.
SavedTable saveNewResult(const ScoreFilePlace &place, const ScoreTable &tableAtDeal, const NewResult &result,
                         int lockWaitMilliseconds = ScoreLockWaitMilliseconds);
