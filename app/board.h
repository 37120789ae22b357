// The 40 card slots as one widget: mouse clicks, the keyboard cursor and what a screen reader hears.
#pragma once

#include "cards.h"
#include "readernews.h"

#include <QString>
#include <QWidget>

#include <array>

class CardSlot;
struct PictureSets;

// Reports a turn of a slot, by mouse, by key or by a screen reader's action,
// as one signal. Holds the keyboard cursor: arrows move it by row and column,
// Home and End to the ends of its row, Ctrl+Home and Ctrl+End to the first
// and last slot; Space and Enter turn the slot under it. The cursor is drawn
// only while the board has the focus and the keyboard has been used on it.
class Board : public QWidget
{
    Q_OBJECT
public:
    // Slots lie 70 pixels apart: 69 pixels each and a 1-pixel gap.
    static constexpr int Pitch = 70;

    // The slots draw their pictures from `pictures`, which must outlive the board.
    Board(PictureSets &pictures, QWidget *parent);

    CardSlot *slotWidget(int s) const { return slots_[s]; }
    const PictureSets &pictures() const { return pictures_; }

    // Shows a picture in slot s. An announced change tells a screen reader
    // that the slot's name changed, so that it speaks the card just turned.
    void showPicture(int s, CardPicture picture, bool announce);

    // What the picture of slot s shows, in words ("背面", a face's name, "已配對").
    QString pictureName(int s) const;

    // The slot under the keyboard cursor, and whether the cursor is drawn.
    int currentSlot() const { return current_; }
    bool isCursorShown() const;
    // Back to slot 0, as at program start (every new deal).
    void resetCursor() { moveCursor(0); }

    // News for a screen reader: the board's description, and for as long as
    // the cursor stays put, the description of the slot under it (readers
    // speak changes of the object that has the focus). Where readers do not
    // hear such changes, and where a window opens at once (`windowFollows`:
    // the end of a game), the news is also a line of its own (see ReaderNews);
    // the slot then does not carry it, or a reader late in presenting the slot
    // would say it a second time.
    void announce(const QString &news, bool windowFollows = false);
    const QString &news() const { return news_; }
    QString slotNews(int s) const { return ReaderNews::ChangesHeard && s == newsSlot_ ? news_ : QString(); }

    // A screen reader's press on slot s: the cursor goes there and the slot turns.
    void press(int s);

signals:
    // Slot s was clicked, or turned from the keyboard or a screen reader.
    void slotClicked(int s);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Where a navigation key takes the cursor from slot s; -1 for other keys.
    static int cursorTarget(int s, const QKeyEvent &event);
    void moveCursor(int s);
    void useKeyboard(bool used);
    void drawCursor();
    void reportFocus();

    PictureSets &pictures_;
    std::array<CardSlot *, SlotCount> slots_{};
    int current_ = 0;
    bool keyboardUsed_ = false;
    int newsSlot_ = -1;
    QString news_;
    // The reader's focus is on the board itself, not on a cell: Qt reports
    // the board's own focus after the cell's, and the cursor has not moved since.
    bool readerOnBoard_ = false;
    bool focusMovedByPress_ = false;
    ReaderNews readerNews_{this};
};
