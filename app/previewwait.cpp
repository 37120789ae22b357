// The preview's wait (Timings::PreviewWaitMs), during which the game's other handlers run.
#include "previewwait.h"

#include "timings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

void waitDispatching(const std::function<bool()> &stop)
{
    const QDeadlineTimer deadline(Timings::PreviewWaitMs, Qt::PreciseTimer);
    // Sleeps until an event comes or the wait is up, which this timer's
    // event marks: no polling, no wake-ups in between (polling cost 0.86 %
    // of a core while silent, bench/README.md step 3).
    QTimer end;
    end.setSingleShot(true);
    end.setTimerType(Qt::PreciseTimer);
    end.start(int(deadline.remainingTime()));
    while (!stop() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!end.isActive() && !deadline.hasExpired()) // woken a hair early
            end.start(std::max<int>(1, int(deadline.remainingTime())));
    }
}
