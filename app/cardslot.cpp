// One card slot of the board: a sunken picture box that reports clicks.
#include "cardslot.h"

#include "picturesets.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <qdrawutil.h>

namespace {

// The device pixels a logical rectangle covers when painted: those whose
// centres lie inside it, so each edge is rounded on its own. At 1.25 a 65-pixel
// area covers 81 or 82 device pixels depending on where it lies.
QSize deviceSizeOf(const QRectF &logical, const QTransform &toDevice)
{
    const QRectF device = toDevice.mapRect(logical);
    return {qRound(device.right()) - qRound(device.left()), qRound(device.bottom()) - qRound(device.top())};
}

} // namespace

CardSlot::CardSlot(int slot, PictureSets &pictures, QWidget *parent)
    : QFrame(parent), slot_(slot), pictures_(pictures)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(Border);
    // The control-face colour shows only through transparent picture pixels.
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setFixedSize(Size, Size);
}

void CardSlot::setPicture(CardPicture picture)
{
    if (picture == picture_ && !shown_.isNull())
        return;
    picture_ = picture;
    // Made now, so that the paint only draws it: the window's own backing
    // store starts at the window's corner.
    const qreal ratio = devicePixelRatioF();
    const QRectF area(mapTo(window(), contentsRect().topLeft()), contentsRect().size());
    makeShownPixmap(deviceSizeOf(area, QTransform::fromScale(ratio, ratio)), ratio);
    update(contentsRect());
}

void CardSlot::setHighlighted(bool highlighted)
{
    if (highlighted == highlighted_)
        return;
    highlighted_ = highlighted;
    update();
}

void CardSlot::makeShownPixmap(const QSize &deviceSize, qreal ratio)
{
    shown_ = pictures_.forDevice(picture_, deviceSize, ratio);
}

const QPixmap &CardSlot::picture() const
{
    return pictures_.picture(picture_);
}

void CardSlot::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    if (highlighted_) {
        // The same sunken border, in shades of the highlight colour.
        qDrawShadePanel(&painter, rect(), QPalette(palette().color(QPalette::Highlight)), true, Border);
    }
    // The window may have moved to a screen of another ratio since the last
    // paint (Qt tells no widget of it): the picture follows the device painted
    // on, which is also the one a grab or render paints into.
    const qreal ratio = painter.paintEngine()->paintDevice()->devicePixelRatioF();
    const QSize deviceSize = deviceSizeOf(contentsRect(), painter.deviceTransform());
    if (shown_.isNull() || shown_.devicePixelRatioF() != ratio || shown_.size() != deviceSize)
        makeShownPixmap(deviceSize, ratio);
    // Drawn at its own device size and ratio, Qt copies it pixel for pixel.
    painter.drawPixmap(contentsRect().topLeft(), shown_);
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
