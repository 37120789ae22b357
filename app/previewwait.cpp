// The preview's 0.2 s wait, during which the game's other handlers run.
#include "previewwait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

void waitDispatching(const std::function<bool()> &stop)
{
    const QDeadlineTimer deadline(200, Qt::PreciseTimer);
    while (!stop() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (stop() || deadline.hasExpired())
            return;
        // Sleep a little rather than spin: events that arrive meanwhile wait
        // at most this long.
        QThread::msleep(std::min<qint64>(2, deadline.remainingTime()));
    }
}
