// Ctrl+M, the music key, in every window of the game.
#include "musickey.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

// A shortcut of the main window would be blocked by the modal dialogs (the congratulation and
// the name dialog) and missing from the other windows: the key is caught on its way to any of
// them instead, before the widget with the focus sees it.
class MusicKey : public QObject
{
public:
    MusicKey(QObject *owner, std::function<void()> toggle) : QObject(owner), toggle_(std::move(toggle))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_M || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
            return false;
        toggle_();
        return true;
    }

private:
    std::function<void()> toggle_;
};

} // namespace

void installMusicKey(QObject *owner, std::function<void()> toggle)
{
    new MusicKey(owner, std::move(toggle));
}
