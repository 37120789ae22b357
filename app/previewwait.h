// The preview's 0.2 s wait, during which the game's other handlers run.
#pragma once

#include <functional>

// Dispatches pending events until 0.2 s have passed on a monotonic clock (so
// a wait that starts just before midnight ends too), or until stop() is true
// because the program is ending.
void waitDispatching(const std::function<bool()> &stop);
