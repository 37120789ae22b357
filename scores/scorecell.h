// One cell of the score table: no value, a text or a signed whole number.
#pragma once

#include <QString>
#include <QtGlobal>

#include <variant>

class ScoreCell
{
public:
    ScoreCell() = default; // no value

    static ScoreCell fromText(const QString &text);
    static ScoreCell fromNumber(qint64 number);

    bool hasValue() const { return !std::holds_alternative<std::monostate>(m_value); }
    bool isText() const { return std::holds_alternative<QString>(m_value); }
    bool isNumber() const { return std::holds_alternative<qint64>(m_value); }

    // No value gives "", a number its decimal digits, a text itself.
    QString toText() const;
    // No value gives 0, a number itself, a text holding a decimal whole number
    // (spaces around allowed) that number, any other text 0.
    qint64 toNumber() const;

    friend bool operator==(const ScoreCell &, const ScoreCell &) = default;

private:
    std::variant<std::monostate, QString, qint64> m_value;
};
