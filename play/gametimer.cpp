// A timer with the game's semantics on top of QTimer.
#include "gametimer.h"

#include <QPointer>

GameTimer::GameTimer(std::function<void()> onTick, int intervalMs, bool enabled, QObject *parent)
    : QObject(parent), onTick_(std::move(onTick)), interval_(intervalMs), enabled_(enabled)
{
    connect(&timer_, &QTimer::timeout, this, &GameTimer::tick);
    // A timer built enabled with an interval above 0 starts counting at once.
    apply();
}

void GameTimer::setInterval(int intervalMs)
{
    if (intervalMs == interval_)
        return;
    interval_ = intervalMs;
    apply();
}

void GameTimer::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    apply();
}

void GameTimer::apply()
{
    // An interval of 0 or below stops the timer, so one built with 0 stays idle until setInterval
    // gives it more.
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);
    else
        timer_.stop();
}

void GameTimer::tick()
{
    if (ticking_ || !enabled_ || interval_ <= 0)
        return;
    ticking_ = true;
    // The tick may delete this timer; the guard keeps ticking_ from being written after that.
    QPointer<GameTimer> alive(this);
    onTick_();
    if (alive)
        ticking_ = false;
}
