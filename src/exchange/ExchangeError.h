// The failures of the exports and the merge, each carrying the text the user is told.
#pragma once

#include <QString>
#include <stdexcept>

namespace exchange {

class ExchangeError : public std::runtime_error
{
public:
    explicit ExchangeError(const QString& text)
        : std::runtime_error(text.toStdString()), m_text(text)
    {
    }
    QString Text() const { return m_text; }

private:
    QString m_text;
};

// A file that could not be written, described so that a user can tell which and why.
class ExportError : public ExchangeError
{
public:
    using ExchangeError::ExchangeError;
};

// A merge that ended early: its whole message.
class MergeFailed : public ExchangeError
{
public:
    using ExchangeError::ExchangeError;
};

} // namespace exchange
