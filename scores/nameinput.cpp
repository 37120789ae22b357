// What the name field keeps of each edit.
#include "nameinput.h"

#include "big5text.h"

#include <algorithm>

namespace {

bool isLineBreakOrTab(char32_t c)
{
    return c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == 0x85 || c == 0x2028
           || c == 0x2029;
}

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7f && c < 0xa0);
}

} // namespace

NameEdit keepStorableName(const QString &edited, int cursor)
{
    // Works on characters (code points) so an emoji goes as one; the kept
    // characters are all Big5, hence one UTF-16 unit each.
    NameEdit kept;
    int keptBeforeCursor = 0;
    const QList<uint> characters = edited.toUcs4();
    int position = 0; // in UTF-16 units of `edited`
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        const int width = QChar::requiresSurrogates(c) ? 2 : 1;
        const bool beforeCursor = position < cursor;
        position += width;
        if (c == u'\r' && i + 1 < characters.size() && characters[i + 1] == u'\n')
            continue; // CR LF is one line break: its LF makes the space
        char32_t keep = c;
        if (isLineBreakOrTab(c)) {
            keep = u' ';
        } else if (isControl(c) || !big5CanStore(c)) {
            kept.refused = true;
            continue;
        }
        kept.text += QString::fromUcs4(&keep, 1);
        if (beforeCursor)
            ++keptBeforeCursor;
    }

    const int excess = int(kept.text.size() - NameWidth);
    if (excess > 0) {
        // What was there before the edit already fitted, so the excess is
        // the end of what was just inserted, which ends at the cursor.
        const int cutEnd = keptBeforeCursor >= excess ? keptBeforeCursor : int(kept.text.size());
        kept.text.remove(cutEnd - excess, excess);
        keptBeforeCursor = std::min(keptBeforeCursor, cutEnd - excess);
        kept.refused = true;
    }
    kept.cursor = keptBeforeCursor;
    return kept;
}

NameValidator::NameValidator(std::function<void()> onRefusal, QObject *parent)
    : QValidator(parent), m_onRefusal(std::move(onRefusal))
{
}

QValidator::State NameValidator::validate(QString &input, int &pos) const
{
    const NameEdit kept = keepStorableName(input, pos);
    if (kept.text != input) {
        input = kept.text;
        pos = kept.cursor;
    }
    if (kept.refused && m_onRefusal)
        m_onRefusal();
    return Acceptable;
}
