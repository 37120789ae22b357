// The modal message box that congratulates a player who cleared the board.
#include "congratulation.h"

#include "messagebox.h"

#include <QString>

void showCongratulation(QWidget *parent)
{
    showMessageBox(parent, QStringLiteral("恭喜您成功了!"), QStringLiteral("恭喜您!"));
}
