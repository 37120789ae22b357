// What the name field keeps of each edit: only what the score file can store.
#pragma once

#include "scorefile.h"

#include <QString>
#include <QValidator>

#include <functional>

struct NameEdit
{
    QString text;
    int cursor = 0;
    bool refused = false; // something typed or pasted was left out
};

// The text of the field after an edit, with the cursor just after what was
// typed or pasted: a line break (CR LF as one) or tab becomes a space, other
// control characters and characters Big5 cannot store are left out, and of
// what goes beyond NameWidth characters the part just inserted is cut.
NameEdit keepStorableName(const QString &edited, int cursor);

// Applies keepStorableName to every edit of a line edit; onRefusal runs
// whenever an edit loses characters.
class NameValidator : public QValidator
{
public:
    NameValidator(std::function<void()> onRefusal, QObject *parent = nullptr);
    State validate(QString &input, int &pos) const override;

private:
    std::function<void()> m_onRefusal;
};
