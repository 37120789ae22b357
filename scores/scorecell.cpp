// Conversions of a score cell to text and to number.
#include "scorecell.h"

#include <limits>

namespace {

// The number a text holds: optional spaces, an optional sign, decimal digits,
// optional spaces. Anything else holds no number and gives 0.
qint64 decimalTextValue(QStringView text);

} // namespace

ScoreCell ScoreCell::fromText(const QString &text)
{
    ScoreCell cell;
    cell.m_value = text;
    return cell;
}

ScoreCell ScoreCell::fromNumber(qint64 number)
{
    ScoreCell cell;
    cell.m_value = number;
    return cell;
}

QString ScoreCell::toText() const
{
    if (const auto *text = std::get_if<QString>(&m_value))
        return *text;
    if (const auto *number = std::get_if<qint64>(&m_value))
        return QString::number(*number);
    return QString();
}

qint64 ScoreCell::toNumber() const
{
    if (const auto *number = std::get_if<qint64>(&m_value))
        return *number;
    if (const auto *text = std::get_if<QString>(&m_value))
        return decimalTextValue(*text);
    return 0;
}

namespace {

qint64 decimalTextValue(QStringView text)
{
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    if (text.isEmpty())
        return 0;

    // A file may claim more than 64 bits hold; such a score still outranks
    // (or trails) every real one, so it saturates instead of reading as 0.
    constexpr qint64 limit = std::numeric_limits<qint64>::max();
    qint64 magnitude = 0;
    bool saturated = false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return 0;
        const int digit = c.unicode() - u'0';
        if (magnitude > (limit - digit) / 10)
            saturated = true;
        else if (!saturated)
            magnitude = magnitude * 10 + digit;
    }
    if (saturated)
        return negative ? std::numeric_limits<qint64>::min() : limit;
    return negative ? -magnitude : magnitude;
}

} // namespace
