// A text file that the exports write line by line, CR LF after each line. It is written beside
// its target under a temporary name and replaces the target only when it is complete, so a
// failure never leaves half a file.
#pragma once

#include "exchange/ExchangeError.h"

#include <QSaveFile>
#include <QString>

namespace exchange {

class OutputFile
{
public:
    // Creates the temporary file; throws ExportError when the target's folder cannot take it.
    explicit OutputFile(const QString& path);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void WriteLine(const QString& line);
    // Puts the complete file in place of the target. A file never committed is discarded.
    void Commit();

private:
    [[noreturn]] void Fail(const QString& what) const;

    QSaveFile m_file;
};

} // namespace exchange
