// The game's modal message box: a caption, a text, the exclamation icon and one OK button.
#pragma once

class QString;
class QWidget;

// Shows the box and returns when the player dismisses it.
void showMessageBox(QWidget *parent, const QString &caption, const QString &text);
