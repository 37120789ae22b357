// Places a top-level window in the middle of its screen's free area.
#include "screenplacement.h"

#include <QScreen>
#include <QStyle>
#include <QWidget>

void centreOnScreen(QWidget &window)
{
    const QScreen *screen = window.screen();
    if (!screen)
        return;
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                           screen->availableGeometry()));
}
