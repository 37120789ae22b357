// Places a top-level window in the middle of its screen's free area.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

// Centres the window on the available geometry of its screen. Done by the
// program itself: without a window manager, windows would open at (0, 0).
// A window larger than that area is placed so that its frame's top left
// corner, and so its title bar and menu, stay on it (see overflowPlace()).
void centreOnScreen(QWidget &window);

// Where the frame of a window of `size` goes when it does not fit in
// `available`: centred on each side it fits, against the top or left edge on
// each side it does not. Nothing when it fits: it is centred as it is.
std::optional<QPoint> overflowPlace(QSize size, const QRect &available);
