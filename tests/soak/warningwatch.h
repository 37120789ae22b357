// Catches the warnings Qt and the game print while the soak runs: a healthy game prints none.
#pragma once

#include <QString>

// While it lives, Qt's warnings are also kept here, apart from the offscreen
// platform's notes on what it cannot do (raise a window, and the like),
// which say nothing about the game.
class WarningWatch
{
public:
    WarningWatch();
    ~WarningWatch();
    WarningWatch(const WarningWatch &) = delete;
    WarningWatch &operator=(const WarningWatch &) = delete;

    // The first warning since the last call, or an empty text.
    QString take();
};
