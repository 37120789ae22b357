// Places a top-level window in the middle of its screen's free area.
#include "screenplacement.h"

#include <QScreen>
#include <QStyle>
#include <QWidget>

std::optional<QPoint> overflowPlace(QSize size, const QRect &available)
{
    if (size.width() <= available.width() && size.height() <= available.height())
        return std::nullopt;
    const QRect centred = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available);
    return QPoint(std::max(centred.left(), available.left()), std::max(centred.top(), available.top()));
}

void centreOnScreen(QWidget &window)
{
    const QScreen *screen = window.screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    if (const std::optional<QPoint> corner = overflowPlace(window.size(), available)) {
        window.move(*corner); // a window's move() places its frame
        return;
    }
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(), available));
}
