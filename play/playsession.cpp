// A deal in play: the rules driven by the preview's steps and the clock's ticks, told as they happen.
#include "playsession.h"

#include "facenames.h"
#include "randomsource.h"
#include "spokentext.h"
#include "timings.h"

#include <QPointer>

PlaySession::PlaySession(PlayServices services, QObject *parent)
    : QObject(parent),
      services_(std::move(services)),
      game_({[this](int slot, CardPicture picture) {
                 emit slotShown(slot, picture, game_.phase() == CardGame::Phase::Playing);
             },
             [this](qint16 face) {
                 emit pairFound(face, game_.score());
                 emit news(pairNews(faceName(face), game_.score()), game_.clearedcount() == SlotCount);
             },
             [this] {
                 emit news(boardClearedNews(game_.score(), game_.elapsedsecs()), true);
                 emit won(game_.score(), game_.elapsedsecs());
             }}),
      // The preview timer stands enabled with no interval until the first deal arms it.
      previewTimer_([this] { previewStep(); }, 0, true),
      clockTimer_([this] { clockTick(); }, 0, false)
{
}

void PlaySession::deal()
{
    game_.deal(*services_.random);
    emit dealt();
    emit news(previewNews(), false);
}

void PlaySession::startPreview()
{
    previewTimer_.setInterval(Timings::PreviewStepMs);
    previewTimer_.setEnabled(true);
}

void PlaySession::playAgain()
{
    game_.nextBack();
    clockTimer_.setEnabled(false);
}

void PlaySession::Card_Click(int s)
{
    if (game_.takesClicks())
        game_.Card_Click(qint16(s), services_.timeOfDay());
}

void PlaySession::reveal()
{
    game_.reveal();
}

void PlaySession::end()
{
    ended_ = true;
    previewTimer_.setEnabled(false);
    clockTimer_.setEnabled(false);
}

QList<int> PlaySession::facesInPreviewOrder() const
{
    QList<int> faces;
    for (int s = 0; s < SlotCount; ++s)
        faces << game_.faceOf(s);
    return faces;
}

void PlaySession::previewStep()
{
    previewTimer_.setInterval(Timings::PreviewStepMs);
    game_.showPreviewFace();
    // Handlers run inside the wait: a play again deals anew (the step then turns the new deal's
    // first slot face down), an exit ends the session, and whoever owns it may delete it.
    QPointer<PlaySession> alive(this);
    services_.previewWait([alive] { return !alive || alive->ended_; });
    if (!alive || ended_)
        return; // the program is ending: this step never finishes
    game_.finishPreviewStep();
    if (game_.phase() != CardGame::Phase::Preview) { // play starts: the clock takes over
        game_.startClock(services_.timeOfDay());
        clockTimer_.setEnabled(true);
        clockTimer_.setInterval(Timings::ClockTickMs);
        previewTimer_.setEnabled(false);
        emit news(clockStartedNews(), false);
    }
}

void PlaySession::clockTick()
{
    clockTimer_.setInterval(Timings::ClockTickMs);
    emit clockShown(game_.clockTick(services_.timeOfDay()));
}
