// One card slot of the board: a sunken picture box that reports clicks.
#pragma once

#include "cards.h"

#include <QFrame>
#include <QPixmap>

struct PictureSets;

class CardSlot : public QFrame
{
    Q_OBJECT
public:
    static constexpr int Size = 69;
    static constexpr int Border = 2;

    // The slot draws its pictures from `pictures`, which must outlive it.
    CardSlot(int slot, PictureSets &pictures, QWidget *parent);

    void setPicture(CardPicture picture);
    CardPicture cardPicture() const { return picture_; }
    // The 65 × 65 picture the slot shows.
    const QPixmap &picture() const;
    // The pixmap the slot shows: its picture made for the device size of its
    // picture area at the window's current device pixel ratio (at ratio 1,
    // the 65 × 65 picture itself).
    const QPixmap &shownPixmap() const { return shown_; }
    // The keyboard cursor: the border drawn in the highlight colour, the
    // picture untouched.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    int slot() const { return slot_; }

signals:
    void clicked(int slot);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void makeShownPixmap(const QSize &deviceSize, qreal ratio);

    int slot_;
    PictureSets &pictures_;
    CardPicture picture_;
    QPixmap shown_;
    bool pressed_ = false;
    bool highlighted_ = false;
};
