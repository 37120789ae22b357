// The modal message box that congratulates a player who cleared the board.
#pragma once

class QWidget;

// Shows "恭喜您!" under the caption "恭喜您成功了!" with the exclamation icon
// and one OK button, and returns when the player dismisses it.
void showCongratulation(QWidget *parent);
