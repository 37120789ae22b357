// Lines said to a screen reader that no widget shows: heard once, wherever the reader's focus is.
#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

// Says a line to a screen reader without drawing anything.
//
// With Qt 6.8 and later, a line is an announcement, which Orca 45 and later
// speak wherever the focus is. Orca drops an event that follows another of
// the same kind from the program within a tenth of a second unless it comes
// from the object it is on, so each line names the object it is about.
//
// Older Qt has no announcements. A line is then a notification that shows
// itself under a status bar, both seen only by accessibility tools and
// neither a child of the window, so walking the window's tree never meets
// them. Orca (43 tested) speaks a notification as it shows, without its role
// when it lies in a status bar, and reads its text only when it gets to the
// event: each line is an object of its own, so that lines said together are
// all heard.
class ReaderNews
{
public:
    // The lines belong to `window`'s top-level window, which must outlive them.
    explicit ReaderNews(QWidget *window);
    ~ReaderNews();
    ReaderNews(const ReaderNews &) = delete;
    ReaderNews &operator=(const ReaderNews &) = delete;

    // Whether readers hear the name and description changes of the object
    // they are on: Qt 6.8 sends the new text with a change; older Qt sends
    // the object only, which Orca 43 cannot speak.
    static constexpr bool ChangesHeard = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

    // Says line, as news of `about` (the object the reader is on, where there is one).
    void say(const QString &line, QAccessibleInterface *about);

private:
    QPointer<QWidget> window_;
    QAccessible::Id statusBar_ = 0;
};
