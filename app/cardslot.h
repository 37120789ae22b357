// One card slot of the board: a sunken picture box that reports clicks.
#pragma once

#include <QFrame>
#include <QPixmap>

class CardSlot : public QFrame
{
    Q_OBJECT
public:
    static constexpr int Size = 69;
    static constexpr int Border = 2;

    CardSlot(int slot, QWidget *parent);

    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return picture_; }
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
    int slot_;
    QPixmap picture_;
    bool pressed_ = false;
    bool highlighted_ = false;
};
