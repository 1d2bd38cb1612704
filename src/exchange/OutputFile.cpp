// The export's output file over QSaveFile.
#include "exchange/OutputFile.h"

#include <QDir>

namespace exchange {

// Turns a failed open, write or commit of the QSaveFile into an ExportError with the path in
// native separators and the device's own error text.
OutputFile::OutputFile(const QString& path) : m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly))
        Fail(QStringLiteral("could not be created"));
}

void OutputFile::WriteLine(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + QByteArrayLiteral("\r\n");
    // Both counts are UTF-8 bytes: "é" with its line end is 4.
    if (m_file.write(bytes) != bytes.size())
        Fail(QStringLiteral("could not be written"));
}

void OutputFile::Commit()
{
    if (!m_file.commit())
        Fail(QStringLiteral("could not be written"));
}

void OutputFile::Fail(const QString& what) const
{
    throw ExportError(
        QStringLiteral("The file '%1' %2: %3.")
            .arg(QDir::toNativeSeparators(m_file.fileName()), what, m_file.errorString()));
}

} // namespace exchange
