// A menu of the menu bar that gives the keyboard back as Esc closes it.
#include "menufocus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {

class EscapeReturnsFocus : public QObject
{
public:
    explicit EscapeReturnsFocus(QMenu *menu) : QObject(menu), menu_(menu)
    {
        // Records the focus widget as the menu opens, so Esc can give it back; the QPointer
        // empties if that widget is deleted meanwhile.
        connect(menu, &QMenu::aboutToShow, this, [this] { before_ = QApplication::focusWidget(); });
        menu->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only a bare Esc counts: the keypad flag is masked out, and Shift+Esc or Ctrl+Esc go on
        // to the menu as usual.
        if (key->key() != Qt::Key_Escape || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        menu_->hide();
        if (auto *bar = qobject_cast<QMenuBar *>(menu_->parentWidget()))
            bar->setActiveAction(nullptr);
        // Never hands the focus to the menu bar itself, which would keep the keyboard on the bar.
        if (before_ && before_ != menu_->parentWidget())
            before_->setFocus(Qt::PopupFocusReason);
        // Eating the key keeps the menu's own Esc handling from running.
        return true;
    }

private:
    QMenu *menu_;
    QPointer<QWidget> before_;
};

} // namespace

void returnFocusOnEscape(QMenu *menu)
{
    // The filter is the menu's child, so it is deleted with the menu.
    new EscapeReturnsFocus(menu);
}
