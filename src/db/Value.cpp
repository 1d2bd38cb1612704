// Conversions of engine values.
#include "db/Value.h"

#include <charconv>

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
    const auto end = std::to_chars(text + (number < 0 ? 0 : 1), text + sizeof text, number).ptr;
    return QString::fromLatin1(text, end - text);
}

qint64 Value::toInt() const
{
    if (auto i = std::get_if<qint64>(&m_data))
        return *i;
    return qRound64(toDouble());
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
