// A field or parameter value as the engine layer hands it out: Null, integer, double or text.
#pragma once

#include <QString>
#include <variant>

namespace db {

class Value
{
public:
    Value() = default;
    Value(int v) : m_data(static_cast<qint64>(v)) {}
    Value(qint64 v) : m_data(v) {}
    Value(double v) : m_data(v) {}
    Value(const QString& v) : m_data(v) {}
    Value(const char* v) : m_data(QString::fromUtf8(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(m_data); }
    bool isText() const { return std::holds_alternative<QString>(m_data); }
    bool isInteger() const { return std::holds_alternative<qint64>(m_data); }
    bool isDouble() const { return std::holds_alternative<double>(m_data); }

    // Null reads as 0 and as the empty text; text reads as its leading number.
    qint64 toInt() const;
    double toDouble() const;
    QString toText() const;

    bool operator==(const Value& other) const { return m_data == other.m_data; }

private:
    std::variant<std::monostate, qint64, double, QString> m_data;
};

// The number a text begins with, after leading blanks: "12 Ounces" gives 12, "abc" gives 0.
// `ok` tells whether any number was read at all.
double LeadingNumber(QStringView text, bool* ok = nullptr);

// The text without the blanks at its ends; tabs and line breaks are not blanks and stay.
QString TrimBlanks(QStringView text);

// A number as the program writes it into rows, files and other windows: a leading blank where
// a plus sign would stand (" 7", "-2").
QString SignedNumberText(const QString& numberText);
QString SignedNumberText(qint64 number);

// A finite number in decimal digits, never in exponent form ("1e-05", "9e+99"): fifteen
// significant digits at most, no 0 before the point (".5") and no trailing zeros after it.
QString DecimalText(double number);

} // namespace db
