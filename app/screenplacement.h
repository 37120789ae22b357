// Places a top-level window in the middle of its screen's free area.
#pragma once

class QWidget;

// Centres the window on the available geometry of its screen. Done by the
// program itself: without a window manager, windows would open at (0, 0).
void centreOnScreen(QWidget &window);
