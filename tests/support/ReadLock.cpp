// The reader that holds the file.
#include "ReadLock.h"

#include <sqlite3.h>
#include <stdexcept>

namespace testing_support {

// Opens a second, read-only connection and runs a SELECT inside an open transaction, because BEGIN
// alone takes no lock in SQLite. Closing the connection ends the read.
ReadLock::ReadLock(const QString& path)
{
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_handle,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK ||
        sqlite3_exec(m_handle, "BEGIN; SELECT count(*) FROM Drinks;", nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
        sqlite3_close_v2(m_handle);
        throw std::runtime_error("cannot hold a read of the database");
    }
}

ReadLock::~ReadLock()
{
    // The thread works on this object, so it must end before the members go.
    if (m_releaser.joinable())
        m_releaser.join();
    Release();
}

void ReadLock::Release()
{
    sqlite3_close_v2(m_handle);
    // Null makes a repeated Release harmless, as SQLite ignores closing a null handle.
    m_handle = nullptr;
}

void ReadLock::ReleaseAfter(std::chrono::milliseconds delay)
{
    m_releaser = std::thread([this, delay] {
        std::this_thread::sleep_for(delay);
        Release();
    });
}

} // namespace testing_support
