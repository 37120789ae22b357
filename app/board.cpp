// The 40 card slots as one widget: mouse clicks, the keyboard cursor and what a screen reader hears.
#include "board.h"

#include "boardaccessible.h"
#include "cardslot.h"
#include "spokentext.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>

Board::Board(PictureSets &pictures, QWidget *parent) : QWidget(parent), pictures_(pictures)
{
    // Before anything asks for the board's accessible interface.
    installBoardAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("牌桌"));
    resize((ColumnCount - 1) * Pitch + CardSlot::Size, (RowCount - 1) * Pitch + CardSlot::Size);
    for (int s = 0; s < SlotCount; ++s) {
        slots_[s] = new CardSlot(s, pictures, this);
        slots_[s]->move(Pitch * (s % ColumnCount), Pitch * (s / ColumnCount));
        connect(slots_[s], &CardSlot::clicked, this, [this](int slot) {
            // A mouse player never sees the cursor, which follows the click.
            useKeyboard(false);
            moveCursor(slot);
            emit slotClicked(slot);
        });
    }
}

void Board::showPicture(int s, CardPicture picture, bool announce)
{
    slots_[s]->setPicture(picture);
    if (announce) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        event.setChild(s);
        QAccessible::updateAccessibility(&event);
    }
}

QString Board::pictureName(int s) const
{
    return ::pictureName(slots_[s]->cardPicture());
}

bool Board::isCursorShown() const
{
    return slots_[current_]->isHighlighted();
}

void Board::announce(const QString &news)
{
    newsSlot_ = current_;
    setAccessibleDescription(news); // tells readers of the board itself
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    event.setChild(current_);
    QAccessible::updateAccessibility(&event);
}

void Board::press(int s)
{
    moveCursor(s);
    emit slotClicked(s);
}

int Board::cursorTarget(int s, const QKeyEvent &event)
{
    const int row = s / ColumnCount, column = s % ColumnCount;
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier) {
        switch (event.key()) {
        case Qt::Key_Home: return 0;
        case Qt::Key_End: return SlotCount - 1;
        default: return -1;
        }
    }
    if (modifiers != Qt::NoModifier)
        return -1;
    switch (event.key()) {
    case Qt::Key_Left: return column > 0 ? s - 1 : s;
    case Qt::Key_Right: return column < ColumnCount - 1 ? s + 1 : s;
    case Qt::Key_Up: return row > 0 ? s - ColumnCount : s;
    case Qt::Key_Down: return row < RowCount - 1 ? s + ColumnCount : s;
    case Qt::Key_Home: return row * ColumnCount;
    case Qt::Key_End: return row * ColumnCount + ColumnCount - 1;
    default: return -1;
    }
}

void Board::keyPressEvent(QKeyEvent *event)
{
    const int target = cursorTarget(current_, *event);
    if (target >= 0) {
        useKeyboard(true);
        moveCursor(target);
        return;
    }
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (plain ? event->key() : 0) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        useKeyboard(true);
        emit slotClicked(current_);
        return;
    default:
        QWidget::keyPressEvent(event); // left to the window: shortcuts, Tab
    }
}

void Board::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Arriving by Tab is keyboard use: the player needs to see where the cursor is.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        keyboardUsed_ = true;
    drawCursor();
    reportFocus();
}

void Board::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    drawCursor();
}

void Board::moveCursor(int s)
{
    if (s == current_)
        return;
    slots_[current_]->setHighlighted(false);
    current_ = s;
    newsSlot_ = -1; // the news stays with the board, not with the new slot
    drawCursor();
    if (hasFocus())
        reportFocus();
}

void Board::useKeyboard(bool used)
{
    keyboardUsed_ = used;
    drawCursor();
}

void Board::drawCursor()
{
    slots_[current_]->setHighlighted(keyboardUsed_ && hasFocus());
}

void Board::reportFocus()
{
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(current_);
    QAccessible::updateAccessibility(&event);
}
