// The instructions window `cabout`: six lines of text and an "O.k" button.
#pragma once

#include <QLabel>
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

    QLabel *textLabel() const { return about; }
    QPushButton *okButton() const { return Command1; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Command1_Click() { close(); }

    QLabel *about;
    QPushButton *Command1;
};
