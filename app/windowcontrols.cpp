// Plain controls at fixed places on a window: captions, displays and push buttons.
#include "windowcontrols.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Makes a label owned by `parent`, which deletes it along with itself; it is placed by setGeometry
// alone, with no layout to move or resize it.
QLabel *fixedCaption(const QString &text, const QRect &place, Qt::Alignment alignment, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setAlignment(alignment);
    return label;
}

QLineEdit *fixedDisplay(const QRect &place, const QLabel *caption, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setGeometry(place);
    // The caption's text is copied here, once: renaming the caption later leaves the box's
    // accessible name unchanged. `caption` must not be null.
    box->setAccessibleName(caption->text());
    return box;
}

QPushButton *fixedButton(const QString &text, const QRect &place, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setGeometry(place);
    button->setAutoDefault(false);
    return button;
}
