// Runs a piece of work once a widget has painted for the first time.
#pragma once

#include <functional>

class QWidget;

// Calls `work` settleMs after `widget`'s first paint, once: the time lets the display server
// show the window before the work takes the processor. Nothing runs if the widget goes first.
void afterFirstPaint(QWidget *widget, int settleMs, std::function<void()> work);
