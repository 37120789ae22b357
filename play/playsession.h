// A deal in play: the rules driven by the preview's steps and the clock's ticks, told as they happen.
#pragma once

#include "cardgame.h"
#include "gametimer.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class RandomSource;

// What a deal in play needs from outside: time, the preview's wait and chance.
struct PlayServices
{
    // The time of day in whole seconds since midnight.
    std::function<int()> timeOfDay;
    // Waits Timings::PreviewWaitMs while the event loop dispatches pending events; returns
    // early once stop() is true (the session has ended).
    std::function<void(const std::function<bool()> &stop)> previewWait;
    std::shared_ptr<RandomSource> random;
};

// Owns the deal (CardGame), the preview timer and the clock timer, and tells whoever shows the
// game what happened: each picture a slot shows, each pair found, the clock's text, the end of a
// won game, and the news a screen reader speaks at the moments a sighted player sees something
// happen. The preview's wait dispatches events, so a click, a play again or an exit can run
// inside a preview step; the step then ends as the rules say.
class PlaySession : public QObject
{
    Q_OBJECT
public:
    explicit PlaySession(PlayServices services, QObject *parent = nullptr);

    // A new deal, face down under the current back. Its preview waits for startPreview().
    void deal();
    // Arms the preview timer: the first step comes one Timings::PreviewStepMs later.
    void startPreview();
    // Play again: the next card back, and the clock stops. A new deal follows.
    void playAgain();
    // A click, key or screen reader's press on slot s; ignored unless the game is in play.
    void Card_Click(int s);
    // Every slot shows its face: the end of a won game, once it has been congratulated.
    void reveal();
    // The program ends: both timers stop, and a preview step waiting now never finishes.
    void end();

    const CardGame &game() const { return game_; }
    CardGame::Phase phase() const { return game_.phase(); }
    // The faces of the deal in the order the preview shows them.
    QList<int> facesInPreviewOrder() const;

    // The timers, run by the game's phase: the preview's from a deal to the preview's end, the
    // clock's from then until play again. Tests tick them by hand.
    GameTimer &previewTimer() { return previewTimer_; }
    GameTimer &clockTimer() { return clockTimer_; }

signals:
    // Slot s shows `picture` now; turnedInPlay when a player's turn changed it (not the deal, a
    // preview step or the final reveal), so that a screen reader speaks the card just turned.
    void slotShown(int slot, CardPicture picture, bool turnedInPlay);
    // A new deal lies face down.
    void dealt();
    // A pair of `face` was found; the score is now `score`.
    void pairFound(int face, int score);
    // The time display's new text, "h:m:s".
    void clockShown(const QString &text);
    // The twentieth pair has been found and its slots cleared.
    void won(qint16 score, qint32 elapsedsecs);
    // What a screen reader should say now. With endOfGame, the end of a won game follows at
    // once (its congratulation opens before a reader gets to the board's changes).
    void news(const QString &text, bool endOfGame);

private:
    void previewStep();
    void clockTick();

    PlayServices services_;
    CardGame game_;
    GameTimer previewTimer_;
    GameTimer clockTimer_;
    bool ended_ = false;
};
