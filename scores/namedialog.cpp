// The name question of a new high score.
#include "namedialog.h"

#include <QInputDialog>

QString askPlayerName(QWidget *parent)
{
    // The title bar is to stay blank, but window systems replace an empty
    // title with the application's name; a single space shows as nothing.
    const QString blankTitle = QStringLiteral(" ");
    bool confirmed = false;
    const QString name = QInputDialog::getText(parent, blankTitle, QStringLiteral("請輸入姓名"),
                                               QLineEdit::Normal, QString(), &confirmed);
    return confirmed ? name : QString();
}
