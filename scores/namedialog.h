// The modal dialog that asks a ranked player for a name.
#pragma once

#include <QString>

class QWidget;

// Asks "請輸入姓名" in a modal single-line input dialog with a blank title and
// an empty field that takes only what the score file can store (see
// keepStorableName). Returns the text as typed, or "" when cancelled.
QString askPlayerName(QWidget *parent = nullptr);
