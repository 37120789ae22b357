// The main window's parts, found as a player finds them: the board, the displays by their
// captions, the buttons by their texts, the menu and the open about window.
#pragma once

#include "aboutwindow.h"
#include "board.h"
#include "cardslot.h"
#include "mainwindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

inline Board *boardOf(const MainWindow &window)
{
    return window.findChild<Board *>();
}

inline CardSlot *slotOf(const MainWindow &window, int s)
{
    return boardOf(window)->slotWidget(s);
}

inline const PictureSets &picturesOf(const MainWindow &window)
{
    return boardOf(window)->pictures();
}

inline QLineEdit *displayNamed(const MainWindow &window, const QString &caption)
{
    for (QLineEdit *box : window.findChildren<QLineEdit *>()) {
        if (box->accessibleName() == caption)
            return box;
    }
    return nullptr;
}

inline QLineEdit *scoreDisplayOf(const MainWindow &window)
{
    return displayNamed(window, QStringLiteral("積分"));
}

inline QLineEdit *timeDisplayOf(const MainWindow &window)
{
    return displayNamed(window, QStringLiteral("計時"));
}

inline QPushButton *buttonNamed(const MainWindow &window, const QString &text)
{
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

inline QPushButton *playAgainButtonOf(const MainWindow &window)
{
    return buttonNamed(window, QStringLiteral("再玩"));
}

inline QPushButton *exitButtonOf(const MainWindow &window)
{
    return buttonNamed(window, QStringLiteral("結束"));
}

// The menu 選項 of the window's menu bar.
inline QMenu *optionsMenuOf(const MainWindow &window)
{
    return window.menuBar()->actions().value(0)->menu();
}

// The open about window, or null.
inline AboutWindow *aboutWindowOf(const MainWindow &)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *about = qobject_cast<AboutWindow *>(widget))
            return about;
    }
    return nullptr;
}
