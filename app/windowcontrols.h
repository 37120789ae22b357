// Plain controls at fixed places on a window: captions, displays and push buttons.
#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

QLabel *fixedCaption(const QString &text, const QRect &place, Qt::Alignment alignment, QWidget *parent);
// A single-line text box that a screen reader names after its caption.
QLineEdit *fixedDisplay(const QRect &place, const QLabel *caption, QWidget *parent);
// A push button that is never a default button: Enter goes to the control that has the focus.
QPushButton *fixedButton(const QString &text, const QRect &place, QWidget *parent);
