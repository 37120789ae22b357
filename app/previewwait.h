// The preview's wait (Timings::PreviewWaitMs), during which the game's other handlers run.
#pragma once

#include <functional>

// Dispatches pending events until the wait has passed on a monotonic clock (so
// a wait that starts just before midnight ends too), or until stop() is true
// because the program is ending.
void waitDispatching(const std::function<bool()> &stop);
