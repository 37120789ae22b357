// The instructions window: six lines of text and an "O.k" button.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

class AboutWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ClientWidth = 250;
    static constexpr int ClientHeight = 145;
    static const QRect TextBox;

    AboutWindow();

    // The instructions as the player sees them, one entry a line.
    static QStringList lines();
    // The baseline of each line inside the text box, for the window's font.
    static qreal linePitch(const QFontMetricsF &metrics);

    QLabel *textLabel() const { return text_; }
    QPushButton *okButton() const { return ok_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *text_;
    QPushButton *ok_;
};

// Shows the about window: the open one again, raised, or a new one (no owner, deleted on close)
// when there is none, so that there is never a second.
void showAboutWindow(QPointer<AboutWindow> &about);
