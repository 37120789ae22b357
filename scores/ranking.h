// Entering a finished game's result into the ten places of the score table.
#pragma once

#include "scoretable.h"

#include <QString>

#include <functional>

// The rank of a result that did not reach the ten places.
constexpr int NotRanked = 99;

// Finds the first of rows 0..9 whose score the result equals or beats (a
// score text that holds no number counts as 0), moves that row and the ones
// below it down one place (the last is dropped), then asks for the name and
// stores name (as typed; "" when cancelled), score and time as the new row.
// Returns the rank 0..9, or NotRanked with the table untouched and no question
// asked. Showing the board and saving the file are left to the caller.
int rankNewResult(ScoreTable &scoretable, qint16 score, qint32 elapsedsecs,
                  const std::function<QString()> &askName);
