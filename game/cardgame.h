// The board of one deal, its phase, and what clicks, preview steps and clock ticks do to it.
#pragma once

#include "deal.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>

class CardGame
{
public:
    // Where a deal stands. A deal opens with the preview; the last preview step starts play;
    // the twentieth pair found finishes it. The play session runs its timers from this.
    enum class Phase { Preview, Playing, Finished };

    // What changed, told as it happens and in order.
    struct Listener
    {
        std::function<void(int slot, CardPicture picture)> slotChanged;
        // A pair of `face` was found; score() holds the new score.
        std::function<void(qint16 face)> pairFound;
        // The twentieth pair has been found and its slots cleared.
        std::function<void()> boardCleared;
    };

    explicit CardGame(Listener listener);

    // Play again: the next of the eight card backs, 7 wrapping to 0.
    void nextBack();

    // The board steps of a deal: counters to 0, slot shuffle, face draw,
    // faces into the holders, every slot face down under the current back.
    void deal(RandomSource &random);

    // A click on slot s; timeOfDay in whole seconds. Whoever delivers clicks asks takesClicks()
    // first: a click during the preview is ignored.
    void Card_Click(qint16 s, int timeOfDay);
    Phase phase() const { return phase_; }
    bool takesClicks() const { return phase_ == Phase::Playing; }

    // Every slot shows its face, in deal order (end of a game).
    void reveal();

    // One preview step is split around its wait: the slot at dealindex turns
    // face up; after the wait the slot at dealindex (which a new deal may have
    // reset) turns face down and the preview moves on. Returns true when the
    // preview has passed slot 39: play starts.
    void showPreviewFace();
    bool finishPreviewStep();

    // The clock starts at timeOfDay; a tick gives the text of the time display.
    void startClock(int timeOfDay) { starttime_ = timeOfDay; }
    QString clockTick(int timeOfDay) const;

    const CardPicture &card(int slot) const { return card_[slot]; }
    qint16 faceOf(int slot) const { return slotFaces_[slot]; }
    int backindex() const { return backindex_; }
    int dealindex() const { return dealindex_; }
    int opencount() const { return opencount_; }
    qint16 openslot(int i) const { return openslot_[i]; }
    qint16 clearedcount() const { return clearedcount_; }
    qint16 clearedslot(int i) const { return clearedslots_[i]; }
    bool isCleared(int slot) const;
    qint16 score() const { return score_; }
    qint32 elapsedsecs() const { return elapsedsecs_; }
    int starttime() const { return starttime_; }

private:
    void show(int slot, CardPicture picture);
    void showFace(int slot) { show(slot, CardPicture::face(slotFaces_[slot])); }
    void showBack(int slot) { show(slot, CardPicture::back(backindex_)); }
    void showCleared(int slot) { show(slot, CardPicture::cleared()); }
    void pairFound(int timeOfDay);

    Listener listener_;
    Deal deal_;
    std::array<qint16, SlotCount> slotFaces_{};
    std::array<CardPicture, SlotCount> card_{};

    Phase phase_ = Phase::Preview;
    int backindex_ = 0;
    int dealindex_ = 0;

    // The face-up cards of the current turn: at most two.
    int opencount_ = 0;
    std::array<qint16, 2> openslot_{};
    std::array<qint16, 2> openface_{};
    qint16 clearedcount_ = 0;
    std::array<qint16, SlotCount> clearedslots_{};
    qint16 score_ = 0;
    qint32 elapsedsecs_ = 0;

    int starttime_ = 0;
};
