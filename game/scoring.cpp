// Time and points: pair points, the 16-bit score, elapsed time and its display.
#include "scoring.h"

#include <algorithm>
#include <cmath>
#include <limits>

// % keeps the dividend's sign, so a clock past midnight gives a negative remainder that adding a
// day corrects: start 86390, now 10 gives 20.
qint32 secondsBetween(int starttime, int nowtime)
{
    const int difference = (nowtime - starttime) % SecondsPerDay;
    return difference < 0 ? difference + SecondsPerDay : difference;
}

int pairPoints(qint32 elapsedsecs)
{
    // 0 s gives 10000 + 250 = 10250 points; 99 s gives 100 + 250 = 350.
    return static_cast<int>(std::floor(10000.0 / (static_cast<double>(elapsedsecs) + 1.0))) + 250;
}

qint16 addToScore(qint16 score, int points)
{
    const int sum = int(score) + points;
    return static_cast<qint16>(std::min(sum, int(std::numeric_limits<qint16>::max())));
}

QString clockText(qint32 seconds)
{
    return QStringLiteral("%1:%2:%3").arg(seconds / 3600).arg(seconds / 60 % 60).arg(seconds % 60);
}
