// What a healthy main window looks like at any moment: board pictures, counters, timers and displays.
#pragma once

#include <QString>

class MainWindow;

// Where in the game's flow a check is made: between two events, or inside one
// of the waits during which other handlers run.
enum class Moment { BetweenEvents, InPreviewWait, InCongratulation, InNameDialog };

// The first broken rule found, or an empty text when all hold. Not for a
// window that is exiting.
QString brokenInvariant(MainWindow &window, Moment moment);

// The time display's text for a clock that has run `seconds`, "h:m:s".
QString expectedClockText(int seconds);
