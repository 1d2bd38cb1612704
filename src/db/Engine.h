// The database engine layer: the few operations the program needs of a drink database,
// under the names the rest of the program uses (OpenDatabase, QueryDef, Recordset ...), over
// SQLite.
#pragma once

#include "db/Value.h"

#include <QString>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

struct sqlite3;
class QTemporaryDir;

namespace db {

// Every failure of the engine surfaces as this one type: a number and a description text.
class EngineError : public std::runtime_error
{
public:
    EngineError(int number, const QString& description);
    int Number() const { return m_number; }
    QString Description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

// Error numbers of the layer itself; SQLite's own result codes are passed through otherwise.
enum ErrorNumber {
    kErrFileNotFound = 3024,
    kErrNoCurrentRecord = 3021,
    kErrItemNotFound = 3265,
    kErrNotATable = 3251,
    kErrCancelled = 3059,
    kErrTooMuchWork = 3035,
};

enum RecordsetType { dbOpenTable = 1, dbOpenDynaset = 2, dbOpenSnapshot = 4 };

class Statement;
class Database;
class QueryDef;

using Parameters = std::map<QString, Value>;

// The rows of a query, a table or an SQL text, read forward from the first row.
class Recordset
{
public:
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Above 0 exactly when a row was found: only meant as the "has rows" test.
    long RecordCount() const { return m_visited; }
    bool Eof() const { return m_eof; }
    void MoveNext();
    void MoveFirst();
    Value Fields(const QString& name) const;
    // A field's text as the file holds it, UTF-8, without a copy: for reading many rows into a
    // list. Valid until the row set moves; Null reads as the empty text.
    QUtf8StringView FieldText(const QString& name) const;
    // Re-runs the same prepared statement with its query's current parameters.
    void Requery();
    void Close();

    // Table row sets only.
    void Index(const QString& indexName);
    void Seek(const QString& comparison, const Value& key);
    bool NoMatch() const { return m_noMatch; }
    void AddNew();
    void SetField(const QString& name, const Value& value);
    void Update();

private:
    friend class Database;
    friend class QueryDef;
    Recordset(Database* database, std::shared_ptr<Statement> statement,
              std::shared_ptr<const Parameters> parameters, QString table);
    void Run();
    void Step();
    Statement& Current() const;
    int CurrentColumn(const QString& name) const;

    Database* m_database;
    std::shared_ptr<Statement> m_statement;
    std::shared_ptr<const Parameters> m_parameters;
    QString m_table;
    std::shared_ptr<Statement> m_seek;
    QString m_indexColumn;
    bool m_indexNoCase = false;
    bool m_seeking = false;
    bool m_noMatch = false;
    bool m_eof = true;
    long m_visited = 0;
    std::vector<std::pair<QString, Value>> m_newRow;
    bool m_adding = false;
};

// A stored query, prepared once; its named parameters are kept between runs.
class QueryDef
{
public:
    ~QueryDef();
    QueryDef(const QueryDef&) = delete;
    QueryDef& operator=(const QueryDef&) = delete;

    class Parameter
    {
    public:
        Parameter& operator=(const Value& value);

    private:
        friend class QueryDef;
        Parameter(QueryDef& query, QString name) : m_query(query), m_name(std::move(name)) {}
        QueryDef& m_query;
        QString m_name;
    };
    Parameter Parameters(const QString& name);

    std::unique_ptr<Recordset> OpenRecordset(int type = dbOpenDynaset);
    void Execute();
    void Close();
    QString Name() const { return m_name; }

private:
    friend class Database;
    QueryDef(Database* database, QString name, std::shared_ptr<Statement> statement);
    std::shared_ptr<Statement> FreeStatement();

