// A text file that the exports write line by line, CR LF after each line, through the checked
// writer: it replaces its target only when it is complete and on the disk, so a failure never
// leaves half a file or an emptied one.
#pragma once

#include "exchange/ExchangeError.h"
#include "kit/FileWriter.h"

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
    // Puts every line on the disk without touching the target yet.
    void Finish();
    // Finishes and puts the complete file in place of the target. A file never committed is
    // discarded.
    void Commit();

private:
    [[noreturn]] void Fail(const QString& what) const;

    app::FileWriter m_file;
};

} // namespace exchange
