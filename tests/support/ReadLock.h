// Another program reading the drink database, as `sqlite3 DRINKS96.MDB` with `begin; select
// count(*) from Drinks;` left open: a connection of its own that holds a read transaction, so
// that no other connection can commit a write until it ends.
#pragma once

#include <QString>
#include <chrono>
#include <thread>

struct sqlite3;

namespace testing_support {

class ReadLock
{
public:
    explicit ReadLock(const QString& path);
    ~ReadLock();
    ReadLock(const ReadLock&) = delete;
    ReadLock& operator=(const ReadLock&) = delete;

    void Release();
    // Ends the read from another thread after a while, as a reader does that finishes its work
    // on its own while the program waits.
    void ReleaseAfter(std::chrono::milliseconds delay);

private:
    sqlite3* m_handle = nullptr;
    std::thread m_releaser;
};

} // namespace testing_support