    Database* m_database;
    QString m_name;
    std::shared_ptr<Statement> m_statement;
    std::vector<std::shared_ptr<Statement>> m_spares;
    std::shared_ptr<db::Parameters> m_parameters;
};

class Database
{
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The file's format version text, kept in the file ("3.0" for the current format).
    QString Version();
    std::unique_ptr<QueryDef> OpenQueryDef(const QString& name);
    // A stored query without parameters, a table (type 1 or a table name) or an SQL text.
    std::unique_ptr<Recordset> OpenRecordset(const QString& source, int type = dbOpenDynaset);
    void Execute(const QString& sql);

    QString Path() const { return m_path; }
    bool ReadOnly() const { return m_readOnly; }
    // Whether a transaction or savepoint is open on the connection.
    bool InTransaction() const;
    // For tests that look under the layer.
    sqlite3* Handle() const { return m_handle; }

    // Guards for a foreign file, whose values and stored queries are not to be trusted: no text
    // or blob longer than maxValueBytes is read, and no statement may take more than
    // maxStatementWork of the engine's steps from its start (it fails with kErrTooMuchWork).
    // keepGoing is asked every few microseconds while a statement runs; when it says false,
    // the statement fails with kErrCancelled.
    void Guard(int maxValueBytes, qint64 maxStatementWork, std::function<bool()> keepGoing);

    // Internal helpers shared with QueryDef and Recordset.
    std::shared_ptr<Statement> Prepare(const QString& sql);
    // A statement kept for the connection's life, for the inserts that run again and again.
    std::shared_ptr<Statement> PrepareCached(const QString& sql);
    // Every statement of the connection runs through here, so that its work is counted.
    int Step(Statement& statement);
    [[noreturn]] void Fail(int code);

private:
    friend std::unique_ptr<Database> OpenDatabase(const QString& path, bool readOnly);
    Database(sqlite3* handle, QString path, bool readOnly);
    bool IsTable(const QString& name);
    QString StoredQuerySql(const QString& name);
    static int OnProgress(void* database);
    bool Watch();

    std::map<QString, std::shared_ptr<Statement>> m_cache;
    sqlite3* m_handle;
    QString m_path;
    bool m_readOnly;
    // A private copy of a read-only file whose committed writes still lie in its -wal.
    std::unique_ptr<QTemporaryDir> m_copy;
    qint64 m_maxWork = 0;
    std::function<bool()> m_keepGoing;
    qint64* m_work = nullptr; // the running statement's count
    int m_stopped = 0;        // why the progress watch interrupted it
    std::exception_ptr m_watchError;
};

// Opens an existing drink database, shared, for reading and writing; never creates a file.
// A read-only database (a merge source) also runs every statement under a read-only authorizer.
std::unique_ptr<Database> OpenDatabase(const QString& path, bool readOnly = false);

// Rows that belong together: everything since the constructor is undone unless Commit() is called.
// Nested in another one, it commits or undoes only its own part. When it ends in a failure, the
// connection is left outside every transaction but the ones around it, and the outermost one
// leaves it outside all: a failed commit is rolled back in full, so that the next write is a
// transaction of its own and reaches the file.
class Transaction
{
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    void Undo() noexcept;

    Database& m_database;
    bool m_outermost;
    bool m_open = true;
};

// Many reads under one lock of the file: outside a transaction each statement locks the file
// and checks it for changes again, which costs more than a short indexed query. A read-only
// database is opened without locks and needs none. No write goes inside one: its end could not
// report a commit that fails.
class ReadTransaction
{
public:
    explicit ReadTransaction(Database& database);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Database& m_database;
};

// A larger page cache while one command reads every drink: the engine's default 2 MB holds a
// small part of a large collection, so a walk over every drink reads the same pages from the
// file again and again. The cache goes back to its size at the end, so that the memory is not
// kept after the command.
class BulkRead
{
public:
    explicit BulkRead(Database& database);
    ~BulkRead();
    BulkRead(const BulkRead&) = delete;
    BulkRead& operator=(const BulkRead&) = delete;

private:
    Database& m_database;
    qint64 m_previousSize = 0;
};

} // namespace db
