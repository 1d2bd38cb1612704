// Conversions of engine values.
#include "db/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace db {

double LeadingNumber(QStringView text, bool* ok)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i].unicode() < 128 && text[i].isDigit()) {
            ++i;
            ++digits;
        }
    }
    // A sign or a point alone is not a number: "-" and "." end here, while ".5" and "5." each have
    // a digit and go on.
    if (digits == 0) {
        if (ok)
            *ok = false;
        return 0.0;
    }
    qsizetype end = i;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        const qsizetype expStart = j;
        while (j < n && text[j].unicode() < 128 && text[j].isDigit())
            ++j;
        // The exponent counts only if a digit follows it: "2e3x" gives 2000, but "2eggs" stops
        // before the e and gives 2.
        if (j > expStart)
            end = j;
    }
    if (ok)
        *ok = true;
    return text.mid(start, end - start).toString().toDouble();
}

QString TrimBlanks(QStringView text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && text[start] == u' ')
        ++start;
    while (end > start && text[end - 1] == u' ')
        --end;
    return text.mid(start, end - start).toString();
}

QString SignedNumberText(const QString& numberText)
{
    return numberText.startsWith(u'-') ? numberText : u' ' + numberText;
}

QString SignedNumberText(qint64 number)
{
    // Made in one go: exports and progress texts make one for every row.
    char text[24] = {' '};
    // A negative number starts at index 0, so its minus sign replaces the blank. The longest
    // qint64 takes 20 characters, which fit in the 24.
    const auto end = std::to_chars(text + (number < 0 ? 0 : 1), text + sizeof text, number).ptr;
    return QString::fromLatin1(text, end - text);
}

QString DecimalText(double number)
{
    // The rounded digits and the exponent: "d.dddddddddddddde+x".
    const QString scientific = QString::number(std::fabs(number), 'e', 14);
    const qsizetype e = scientific.indexOf(u'e');
    const QString digits = scientific.left(e).remove(u'.');
    const int exponent = scientific.mid(e + 1).toInt();
    QString text;
    // The exponent places the point among the 15 digits: 1e20 gets 6 more zeros, 12.5 (exponent 1)
    // is split after two digits, and 0.05 (exponent -2) gets one zero after the point.
    if (exponent >= digits.size() - 1)
        text = digits + QString(exponent - (digits.size() - 1), u'0');
    else if (exponent >= 0)
        text = digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
    else
        text = u'.' + QString(-exponent - 1, u'0') + digits;
    // Only zeros after a point may go; without this test 1e20 would shrink to "1".
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return number < 0 ? u'-' + text : text;
}

qint64 Value::toInt() const
{
    if (auto i = std::get_if<qint64>(&m_data))
        return *i;
    // A hand-edited file can hold any real: beyond the 64-bit range it reads as the nearest
    // end of the range, and NaN as 0.
    const double number = toDouble();
    if (std::isnan(number))
        return 0;
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    // The largest qint64 is 2^63 - 1, so 2^63 itself must be caught here, before a cast that could
    // not hold it.
    if (number >= kLimit)
        return std::numeric_limits<qint64>::max();
    if (number <= -kLimit)
        return std::numeric_limits<qint64>::min();
    // From 2^52 on a double has no fraction left to round, and adding one half could overflow.
    if (std::abs(number) >= 4503599627370496.0)
        return static_cast<qint64>(number);
    return qRound64(number);
}

double Value::toDouble() const
{
    if (auto i = std::get_if<qint64>(&m_data))
        return static_cast<double>(*i);
    if (auto d = std::get_if<double>(&m_data))
        return *d;
    if (auto s = std::get_if<QString>(&m_data))
        return LeadingNumber(*s);
    return 0.0;
}

QString Value::toText() const
{
    if (auto i = std::get_if<qint64>(&m_data))
        return QString::number(*i);
    if (auto d = std::get_if<double>(&m_data))
        return QString::number(*d, 'g', 15);
    if (auto s = std::get_if<QString>(&m_data))
        return *s;
    return QString();
}

} // namespace db
