// The 40 card slots as one widget: mouse clicks, the keyboard cursor and what a screen reader hears.
#include "board.h"

#include "boardaccessible.h"
#include "cardslot.h"
#include "spokentext.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>

#include <utility>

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
        // The card the player turned is heard at once. Readers that hear name
        // changes hear them only from the object they are on.
        QAccessibleInterface *cell = event.accessibleInterface();
        if (s == current_ && cell && !focusMovedByPress_ && (!ReaderNews::ChangesHeard || readerOnBoard_))
            readerNews_.say(cell->text(QAccessible::Name), cell);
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

void Board::announce(const QString &news, bool windowFollows)
{
    // A line said as a window opens is not the slot's news as well: a reader late in presenting
    // the slot would say it a second time.
    newsSlot_ = ReaderNews::ChangesHeard && windowFollows ? -1 : current_;
    news_ = news;
    QAccessibleInterface *board = QAccessible::queryAccessibleInterface(this);
    QAccessibleInterface *cell = board ? board->child(current_) : nullptr;
    // Orca handles a new window's events before the board's changes sent with
    // them, and is no longer on the board when it gets to them: the line alone
    // is heard. Elsewhere in the window (a button, the menu) the changes are
    // not heard either.
    if (!ReaderNews::ChangesHeard || windowFollows || !hasFocus())
        readerNews_.say(news, cell);
    if (ReaderNews::ChangesHeard && windowFollows)
        return;
    QAccessibleEvent boardEvent(this, QAccessible::DescriptionChanged); // readers of the board itself
    QAccessible::updateAccessibility(&boardEvent);
    if (ReaderNews::ChangesHeard) {
        QAccessibleEvent cellEvent(this, QAccessible::DescriptionChanged);
        cellEvent.setChild(current_);
        QAccessible::updateAccessibility(&cellEvent);
    }
}

void Board::press(int s)
{
    // A press elsewhere moves the reader's focus to the card too: presenting it, a reader names
    // the card as it is by then, turned, and needs no line of its own.
    focusMovedByPress_ = s != current_ && hasFocus();
    moveCursor(s);
    emit slotClicked(s);
    focusMovedByPress_ = false;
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
    readerOnBoard_ = true; // Qt reports the board's own focus next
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
    const int newsSlot = std::exchange(newsSlot_, -1); // the news stays with the board, not with the new slot
    if (ReaderNews::ChangesHeard && newsSlot >= 0) {
        // Readers that keep what a change told them forget the slot's news.
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        event.setChild(newsSlot);
        QAccessible::updateAccessibility(&event);
    }
    current_ = s;
    drawCursor();
    if (hasFocus()) {
        reportFocus();
        readerOnBoard_ = false;
    }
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
