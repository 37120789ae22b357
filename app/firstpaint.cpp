// Runs a piece of work once a widget has painted for the first time.
#include "firstpaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Owned by the watched widget, so it is deleted along with it if no paint ever comes.
class FirstPaintWatch : public QObject
{
public:
    FirstPaintWatch(QWidget *widget, std::function<void()> work) : QObject(widget), work_(std::move(work))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The work moves into the timer's lambda. With the widget as context, the work is
            // dropped if the widget is destroyed before FirstPaintSettleMs have passed.
            QTimer::singleShot(FirstPaintSettleMs, parent(), [work = std::move(work_)] { work(); });
            // deleteLater, not delete, because the watcher is still inside its own event filter
            // call.
            deleteLater();
        }
        // Never swallows the event: the widget still paints as usual.
        return false;
    }

private:
    std::function<void()> work_;
};

} // namespace

void afterFirstPaint(QWidget *widget, std::function<void()> work)
{
    new FirstPaintWatch(widget, std::move(work));
}
