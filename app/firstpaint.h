// Runs a piece of work once a widget has painted for the first time.
#pragma once

#include <functional>

class QWidget;

// After a window's first paint, the time the display server is given to show it before the work
// that waited for it takes the processor: 10 ms off the start-up on two cores (bench/README.md,
// "Where the start-up time goes", step 4).
constexpr int FirstPaintSettleMs = 30;

// Calls `work` FirstPaintSettleMs after `widget`'s first paint, once. Nothing runs if the widget
// goes first.
void afterFirstPaint(QWidget *widget, std::function<void()> work);
