// The soak's repertoire: which event comes next, and doing it to the window as a player, a timer or the system would.
#include "soakdriver.h"

#include "botmoves.h"
#include "musicwatch.h"
#include "scoring.h"
#include "soaksession.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

QAction *menuItem(const MainWindow &window, int index)
{
    // The index is the position among the options menu's actions: perform uses 0 for 新遊戲, 1 for
    // 排行榜, 2 for 說明 and 3 for 結束.
    return optionsMenuOf(window)->actions().at(index);
}

} // namespace

// Mostly what a player does at this point of the game, with some of everything else.
SoakDriver::Action SoakDriver::nextAction()
{
    MainWindow &window = *session_->window;
    const bool preview = window.session().phase() == CardGame::Phase::Preview;
    // A game counts as finished when every slot is cleared outside the preview, which makes 再玩 and
    // 新遊戲 likely choices.
    const bool finished = !preview && window.session().game().clearedcount() == SlotCount;
    // The weights are relative to one another. In mid game with no board or about window open they
    // total about 69, so Exit's 0.03 comes up roughly once in a couple of thousand events.
    return dice_.pick<Action>({
        {Action::BotClick, 30},
        {Action::BotMouseClick, 15},
        {Action::RandomSlotClick, 3},
        {Action::RandomSlotMouseClick, 2},
        {Action::WindowPointClick, 1},
        {Action::PreviewStep, preview ? 30 : 2},
        {Action::ClockTick, 4},
        {Action::MusicPoll, 4},
        {Action::AdvanceClock, 6},
        {Action::PlayAgainButton, finished ? 15 : 0.15},
        {Action::NewGameMenu, finished ? 10 : 0.15},
        {Action::ShowBoardMenu, 0.7},
        {Action::AboutMenu, 0.7},
        {Action::CloseBoard, window.highScores().board() ? 2 : 0.2},
        {Action::CloseAbout, aboutWindowOf(window) ? 2 : 0.2},
        {Action::Exit, 0.03},
    });
}

// What can reach the window while a preview step waits: every kind of input.
SoakDriver::Action SoakDriver::nextActionInWait()
{
    // There are no bot moves here: while a preview waits, clicks land on random slots.
    // CloseMainWindow is left out of this list.
    return dice_.pick<Action>({
        {Action::RandomSlotClick, 20},
        {Action::RandomSlotMouseClick, 10},
        {Action::WindowPointClick, 3},
        {Action::ClockTick, 5},
        {Action::PreviewStep, 5},
        {Action::MusicPoll, 10},
        {Action::AdvanceClock, 10},
        {Action::PlayAgainButton, 0.5},
        {Action::NewGameMenu, 0.5},
        {Action::ShowBoardMenu, 5},
        {Action::AboutMenu, 5},
        {Action::CloseBoard, 5},
        {Action::CloseAbout, 5},
        {Action::Exit, 0.2},
    });
}


