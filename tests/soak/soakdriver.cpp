// A seeded stream of everything a player and the system can do to the main window, with the game checked after every step.
#include "soakdriver.h"

#include "crashnote.h"
#include "playernames.h"
#include "scoring.h"
#include "soaksession.h"
#include "warningwatch.h"

#include <QApplication>
#include <QFile>
#include <QLabel>

namespace {

// recent_ keeps this many event descriptions, the oldest dropped first, for the failure message.
constexpr int RecentEvents = 12;

// What the event loop does between two events: posted events (repaints
// among them) and the deletion of closed windows. Timers are left out: they
// tick only when the stream says so.
void flushPostedEvents()
{
    QCoreApplication::sendPostedEvents();
    // sendPostedEvents without an event type does not deliver DeferredDelete, so deleteLater'd
    // windows need this second call to be gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

SoakDriver::SoakDriver(quint64 seed, PictureSets pictures)
    : seed_(seed), dice_(seed), pictures_(std::move(pictures))
{
}

SoakDriver::~SoakDriver() = default;

// Each event is noted with the seed before it runs, and the loop stops at the first failure. An
// exit starts a new program run against the same score file and continues the count.
SoakResult SoakDriver::run(qint64 events)
{
    CrashNote crashNote;
    crashNote.noteEvent(seed_, 0);
    WarningWatch warnings;
    warnings_ = &warnings;
    startSession();
    context_.clear();
    for (event_ = 1; event_ <= events && failure_.isEmpty(); ++event_) {
        crashNote.noteEvent(seed_, event_);
        ++figures_.events;
        act(nextAction(), Moment::BetweenEvents);
        // Entry 0 is the top-level action's description; deeper entries belong to nested actions
        // and are already trimmed by act.
        recent_.append(context_.value(0));
        context_.clear();
        if (recent_.size() > RecentEvents)
            recent_.removeFirst();
        if (failure_.isEmpty() && exited()) {
            ++figures_.exits;
            startSession(); // the player starts the program again
            context_.clear();
        }
    }
    // The last session's deals are counted here. Earlier sessions are counted in startSession,
    // using the same reseeds / 2 measure as deal().
    figures_.deals += session_->random->reseeds / 2;
    warnings_ = nullptr;
    return {failure_, figures_};
}

// A fresh program run beside the previous one's score file, at a time of day
// that goes on from where the last run left it.
void SoakDriver::startSession()
{
    std::optional<QByteArray> scores;
    int clock = dice_.below(SecondsPerDay);
    // On a restart, the old run's score file bytes and clock are read before the old session is
    // destroyed below.
    if (session_) {
        scores = ScoreFileWatch::read(session_->world->scoreFile());
        clock = session_->world->clock;
        figures_.deals += session_->random->reseeds / 2;
    }
    // The old window and world are destroyed before the new ones are built.
    session_.reset();
    auto session = std::make_unique<Session>();
    session->world = std::make_unique<TestWorld>();
    TestWorld &world = *session->world;
    world.clock = clock;
    if (scores) {
        QFile file(world.scoreFile());
        if (!file.open(QIODevice::WriteOnly) || file.write(*scores) != scores->size())
            fail(QStringLiteral("the score file could not be carried over to the next run"));
    }
    // The game's random source is seeded from the dice engine, so the whole run follows from the
    // one seed.
    session->random = std::make_shared<SeededRandom>(dice_.engine()());
    // Every tune the game opens gets a length of its own, some of them 0.
    world.midi->onCommand = [this, &world](const QString &command) {
        if (command == QLatin1String("open")) {
            world.midi->trackPosition = 0;
            // One tune in ten has length 0 and is over at the first poll.
            world.midi->trackLength = dice_.chance(0.1) ? 0 : dice_.between(1, 2000);
        }
    };

    Services services = world.services();
    services.play.random = session->random;
    services.play.previewWait = [this](const std::function<bool()> &stop) { duringPreviewWait(stop); };
    services.congratulate = [this] { duringCongratulation(); };
    services.scores.askName = [this] { return duringNameDialog(); };
    session->music = std::make_unique<MusicWatch>(*world.midi, world.folder.path());
    session->scoreFile = std::make_unique<ScoreFileWatch>(world.scoreFile());
    session->window = std::make_unique<MainWindow>(pictures_, services);
    session_ = std::move(session);

    // The context starts as "program start", so a failure during load or the first check names it.
    context_ = QStringList{QStringLiteral("program start")};
    session_->window->load();
    session_->window->show();
    flushPostedEvents();
    check(Moment::BetweenEvents);
}

int SoakDriver::deal() const
{
    return session_->random->reseeds / 2 - 1;
}

bool SoakDriver::exited() const
{
    return session_->world->quits > 0;
}

void SoakDriver::act(Action action, Moment moment)
{
    // Nothing more runs once a rule has broken or the program has ended.
    if (!failure_.isEmpty() || exited())
        return;
    if (moment != Moment::BetweenEvents)
        ++figures_.nestedEvents;
    context_.append(QString());
    const qsizetype depth = context_.size() - 1;
    perform(action);
    flushPostedEvents();
    check(moment);
    // A top-level action keeps its one entry for run to record: depth 0 resizes to 1. A nested
    // action at depth 1 resizes back to 1, dropping its own entry.
    context_.resize(depth + (moment == Moment::BetweenEvents ? 1 : 0));
}

void SoakDriver::duringPreviewWait(const std::function<bool()> &stop)
{
    MainWindow &window = *session_->window;
    // The preview waits on the slot at the deal index, which must show its face during the wait.
    const int s = window.session().game().dealindex();
    if (window.session().game().card(s).kind != CardPicture::Kind::Face)
        fail(QStringLiteral("slot %1 is not face up while the preview waits on it").arg(s));
    check(Moment::InPreviewWait);
    if (!dice_.chance(0.3))
        return;
    // Up to three nested actions run, stopping early once stop() reports that the wait is over.
    for (int n = dice_.between(1, 3); n > 0 && !stop(); --n)
        act(nextActionInWait(), Moment::InPreviewWait);
}

void SoakDriver::duringCongratulation()
{
    ++figures_.finishedGames;
    check(Moment::InCongratulation);
    dialogActions(Moment::InCongratulation);
}

QString SoakDriver::duringNameDialog()
{
    check(Moment::InNameDialog);
    dialogActions(Moment::InNameDialog);
    const QString name = randomPlayerName(dice_);
    // An exit during the dialog ends the program, so no save is expected then.
    if (!exited()) {
        ++figures_.rankedGames;
        // Lets the next check accept a changed score file and compare the shown board with the
        // table.
        saveExpected_ = true;
        boardShown_ = true;
    }
    return name;
}

// A modal dialog keeps the player's input from the window; the timers, the
// clock and the end of the program still reach it.
void SoakDriver::dialogActions(Moment moment)
{
    // Seven dialogs in ten pass with nothing reaching the window meanwhile.
    if (!dice_.chance(0.3))
        return;
    for (int n = dice_.between(1, 2); n > 0; --n) {
        act(dice_.pick<Action>({{Action::ClockTick, 10}, {Action::MusicPoll, 10}, {Action::AdvanceClock, 10},
                                {Action::CloseMainWindow, 0.5}}),
            moment);
    }
}

void SoakDriver::check(Moment moment)
{
    if (!failure_.isEmpty())
        return;
    MainWindow &window = *session_->window;
    Session &session = *session_;
    const bool ended = exited();
    // After an exit only the exit rules apply, since the window's invariants are not meant for an
    // exiting window.
    QString broken = ended ? brokenExit() : brokenInvariant(window, moment);
    if (broken.isEmpty() && !ended)
        broken = session.history.check(window.session().game(), deal());
    if (broken.isEmpty())
        broken = session.music->check(ended);
    if (broken.isEmpty()) {
        broken = session.scoreFile->check(window.highScores().scoretable(), saveExpected_);
        // A save is expected for one check only: the one after the name dialog.
        saveExpected_ = false;
    }
    if (broken.isEmpty() && boardShown_ && !ended) {
        broken = brokenScoreBoard();
        // The board is compared once per showing or save, then not again until the next.
        boardShown_ = false;
    }
    if (broken.isEmpty())
        broken = strayWindow();
    // warnings_ is set only while run is active.
    if (broken.isEmpty() && warnings_) {
        const QString warning = warnings_->take();
        if (!warning.isEmpty())
            broken = QStringLiteral("a warning was printed: %1").arg(warning);
    }
    if (!broken.isEmpty())
        fail(broken);
}

// Exit ends the program once: music closed, timers stopped, every window gone.
QString SoakDriver::brokenExit() const
{
    MainWindow &window = *session_->window;
    // The world must have been quit exactly once; zero or two quits both fail.
    if (session_->world->quits != 1)
        return QStringLiteral("the program was ended %1 times").arg(session_->world->quits);
    if (window.isVisible() || window.highScores().board() || aboutWindowOf(window))
        return QStringLiteral("a window is still open after exit");
    if (window.session().clockTimer().isEnabled() || window.session().previewTimer().isEnabled() || window.music().endPoll().isActive())
        return QStringLiteral("a timer still runs after exit");
    return {};
}

// The board just shown lists the table's ten rows.
QString SoakDriver::brokenScoreBoard() const
{
    const MainWindow &window = *session_->window;
    const ScoreBoard *board = window.highScores().board();
    if (!board || !board->isVisible())
        return QStringLiteral("the score board is not shown");
    for (int row = 0; row < ScoreTable::Places; ++row) {
        const QStringList shown{board->nameLabel(row)->text(), board->scoreLabel(row)->text(), board->timeLabel(row)->text()};
        // Columns 0, 1 and 2 are the name, score and time, shown by the three labels of the row.
        const QStringList held{window.highScores().scoretable().cell(row, 0).toText(), window.highScores().scoretable().cell(row, 1).toText(),
                               window.highScores().scoretable().cell(row, 2).toText()};
        if (shown != held)
            return QStringLiteral("row %1 of the score board shows %2, the table holds %3")
                .arg(row).arg(shown.join(u'|'), held.join(u'|'));
    }
    return {};
}

// The game shows no window of its own beyond the board and the about window.
QString SoakDriver::strayWindow() const
{
    const MainWindow &window = *session_->window;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // A null board or about window matches no widget, so it is ignored.
        if (widget->isVisible() && widget != &window && widget != window.highScores().board() && widget != aboutWindowOf(window))
            return QStringLiteral("an unexpected window is open: %1 \"%2\"")
                .arg(widget->metaObject()->className(), widget->windowTitle());
    }
    return {};
}

void SoakDriver::fail(const QString &rule)
{
    // Only the first failure is kept, with the context and events that led to it.
    if (!failure_.isEmpty())
        return;
    // The message ends with the seed and event count that reproduce the failure.
    failure_ = QStringLiteral("seed %1, event %2: %3\n  broken: %4\n  events before: %5\n"
                              "  reproduce with DUOMORI_SOAK_SEED=%1 DUOMORI_SOAK_EVENTS=%2")
                   .arg(seed_)
                   .arg(event_)
                   .arg(context_.join(QStringLiteral(" > ")), rule, recent_.join(QStringLiteral("; ")));
}
