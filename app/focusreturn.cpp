// Gives the focus back to the main window when a secondary window the player was in closes.
#include "focusreturn.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

class FocusReturn : public QObject
{
    Q_OBJECT
public:
    FocusReturn(QWidget *secondary, QWidget *home) : QObject(secondary), home_(home) {}

protected:
    // Closed by the player from inside it: its button, Esc or its close box.
    // Deleting it at exit sends no close event and moves no focus.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close && home_ && static_cast<QWidget *>(watched)->isActiveWindow())
            home_->activateWindow();
        return false;
    }

private:
    QPointer<QWidget> home_;
};

} // namespace

void returnFocusOnClose(QWidget *secondary, QWidget *home)
{
    // One watcher per window, however often it is shown again.
    if (secondary->findChild<FocusReturn *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    secondary->installEventFilter(new FocusReturn(secondary, home));
}

#include "focusreturn.moc"
