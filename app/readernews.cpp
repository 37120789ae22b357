// Lines said to a screen reader that no widget shows: heard once, wherever the reader's focus is.
#include "readernews.h"

#include <QWindow>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
namespace {

// The latest lines stay readable a while: a reader may get to an event some
// seconds after it was sent, when it was busy speaking.
constexpr int KeptLines = 16;

// An object seen only by accessibility tools: the status bar, or a line under it.
class HiddenAccessible : public QAccessibleInterface
{
public:
    HiddenAccessible(QWidget *window, QAccessible::Role role, QAccessible::Id parent, const QString &name)
        : window_(window), role_(role), parent_(parent), name_(name)
    {
    }

    QList<QAccessible::Id> &lines() { return lines_; }

    bool isValid() const override { return window_; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return parent_ ? QAccessible::accessibleInterface(parent_) : QAccessible::queryAccessibleInterface(window_);
    }
    QAccessibleInterface *child(int index) const override
    {
        return index >= 0 && index < lines_.size() ? QAccessible::accessibleInterface(lines_.at(index)) : nullptr;
    }
    int childCount() const override { return int(lines_.size()); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return int(lines_.indexOf(QAccessible::uniqueId(const_cast<QAccessibleInterface *>(child))));
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return role_; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? name_ : QString(); }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return {}; }
    // Showing and enabled: Orca passes over an object without states.
    QAccessible::State state() const override { return {}; }

private:
    QPointer<QWidget> window_;
    QAccessible::Role role_;
    QAccessible::Id parent_;
    QString name_;
    QList<QAccessible::Id> lines_;
};

HiddenAccessible *hidden(QAccessible::Id id)
{
    return static_cast<HiddenAccessible *>(QAccessible::accessibleInterface(id));
}

} // namespace
#endif

ReaderNews::ReaderNews(QWidget *window) : window_(window->window())
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    statusBar_ = QAccessible::registerAccessibleInterface(
        new HiddenAccessible(window_, QAccessible::StatusBar, 0, QString()));
#endif
}

ReaderNews::~ReaderNews()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    for (QAccessible::Id line : hidden(statusBar_)->lines())
        QAccessible::deleteAccessibleInterface(line);
    QAccessible::deleteAccessibleInterface(statusBar_);
#endif
}

void ReaderNews::say(const QString &line, QAccessibleInterface *about)
{
    if (!QAccessible::isActive())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (!about)
        about = QAccessible::queryAccessibleInterface(window_);
    QAccessibleAnnouncementEvent event(about, line);
    QAccessible::updateAccessibility(&event);
#else
    Q_UNUSED(about);
    QList<QAccessible::Id> &lines = hidden(statusBar_)->lines();
    if (lines.size() == KeptLines)
        QAccessible::deleteAccessibleInterface(lines.takeFirst());
    auto *notification = new HiddenAccessible(window_, QAccessible::Notification, statusBar_, line);
    lines.append(QAccessible::registerAccessibleInterface(notification));
    QAccessibleEvent event(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
#endif
}
