// The modal message box that congratulates a player who cleared the board.
#include "congratulation.h"

#include <QMessageBox>

void showCongratulation(QWidget *parent)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("恭喜您成功了!"), QStringLiteral("恭喜您!"),
                    QMessageBox::Ok, parent);
    box.exec();
}
