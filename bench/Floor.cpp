// The bare engine's loops.
#include "Floor.h"

#include "db/Engine.h"
#include "db/Wildcard.h"

#include <malloc.h>
#include <sqlite3.h>
#include <stdexcept>

namespace bench {

namespace {

// Runs given SQL directly on a SQLite connection of its own and reads each row back, to give a
// time that the program's paths can be compared with. Preparing and binding happen when Rows or
// PerDrink is called, so the function they return holds just the stepping, reading and resetting
// that a caller would time. The returned functions share ownership of their statements and of the
// row counter that LastRows reads, so each run overwrites the count of the one before.
volatile qint64 sink; // what the reads leave, so that the compiler keeps them

// Reads every column of the row as its own type, as a caller that uses the row would.
void ReadRow(sqlite3_stmt* statement)
{
    const int columns = sqlite3_column_count(statement);
    for (int column = 0; column < columns; ++column) {
        // The type is asked before the value is read, because SQLite leaves it undefined after a
        // conversion. NULLs and blobs fall to the default and store nothing.
        switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            sink = sqlite3_column_int64(statement, column);
            break;
        case SQLITE_FLOAT:
            sink = static_cast<qint64>(sqlite3_column_double(statement, column));
            break;
        case SQLITE_TEXT:
            sink = reinterpret_cast<qintptr>(sqlite3_column_text(statement, column)) +
                   sqlite3_column_bytes(statement, column);
            break;
        default:
            break;
        }
    }
}

// Every number is bound as a double, so an integer 5 arrives as 5.0.
void Bind(sqlite3_stmt* statement, int index, const db::Value& value)
{
    if (value.isNull()) {
        sqlite3_bind_null(statement, index);
    } else if (value.isText()) {
        const QByteArray text = value.toText().toUtf8();
        // The UTF-8 bytes live in a local, so SQLite must take its own copy before this block
        // ends.
        sqlite3_bind_text(statement, index, text.constData(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_double(statement, index, value.toDouble());
    }
}

} // namespace

Floor::Floor(const QString& databasePath, qint64 cacheSize)
{
    // NOMUTEX leaves out the connection's lock, so two threads must not use it at once.
    if (sqlite3_open_v2(databasePath.toUtf8().constData(), &m_handle,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        throw std::runtime_error("the floor cannot open " + databasePath.toStdString());
    // SQLite functions belong to one connection, so this must precede preparing any SQL that calls
    // them.
    db::RegisterWildcardFunction(m_handle);
    sqlite3_exec(m_handle, ("PRAGMA cache_size = " + QByteArray::number(cacheSize)).constData(),
                 nullptr, nullptr, nullptr);
}

Floor::~Floor()
{
    // The v2 close defers the real closing until the last statement is finalized, so a returned
    // function may still hold one here.
    sqlite3_close_v2(m_handle);
}

void Floor::ReleaseMemory()
{
    // SQLite frees its cache to the heap first; malloc_trim can then hand those free pages to the
    // system.
    sqlite3_db_release_memory(m_handle);
    malloc_trim(0);
}

std::shared_ptr<sqlite3_stmt> Floor::Prepare(const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_handle, sql.toUtf8().constData(), -1, &statement, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error("the floor cannot prepare: " +
                                 std::string(sqlite3_errmsg(m_handle)));
    return {statement, sqlite3_finalize};
}

std::function<void()> Floor::Rows(const QString& sql, const SqlParameters& parameters)
{
    auto statement = Prepare(sql);
    // Bound once, since sqlite3_reset keeps bindings and each later run uses the same values.
    for (const auto& [name, value] : parameters)
        Bind(statement.get(), sqlite3_bind_parameter_index(statement.get(), name.toUtf8()), value);
    return [statement, rows = m_rows] {
        *rows = 0;
        while (sqlite3_step(statement.get()) == SQLITE_ROW) {
            ReadRow(statement.get());
            ++*rows;
        }
        sqlite3_reset(statement.get());
    };
}

std::function<void()> Floor::PerDrink(const QString& namesSql, const QString& sql,
                                      const QString& parameter)
{
    auto names = Prepare(namesSql);
    auto each = Prepare(sql);
    const int index = sqlite3_bind_parameter_index(each.get(), parameter.toUtf8());
    return [names, each, index, rows = m_rows] {
        *rows = 0;
        while (sqlite3_step(names.get()) == SQLITE_ROW) {
            // SQLITE_STATIC avoids a copy: the name's bytes stay valid until names steps again,
            // and by then the inner statement has been reset. The next round binds anew before
            // stepping.
            sqlite3_bind_text(each.get(), index,
                              reinterpret_cast<const char*>(sqlite3_column_text(names.get(), 0)),
                              sqlite3_column_bytes(names.get(), 0), SQLITE_STATIC);
            while (sqlite3_step(each.get()) == SQLITE_ROW) {
                ReadRow(each.get());
                ++*rows;
            }
            sqlite3_reset(each.get());
        }
        sqlite3_reset(names.get());
    };
}

} // namespace bench
