// A timer with the game's semantics on top of QTimer.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// Ticks only while enabled with an interval above 0. Setting the interval or
// the enabled state to what it already is changes nothing (QTimer would
// restart its countdown), and a tick never starts while the previous tick of
// the same timer is still running (QTimer would fire again inside a nested
// event loop, such as the preview's wait).
class GameTimer : public QObject
{
    Q_OBJECT
public:
    GameTimer(std::function<void()> onTick, int intervalMs, bool enabled, QObject *parent = nullptr);

    void setInterval(int intervalMs);
    void setEnabled(bool enabled);
    int interval() const { return interval_; }
    bool isEnabled() const { return enabled_; }

    // Runs one tick now, as the timer would: only while enabled with an
    // interval, and never inside a tick of its own.
    void tick();

private:
    void apply();

    std::function<void()> onTick_;
    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = false;
    bool ticking_ = false;
};
