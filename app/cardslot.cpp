// One card slot of the board: a sunken picture box that reports clicks.
#include "cardslot.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

CardSlot::CardSlot(int slot, QWidget *parent) : QFrame(parent), slot_(slot)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(Border);
    // The control-face colour shows only through transparent picture pixels.
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setFixedSize(Size, Size);
}

void CardSlot::setPicture(const QPixmap &picture)
{
    if (picture.cacheKey() == picture_.cacheKey())
        return;
    picture_ = picture;
    update(contentsRect());
}

void CardSlot::setHighlighted(bool highlighted)
{
    if (highlighted == highlighted_)
        return;
    highlighted_ = highlighted;
    update();
}

void CardSlot::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    if (highlighted_) {
        // The same sunken border, in shades of the highlight colour.
        qDrawShadePanel(&painter, rect(), QPalette(palette().color(QPalette::Highlight)), true, Border);
    }
    painter.setClipRect(contentsRect());
    painter.drawPixmap(contentsRect().topLeft(), picture_);
}

void CardSlot::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void CardSlot::mouseReleaseEvent(QMouseEvent *event)
{
    // A click is a left press and release on the same slot.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked(slot_);
}