// Does the action, first noting what it is (for a failure inside it).
void SoakDriver::perform(Action action)
{
    TestWorld &world = *session_->world;
    MainWindow &window = *session_->window;
    // act has just appended an empty entry to context_ for this action, and note fills it, so a
    // failure inside the action names it.
    auto note = [this](const QString &description) { context_.last() = description; };
    switch (action) {
    case Action::BotClick:
    case Action::RandomSlotClick: {
        // Both kinds call Card_Click directly, bypassing the mouse. They differ only in whether
        // the bot or chance picks the slot.
        const int s = action == Action::BotClick ? botSlot() : dice_.below(SlotCount);
        note(QStringLiteral("Card_Click(%1)").arg(s));
        window.session().Card_Click(qint16(s));
        break;
    }
    case Action::BotMouseClick: {
        const int s = botSlot();
        note(QStringLiteral("mouse click on slot %1").arg(s));
        ++figures_.mouseClicks;
        QTest::mouseClick(slotOf(window, s), Qt::LeftButton);
        break;
    }
    case Action::RandomSlotMouseClick:
        // mouseGesture writes its own context entry and counts its own click.
        mouseGesture(*slotOf(window, dice_.below(SlotCount)));
        break;
    case Action::WindowPointClick:
        clickWindowPoint();
        break;
    case Action::ClockTick: {
        note(QStringLiteral("clock tick at %1").arg(world.clock));
        const bool running = window.session().clockTimer().isEnabled();
        window.session().clockTimer().tick();
        // Elapsed time wraps at midnight. C++ % keeps the sign of a negative difference, hence
        // adding a day and taking % again. With day length D, a start of D-10 and a clock of 10,
        // (10-(D-10)) % D is 20-D, and adding D gives 20.
        const int elapsed = ((world.clock - window.session().game().starttime()) % SecondsPerDay + SecondsPerDay) % SecondsPerDay;
        // The display is checked only if the clock was running before the tick, since a stopped
        // clock timer is not expected to update it.
        if (running && timeDisplayOf(window)->text() != expectedClockText(elapsed))
            fail(QStringLiteral("the time display shows \"%1\" after %2 s").arg(timeDisplayOf(window)->text()).arg(elapsed));
        break;
    }
    case Action::PreviewStep:
        note(QStringLiteral("preview step for slot %1").arg(window.session().game().dealindex()));
        window.session().previewTimer().tick();
        break;
    case Action::MusicPoll: {
        // The fake tune moves on by 0 to 600. A tune of length 0 is over at its first poll.
        world.midi->trackPosition += dice_.between(0, 600);
        const bool over = world.midi->trackPosition >= world.midi->trackLength;
        note(QStringLiteral("music poll, tune %1").arg(over ? "over" : "playing"));
        // Counted before pollEnd so the next music check expects one close-and-next-tune group for
        // this poll.
        if (over)
            session_->music->expectNextTune();
        window.music().pollEnd();
        break;
    }
    case Action::AdvanceClock: {
        enum class Step { Seconds, Minutes, Hours, BeforeMidnight };
        // BeforeMidnight puts the clock 1 to 3 seconds before the day's end, so the next steps and
        // ticks cross midnight.
        switch (dice_.pick<Step>({{Step::Seconds, 70}, {Step::Minutes, 20}, {Step::Hours, 5}, {Step::BeforeMidnight, 5}})) {
        case Step::Seconds:
            world.clock += dice_.between(0, 3);
            break;
        case Step::Minutes:
            world.clock += dice_.between(4, 600);
            break;
        case Step::Hours:
            world.clock += dice_.between(3600, 6 * 3600);
            break;
        case Step::BeforeMidnight:
            world.clock = SecondsPerDay - dice_.between(1, 3);
            break;
        }
        // Keeps the clock within one day: an Hours step taken late in the evening lands in the
        // morning.
        world.clock %= SecondsPerDay;
        note(QStringLiteral("clock set to %1").arg(world.clock));
        break;
    }
    case Action::PlayAgainButton:
        note(QStringLiteral("再玩 button"));
        ++figures_.mouseClicks;
        QTest::mouseClick(playAgainButtonOf(window), Qt::LeftButton);
        break;
    case Action::NewGameMenu:
        note(QStringLiteral("新遊戲 menu item"));
        menuItem(window, 0)->trigger();
        break;
    case Action::ShowBoardMenu:
        note(QStringLiteral("排行榜 menu item"));
        menuItem(window, 1)->trigger();
        // The next check then compares the shown board with the table.
        boardShown_ = true;
        break;
    case Action::AboutMenu:
        note(QStringLiteral("說明 menu item"));
        menuItem(window, 2)->trigger();
        break;
    case Action::CloseBoard:
        closeSecondaryWindow(window.highScores().board(), QStringLiteral("score board"));
        break;
    case Action::CloseAbout:
        closeSecondaryWindow(aboutWindowOf(window), QStringLiteral("about window"));
        break;
    case Action::Exit:
        exitByOnePath();
        break;
    case Action::CloseMainWindow:
        note(QStringLiteral("the system closes the main window"));
        window.close();
        break;
    }
}

