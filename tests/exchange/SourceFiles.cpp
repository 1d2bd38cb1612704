// Test files.
#include "SourceFiles.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <sqlite3.h>
#include <stdexcept>

namespace testing_support {

namespace {

// Makes SQLite files through the C API and copies, reads, writes and lists files through Qt.
// OpenRaw hands its caller an open handle that the caller must close, and Exec and Bind work on
// what that handle gives. A file that cannot be opened, copied, read or written, or SQL that is
// refused, surfaces as std::runtime_error, which ends the test that asked for it. CreateFlatSource
// goes through RunSql for its tables first and then opens the file again for its rows.
sqlite3* OpenRaw(const QString& path)
{
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &handle,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite usually sets the handle even when opening fails, so it is released here too;
        // closing a null handle does nothing.
        sqlite3_close_v2(handle);
        throw std::runtime_error("cannot open " + path.toStdString());
    }
    return handle;
}

void Exec(sqlite3* handle, const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The text belongs to SQLite, so it is copied before sqlite3_free and the copy goes into
        // the exception.
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("SQL failed: " + message);
    }
}

void Bind(sqlite3_stmt* statement, int index, const db::Value& value)
{
    if (value.isNull()) {
        sqlite3_bind_null(statement, index);
    } else if (value.isInteger()) {
        sqlite3_bind_int64(statement, index, value.toInt());
    } else if (value.isDouble()) {
        sqlite3_bind_double(statement, index, value.toDouble());
    } else {
        const QByteArray text = value.toText().toUtf8();
        // SQLITE_TRANSIENT has SQLite copy the bytes at once; text is destroyed at the end of this
        // block, before the statement is stepped.
        sqlite3_bind_text(statement, index, text.constData(), text.size(), SQLITE_TRANSIENT);
    }
}

} // namespace

// The sql may hold several statements. No transaction is put around them, so those that ran before
// a failing one stay in the file unless sql opens its own.
void RunSql(const QString& path, const QString& sql)
{
    sqlite3* handle = OpenRaw(path);
    try {
        Exec(handle, sql);
    } catch (...) {
        sqlite3_close_v2(handle);
        throw;
    }
    sqlite3_close_v2(handle);
}

void CopyWithCommitsInWal(const QString& path, const QString& sql, const QString& copy)
{
    sqlite3* handle = OpenRaw(path);
    // Runs on return and on a throw, thus after both copies are made.
    const auto close = qScopeGuard([handle] { sqlite3_close_v2(handle); });
    // With automatic checkpoints off, the commits stay in the -wal however large it grows.
    Exec(handle, QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; ") + sql);
    // Copied while the writer is open: its close would move the -wal into the file.
    for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
        // QFile::copy does not overwrite, so neither copy nor its "-wal" may exist beforehand.
        if (!QFile::copy(path + suffix, copy + suffix))
            throw std::runtime_error("cannot copy " + path.toStdString());
    }
}

void CreateFlatSource(const QString& path, const std::vector<FlatRow>& rows, const QString& version)
{
    QString columns = QStringLiteral("Name TEXT, Description TEXT, GlassType INTEGER, "
                                     "PrimaryLiquor TEXT, PrimaryAmount TEXT, Measure1 REAL");
    // Slot 1 has its own column names above; slot 2 adds Ing2, Amt2 and Measure2, and so on to 6.
    for (int slot = 2; slot <= 6; ++slot)
        columns += QStringLiteral(", Ing%1 TEXT, Amt%1 TEXT, Measure%1 REAL").arg(slot);
    RunSql(path, QStringLiteral("CREATE TABLE DatabaseInfo (Property TEXT PRIMARY KEY, Value "
                                "TEXT); INSERT INTO DatabaseInfo VALUES ('Version', '%1'); "
                                "CREATE TABLE POURS11 (%2, Notes TEXT);")
                     .arg(version, columns));
    sqlite3* handle = OpenRaw(path);
    sqlite3_stmt* insert = nullptr;
    // The 21 placeholders are three drink columns and six slots of three; the literal fills Notes.
    sqlite3_prepare_v2(handle,
                       "INSERT INTO POURS11 VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, 'not read')",
                       -1, &insert, nullptr);
    for (const FlatRow& row : rows) {
        Bind(insert, 1, row.name);
        Bind(insert, 2, row.description);
        Bind(insert, 3, row.glass);
        for (int slot = 0; slot < 6; ++slot) {
            // Slot 0 fills parameters 4 to 6 and slot 5 fills 19 to 21.
            Bind(insert, 4 + 3 * slot, row.ingredientSlots[slot].ingredient);
            Bind(insert, 5 + 3 * slot, row.ingredientSlots[slot].amount);
            Bind(insert, 6 + 3 * slot, row.ingredientSlots[slot].measure);
        }
        const int rc = sqlite3_step(insert);
        // A reset keeps the old bindings, but all 21 are bound again for the next row, so no value
        // carries over.
        sqlite3_reset(insert);
        if (rc != SQLITE_DONE) {
            sqlite3_finalize(insert);
            sqlite3_close_v2(handle);
            throw std::runtime_error("cannot insert a POURS11 row");
        }
    }
    sqlite3_finalize(insert);
    sqlite3_close_v2(handle);
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

// Replaces what the file held; a short write counts as a failure.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QStringList FolderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace testing_support
