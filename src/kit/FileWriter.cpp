// The checked file writer over the POSIX calls, so that no step's failure can go unseen behind a
// library's buffering.
#include "kit/FileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

namespace {

// Collects lines in memory and writes them in blocks to a temporary file, which Commit renames
// over the target. Each failing step goes through Fail, which keeps the reason and discards the
// temporary file, so later calls return false at once. The descriptor and the temporary name are
// cleared as soon as they are done with, which tells the destructor what is left to clean up.
constexpr qsizetype kBufferBytes = qsizetype{64} * 1024;

} // namespace

FileWriter::FileWriter(const QString& path) : m_path(path)
{
    const QFileInfo info(path);
    m_target = QFile::encodeName(info.isSymLink() ? info.symLinkTarget() : path);
    struct stat existing
    {
    };
    const bool replacing = ::stat(m_target.constData(), &existing) == 0;
    // A folder in the file's place would only show at the rename, after the work.
    if (replacing && S_ISDIR(existing.st_mode)) {
        errno = EISDIR;
        Fail();
        return;
    }
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        // The name extends the target's own path, so both lie in one folder and the rename stays
        // within one file system.
        m_temporary =
            m_target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        m_fd = ::open(m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another try; O_EXCL makes open fail rather than reuse
        // that file.
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        // The last name tried was not created here, so Discard must not unlink it.
        m_temporary.clear();
        Fail();
        return;
    }
    // The new file keeps the permissions of the one it replaces.
    if (replacing && ::fchmod(m_fd, existing.st_mode & 07777) != 0)
        Fail();
}

FileWriter::~FileWriter()
{
    Discard();
}

bool FileWriter::WriteLine(const QString& line)
{
    if (Failed())
        return false;
    m_buffer += line.toUtf8();
    m_buffer += "\r\n";
    return m_buffer.size() < kBufferBytes || WriteBuffer();
}

bool FileWriter::Finish()
{
    if (Failed())
        return false;
    // Already finished: Commit may follow an explicit Finish.
    if (m_fd < 0)
        return true;
    if (!WriteBuffer() || ::fsync(m_fd) != 0)
        return Fail();
    // The descriptor is given up before the close, so that Discard, reached through Fail, does not
    // close it a second time.
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0 || Fail();
}

bool FileWriter::Commit()
{
    if (!Finish())
        return false;
    if (::rename(m_temporary.constData(), m_target.constData()) != 0)
        return Fail();
    m_temporary.clear();
    return true;
}

bool FileWriter::WriteBuffer()
{
    const char* data = m_buffer.constData();
    qsizetype left = m_buffer.size();
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return Fail();
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        data += written;
        left -= written;
    }
    m_buffer.clear();
    return true;
}

bool FileWriter::Fail()
{
    // Finish calls Fail again after WriteBuffer has already failed, so the first reason stays.
    // errno is read before Discard, whose system calls can change it.
    if (m_error.isEmpty())
        m_error = QString::fromLocal8Bit(std::strerror(errno));
    Discard();
    return false;
}

void FileWriter::Discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
    m_temporary.clear();
    m_buffer.clear();
}

} // namespace app
