// The board of one deal, its phase, and what clicks, preview steps and clock ticks do to it.
#include "cardgame.h"

#include "scoring.h"

#include <algorithm>

CardGame::CardGame(Listener listener) : listener_(std::move(listener)) {}

void CardGame::nextBack()
{
    // 7 wraps to 0, so the eight backs take turns.
    backindex_ = backindex_ == BackCount - 1 ? 0 : backindex_ + 1;
}

void CardGame::deal(RandomSource &random)
{
    // Only the counters are reset. Entries of the open and cleared arrays past their counts stay
    // from the last deal, and every reader ignores them.
    phase_ = Phase::Preview;
    score_ = 0;
    clearedcount_ = 0;
    opencount_ = 0;
    dealindex_ = 0;
    // Each draw reseeds the source. assignFaces needs both the slot order and the face pick.
    shuffleSlots(deal_, random);
    drawFaces(deal_, random);
    slotFaces_ = assignFaces(deal_);
    for (int s = 0; s < SlotCount; ++s)
        showBack(s);
}

bool CardGame::isCleared(int slot) const
{
    // Only the first clearedcount_ entries belong to this deal.
    const auto end = clearedslots_.begin() + clearedcount_;
    return std::find(clearedslots_.begin(), end, slot) != end;
}

void CardGame::Card_Click(qint16 s, int timeOfDay)
{
    if (isCleared(s))
        return;
    if (opencount_ == 1 && openslot_[0] == s)
        return;
    // Two cards face up from the last turn stay shown until this click. Clicking one of them again
    // changes nothing. Clicking any other card first resolves the two: a pair is cleared (it was
    // already counted), other cards turn back. The clicked card then becomes the single open card.
    showFace(s);
    if (opencount_ == 2) {
        if (s == openslot_[0] || s == openslot_[1])
            return;
        if (openface_[1] == openface_[0]) {
            showCleared(openslot_[0]);
            showCleared(openslot_[1]);
        } else {
            showBack(openslot_[0]);
            showBack(openslot_[1]);
        }
        openface_[0] = slotFaces_[s];
        openslot_[0] = s;
        opencount_ = 1;
        return;
    }
    openface_[opencount_] = slotFaces_[s];
    openslot_[opencount_] = s;
    // The second card matches the first, so the pair is scored now. It stays face up until the
    // next click, unless it is the last pair.
    if (opencount_ == 1 && openface_[1] == openface_[0])
        pairFound(timeOfDay);
    ++opencount_;
}

void CardGame::pairFound(int timeOfDay)
{
    clearedcount_ += 2;
    clearedslots_[clearedcount_ - 2] = openslot_[0];
    clearedslots_[clearedcount_ - 1] = openslot_[1];
    elapsedsecs_ = secondsBetween(starttime_, timeOfDay);
    score_ = addToScore(score_, pairPoints(elapsedsecs_));
    if (listener_.pairFound)
        listener_.pairFound(openface_[0]);
    if (clearedcount_ == SlotCount) {
        phase_ = Phase::Finished;
        // After the last pair no click will come to clear the two slots, so they are cleared here.
        showCleared(openslot_[0]);
        showCleared(openslot_[1]);
        if (listener_.boardCleared)
            listener_.boardCleared();
    }
}

void CardGame::reveal()
{
    // Slots are turned in the deal's shuffled order, through slotAt.
    for (int i = 0; i < SlotCount; ++i)
        showFace(deal_.slotAt(i));
}

void CardGame::showPreviewFace()
{
    // The preview uses dealindex itself as the slot, so it walks slots 0..39 in board order.
    showFace(dealindex_);
}

bool CardGame::finishPreviewStep()
{
    showBack(dealindex_);
    ++dealindex_;
    if (dealindex_ < SlotCount)
        return false;
    phase_ = Phase::Playing;
    return true;
}

QString CardGame::clockTick(int timeOfDay) const
{
    return clockText(secondsBetween(starttime_, timeOfDay));
}

void CardGame::show(int slot, CardPicture picture)
{
    card_[slot] = picture;
    if (listener_.slotChanged)
        listener_.slotChanged(slot, picture);
}
