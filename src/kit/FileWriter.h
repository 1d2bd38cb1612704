// The one way the program writes a file: beside its target under a temporary name, every step
// checked (each write, the flush, the sync to disk, the close), and renamed over the target only
// when all of them worked. A failure leaves the target with its old bytes and removes the
// temporary file. Lines are UTF-8, each ended by CR LF.
#pragma once

#include <QByteArray>
#include <QString>

namespace app {

class FileWriter
{
public:
    // Creates the temporary file; Failed() tells when that was not possible.
    explicit FileWriter(const QString& path);
    // Removes the temporary file unless it was committed.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // False once anything has failed; later lines are then dropped.
    bool WriteLine(const QString& line);
    // Writes out what is buffered, syncs and closes the temporary file, which then holds every
    // line on the disk. The target is not touched yet.
    bool Finish();
    // Finishes, then puts the file in place of the target.
    bool Commit();

    bool Failed() const { return !m_error.isEmpty(); }
    // The system's reason for the first failure ("No space left on device").
    QString ErrorString() const { return m_error; }
    QString FileName() const { return m_path; }

private:
    bool WriteBuffer();
    bool Fail();
    void Discard();

    QString m_path;
    QByteArray m_target;    // where the file goes, a link followed
    QByteArray m_temporary; // empty once committed or removed
    QByteArray m_buffer;
    int m_fd = -1;
    QString m_error;
};

} // namespace app
