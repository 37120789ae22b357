// What players type into the name dialog: plain names, Chinese, emoji, odd characters, far too long, or nothing.
#include "playernames.h"

#include "dice.h"

#include <QStringList>

namespace {

// One character of a kind the score file must cope with.
QString randomCharacter(Dice &dice)
{
    enum class Kind { Ascii, Chinese, Emoji, Other, LoneSurrogate, LineBreak };
    // The weights total 100 (40 + 35 + 10 + 10 + 2 + 3), so printable ASCII carries 40 of them and
    // lone surrogates only 2.
    switch (dice.pick<Kind>({{Kind::Ascii, 40}, {Kind::Chinese, 35}, {Kind::Emoji, 10},
                             {Kind::Other, 10}, {Kind::LoneSurrogate, 2}, {Kind::LineBreak, 3}})) {
    case Kind::Ascii:
        return QString(QChar(dice.between(0x20, 0x7e)));
    case Kind::Chinese:
        return QString(QChar(dice.between(0x4e00, 0x9fff)));
    case Kind::Emoji: {
        // Code points above U+FFFF need a surrogate pair in UTF-16, so the emoji goes in through
        // UCS-4 rather than as a single QChar.
        const char32_t emoji = char32_t(dice.between(0x1f300, 0x1faff));
        return QString::fromUcs4(&emoji, 1);
    }
    case Kind::Other: {
        // Latin with accents, Cyrillic, kana, full-width forms, tab, the replacement character.
        static const QString others = QStringLiteral("éñüßЖжあアＡ１\t\uFFFD€");
        return QString(others[dice.below(others.size())]);
    }
    case Kind::LoneSurrogate:
        // One half of a surrogate pair with no partner, which is not valid UTF-16 on its own.
        return QString(QChar(char16_t(dice.between(0xd800, 0xdfff))));
    case Kind::LineBreak:
        return QString(QChar(dice.chance(0.5) ? u'\r' : u'\n'));
    }
    return {};
}

QString randomText(Dice &dice, int length)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text += randomCharacter(dice);
    return text;
}

} // namespace

QString randomPlayerName(Dice &dice)
{
    static const QStringList typical = {
        QStringLiteral("Tester"), QStringLiteral("ABC"), QStringLiteral("小明"), QStringLiteral("王小明"),
        QStringLiteral("陳大文陳大文陳"), QStringLiteral("Anna-Lena"), QStringLiteral("0123456789"),
        QStringLiteral("  spaced  "), QStringLiteral("😀🎉"), QStringLiteral("林🐼"),
    };
    enum class Answer { Typical, Cancelled, Short, Long, Huge };
    // These weights also total 100. Cancelled gives a null text, the "nothing" a player can
    // answer.
    switch (dice.pick<Answer>({{Answer::Typical, 40}, {Answer::Cancelled, 15}, {Answer::Short, 25},
                               {Answer::Long, 15}, {Answer::Huge, 5}})) {
    case Answer::Typical:
        return typical[dice.below(typical.size())];
    case Answer::Cancelled:
        return QString();
    case Answer::Short:
        // The length counts characters, not UTF-16 units: an emoji adds two units, so a name of 10
        // characters can be up to 20 units long.
        return randomText(dice, dice.between(1, 10));
    case Answer::Long:
        return randomText(dice, dice.between(11, 80));
    case Answer::Huge:
        // Far beyond any line the score file can hold, to test how the save copes with oversized
        // input.
        return randomText(dice, dice.between(1000, 20000));
    }
    return {};
}
