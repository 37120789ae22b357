// The name question of a new high score.
#include "namedialog.h"

#include "nameinput.h"

#include <QInputDialog>
#include <QLineEdit>

QString askPlayerName(QWidget *parent)
{
    QInputDialog dialog(parent);
    // The title bar is to stay blank, but window systems replace an empty
    // title with the application's name; a single space shows as nothing.
    dialog.setWindowTitle(QStringLiteral(" "));
    dialog.setLabelText(QStringLiteral("請輸入姓名"));
    dialog.setTextValue(QString());
    // The field keeps only what the score file can hold; once it has left
    // something out, the prompt says why.
    if (auto *field = dialog.findChild<QLineEdit *>()) {
        field->setValidator(new NameValidator(
            [&dialog] { dialog.setLabelText(QStringLiteral("請輸入姓名（最多10個字，部分字元無法儲存）")); }, field));
    }
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}
