// The game's modal message box.
#include "messagebox.h"

#include <QMessageBox>

void showMessageBox(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, parent);
    box.exec();
}