// A click anywhere on the window's client area: a slot, a button (結束
// included), a text box, a caption or the background.
void SoakDriver::clickWindowPoint()
{
    MainWindow &window = *session_->window;
    QWidget *client = window.centralWidget();
    // A random point of the client area. When it hits no child widget, the click goes to the
    // client widget itself.
    const QPoint point(dice_.below(MainWindow::ClientWidth), dice_.below(MainWindow::ClientHeight));
    QWidget *target = client->childAt(point);
    if (!target)
        target = client;
    // The "text" property is read generically, so it is empty for widgets that have none. Slots
    // get their number instead.
    QString what = target->property("text").toString();
    if (auto *slot = qobject_cast<CardSlot *>(target))
        what = QStringLiteral("slot %1").arg(slot->slot());
    context_.last() = QStringLiteral("mouse click at (%1, %2) on %3 \"%4\"")
                          .arg(point.x()).arg(point.y()).arg(target->metaObject()->className(), what);
    ++figures_.mouseClicks;
    // The point is in client coordinates and must be mapped into the target's own.
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(client, point));
}

// Closes the score board or the about window, by its own button or its close box.
void SoakDriver::closeSecondaryWindow(QWidget *secondary, const QString &name)
{
    if (!secondary) {
        context_.last() = QStringLiteral("no %1 to close").arg(name);
        return;
    }
    auto *button = secondary->findChild<QPushButton *>();
    // When the window has a push button, it is used half the time; otherwise the window is closed
    // as its close box would.
    if (button && dice_.chance(0.5)) {
        context_.last() = QStringLiteral("%1's %2").arg(name, button->text());
        ++figures_.mouseClicks;
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        context_.last() = QStringLiteral("%1's close box").arg(name);
        secondary->close();
    }
}

// What else a mouse does to a slot: a left click, a double click, a right
// click, or a press that is dragged off the slot before its release.
void SoakDriver::mouseGesture(CardSlot &slot)
{
    ++figures_.mouseClicks;
    switch (dice_.below(4)) {
    case 0:
        context_.last() = QStringLiteral("mouse click on slot %1").arg(slot.slot());
        QTest::mouseClick(&slot, Qt::LeftButton);
        break;
    case 1:
        context_.last() = QStringLiteral("double click on slot %1").arg(slot.slot());
        QTest::mouseDClick(&slot, Qt::LeftButton);
        break;
    case 2:
        context_.last() = QStringLiteral("right click on slot %1").arg(slot.slot());
        QTest::mouseClick(&slot, Qt::RightButton);
        break;
    default:
        context_.last() = QStringLiteral("press on slot %1, released off it").arg(slot.slot());
        QTest::mousePress(&slot, Qt::LeftButton);
        // The release point lies CardSlot::Size + 5 across and halfway down, the point this
        // gesture uses to count as off the slot.
        QTest::mouseRelease(&slot, Qt::LeftButton, {}, QPoint(CardSlot::Size + 5, CardSlot::Size / 2));
        break;
    }
}

void SoakDriver::exitByOnePath()
{
    MainWindow &window = *session_->window;
    // The three exit paths are picked with equal chance: the button, the menu item or the window's
    // close box.
    switch (dice_.below(3)) {
    case 0:
        context_.last() = QStringLiteral("結束 button");
        ++figures_.mouseClicks;
        QTest::mouseClick(exitButtonOf(window), Qt::LeftButton);
        break;
    case 1:
        context_.last() = QStringLiteral("結束 menu item");
        menuItem(window, 3)->trigger();
        break;
    default:
        context_.last() = QStringLiteral("main window's close box");
        window.close();
        break;
    }
}

// The bot plays each deal with a skill of its own: from a player who
// remembers every face to one who clicks at random.
int SoakDriver::botSlot()
{
    const CardGame &game = session_->window->session().game();
    // deal() changes as the game's random source is reseeded, so a new skill is drawn once per
    // deal.
    if (deal() != skillDeal_) {
        skillDeal_ = deal();
        // The skill is the chance of taking the remembered move, from 1.0 down to 0.0 for a player
        // who clicks at random.
        skill_ = dice_.pick<double>({{1.0, 40}, {0.8, 30}, {0.3, 20}, {0.0, 10}});
    }
    const int remembered = rememberedMove(game);
    // A random slot is used when nothing is remembered, while the preview runs, or when the skill
    // roll fails.
    if (remembered < 0 || session_->window->session().phase() == CardGame::Phase::Preview || !dice_.chance(skill_))
        return dice_.below(SlotCount);
    return remembered;
}
