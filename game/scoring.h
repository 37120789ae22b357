// Time and points: pair points, the 16-bit score, elapsed time and its display.
#pragma once

#include <QString>
#include <QtGlobal>

constexpr int SecondsPerDay = 24 * 60 * 60;

// Whole seconds from start to now, two times of day; a game that runs across
// midnight still counts the time really elapsed.
qint32 secondsBetween(int starttime, int nowtime);

// Points for a pair found elapsedsecs after the clock started.
int pairPoints(qint32 elapsedsecs);

// The score after adding points; held at 32767 instead of wrapping negative.
qint16 addToScore(qint16 score, int points);

// "h:m:s" without leading zeros: 65 s -> "0:1:5".
QString clockText(qint32 seconds);
