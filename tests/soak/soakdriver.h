// A seeded stream of everything a player and the system can do to the main window, with the game checked after every step.
#pragma once

#include "dealhistory.h"
#include "dice.h"
#include "gameinvariants.h"
#include "picturesets.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CardSlot;
class MainWindow;
class QWidget;
class MusicWatch;
class ScoreFileWatch;
class SeededRandom;
class WarningWatch;
struct TestWorld;

// What a run went through, for the record.
struct SoakFigures
{
    qint64 events = 0;       // events of the stream
    qint64 nestedEvents = 0; // events run inside a preview wait or a dialog
    qint64 mouseClicks = 0;  // of both kinds, through the widgets
    qint64 deals = 0;
    qint64 finishedGames = 0;
    qint64 rankedGames = 0;
    qint64 exits = 0; // program ends; each is followed by a fresh start
};

struct SoakResult
{
    QString failure; // the broken rule with its seed and event; empty when all held
    SoakFigures figures;
};

class SoakDriver
{
public:
    SoakDriver(quint64 seed, PictureSets pictures);
    ~SoakDriver();

    // Runs up to `events` events of the stream, stopping at the first broken rule.
    SoakResult run(qint64 events);

private:
    enum class Action {
        BotClick, BotMouseClick, RandomSlotClick, RandomSlotMouseClick, WindowPointClick,
        ClockTick, PreviewStep, MusicPoll, AdvanceClock,
        PlayAgainButton, NewGameMenu, ShowBoardMenu, AboutMenu, CloseBoard, CloseAbout, Exit,
        CloseMainWindow, // by the system, not the player: reaches the window even under a modal dialog
    };

    // One program run: a world of scripted services and the window in it.
    struct Session;

    void startSession();
    Action nextAction();
    Action nextActionInWait();
    void act(Action action, Moment moment);
    void perform(Action action);
    void clickWindowPoint();
    void closeSecondaryWindow(QWidget *secondary, const QString &name);
    void mouseGesture(CardSlot &slot);
    void exitByOnePath();
    int botSlot();
    int deal() const;
    bool exited() const;

    void duringPreviewWait(const std::function<bool()> &stop);
    void duringCongratulation();
    QString duringNameDialog();
    void dialogActions(Moment moment);

    void check(Moment moment);
    QString brokenExit() const;
    QString brokenScoreBoard() const;
    QString strayWindow() const;
    void fail(const QString &rule);

    quint64 seed_;
    Dice dice_;
    PictureSets pictures_;
    std::unique_ptr<Session> session_;
    SoakFigures figures_;
    qint64 event_ = 0;
    QStringList context_; // the event running now and the ones nested in it
    QStringList recent_;  // the last few events of the stream
    QString failure_;
    double skill_ = 1.0;
    int skillDeal_ = -1;
    bool saveExpected_ = false;
    bool boardShown_ = false;
    WarningWatch *warnings_ = nullptr;
};
