// The export's output file over app::FileWriter, its failures as ExportError.
#include "exchange/OutputFile.h"

#include <QDir>

namespace exchange {

// Turns each failed step of the checked file writer into an ExportError with the file's name and
// the writer's error text. The constructor tests for failure at once, so an object that exists is
// ready for WriteLine.
OutputFile::OutputFile(const QString& path) : m_file(path)
{
    if (m_file.Failed())
        Fail(QStringLiteral("could not be created"));
}

void OutputFile::WriteLine(const QString& line)
{
    if (!m_file.WriteLine(line))
        Fail(QStringLiteral("could not be written"));
}

void OutputFile::Finish()
{
    if (!m_file.Finish())
        Fail(QStringLiteral("could not be written"));
}

void OutputFile::Commit()
{
    if (!m_file.Commit())
        Fail(QStringLiteral("could not be written"));
}

void OutputFile::Fail(const QString& what) const
{
    // One arg call fills all three places, so a percent sign in the file name is not taken for a
    // placeholder.
    throw ExportError(
        QStringLiteral("The file '%1' %2: %3.")
            .arg(QDir::toNativeSeparators(m_file.FileName()), what, m_file.ErrorString()));
}

} // namespace exchange
