// The engine layer over SQLite: prepared statements reused across runs, Null-aware fields,
// table row sets with seek and insert, and the read-only guard for foreign files.
#include "db/Engine.h"

#include "db/Wildcard.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <sqlite3.h>
#include <utility>

namespace db {

// Wraps an SQLite connection in databases, stored queries and row sets that report failures by
// throwing EngineError. A Database prepares statements; a QueryDef keeps one for its stored SQL
// and lends it, or a spare, to the row sets it opens; a Recordset binds parameters, steps, and
// reads fields straight from the statement's current row. A statement serves one row set at a
// time, tracked by its inUse flag, which closing the row set clears. Databases are handed on as
// plain pointers, so a Database must outlive its queries and row sets.
EngineError::EngineError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
{
}

// One prepared SQLite statement with its column names; shared between a QueryDef and the
// row sets it opens, and used by one row set at a time.
class Statement
{
public:
    Statement(sqlite3_stmt* handle) : m_handle(handle)
    {
        const int count = sqlite3_column_count(handle);
        m_columns.reserve(count);
        for (int i = 0; i < count; ++i)
            m_columns.push_back(QString::fromUtf8(sqlite3_column_name(handle, i)));
    }
    // The statement owns its SQLite handle; copying is ruled out because two owners would finalize
    // it twice.
    ~Statement() { sqlite3_finalize(m_handle); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* Handle() const { return m_handle; }

    // Names as the program spells them first: a loop over many rows asks the same name for
    // each, and an exact comparison is cheap beside one without regard to case.
    int ColumnIndex(const QString& name) const
    {
        const int count = static_cast<int>(m_columns.size());
        for (int i = 0; i < count; ++i) {
            if (m_columns[i] == name)
                return i;
        }
        for (int i = 0; i < count; ++i) {
            if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    Value Column(int i) const
    {
        // SQLite types each value, not each column, so the type is asked for every row. Blobs take
        // the default branch and are read as UTF-8 text.
        switch (sqlite3_column_type(m_handle, i)) {
        case SQLITE_INTEGER:
            return Value(static_cast<qint64>(sqlite3_column_int64(m_handle, i)));
        case SQLITE_FLOAT:
            return Value(sqlite3_column_double(m_handle, i));
        case SQLITE_NULL:
            return Value();
        default: {
            // The text is fetched before its byte count, because the fetch may convert the value
            // and the count must describe the converted form.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_handle, i));
            return Value(QString::fromUtf8(text, sqlite3_column_bytes(m_handle, i)));
        }
        }
    }

    void Bind(int index, const Value& value, Database& database)
    {
        int rc;
        if (value.isNull())
            rc = sqlite3_bind_null(m_handle, index);
        else if (value.isInteger())
            rc = sqlite3_bind_int64(m_handle, index, value.toInt());
        else if (value.isDouble())
            rc = sqlite3_bind_double(m_handle, index, value.toDouble());
        else {
            const QByteArray text = value.toText().toUtf8();
            rc = sqlite3_bind_text64(m_handle, index, text.constData(), text.size(),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        if (rc != SQLITE_OK)
            database.Fail(rc);
    }

    int ParameterIndex(const QString& name) const
    {
        // SQLite knows a parameter by its name with the prefix, so "Name" is tried as ":Name",
        // "@Name" and "$Name". Its indexes start at 1, which leaves 0 to mean not found. Unlike
        // column names, the match is case-sensitive.
        for (const char* prefix : {":", "@", "$"}) {
            const QByteArray key = QByteArray(prefix) + name.toUtf8();
            if (int index = sqlite3_bind_parameter_index(m_handle, key.constData()))
                return index;
        }
        return 0;
    }

    void Reset()
    {
        sqlite3_reset(m_handle);
        sqlite3_clear_bindings(m_handle);
        work = 0;
    }

    bool inUse = false;
    // The engine's steps since the last reset, as the progress watch counts them.
    qint64 work = 0;

private:
    sqlite3_stmt* m_handle;
    std::vector<QString> m_columns;
};

namespace {

// The engine's steps between two calls of the progress watch: a few microseconds of work.
constexpr int kWorkPerWatch = 1000;

EngineError NotFound(const QString& name)
{
    return EngineError(kErrItemNotFound,
                       QStringLiteral("Item '%1' not found in this collection.").arg(name));
}

// Table and column names cannot be bound as parameters, so they go into the SQL text in double
// quotes, with inner quotes doubled: a"b becomes "a""b".
QString Quoted(const QString& identifier)
{
    QString quoted = identifier;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// A foreign file may only be read: its stored SQL runs under this guard.
int ReadOnlyAuthorizer(void*, int action, const char* arg1, const char* arg2, const char*,
                       const char*)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_FUNCTION: {
        const QByteArray name = QByteArray(arg2 ? arg2 : "").toLower();
        return (name == "load_extension" || name == "fts3_tokenizer") ? SQLITE_DENY : SQLITE_OK;
    }
    case SQLITE_PRAGMA: {
        // Index() looks up key columns through table_info and index_xinfo, so these must stay
        // allowed for seeks to work on a read-only file.
        const QByteArray name = QByteArray(arg1 ? arg1 : "").toLower();
        return (name == "table_info" || name == "index_xinfo" || name == "index_info")
                   ? SQLITE_OK
                   : SQLITE_DENY;
    }
    default:
        // Everything not listed is refused, which covers writes, attaching files and also
        // savepoints; ReadTransaction depends on knowing the last.
        return SQLITE_DENY;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------

Recordset::Recordset(Database* database, std::shared_ptr<Statement> statement,
                     std::shared_ptr<const Parameters> parameters, QString table)
    : m_database(database), m_statement(std::move(statement)), m_parameters(std::move(parameters)),
      m_table(std::move(table))
{
    m_statement->inUse = true;
}

Recordset::~Recordset()
{
    Close();
}

void Recordset::Close()
{
    // The flag is lowered while the pointer is still held, so that the owning query can lend the
    // statement again. The reset also ends the read the statement had open. A second Close() finds
    // both pointers empty and does nothing.
    for (auto* statement : {&m_statement, &m_seek}) {
        if (*statement) {
            (*statement)->Reset();
            (*statement)->inUse = false;
            statement->reset();
        }
    }
    m_eof = true;
}

Statement& Recordset::Current() const
{
    if (!m_statement)
        throw EngineError(kErrNoCurrentRecord, QStringLiteral("The row set is closed."));
    // After a Seek() the current row is the seek's, so Fields() and MoveNext() walk its matches
    // until Run() or Index() switches back to the main statement.
    return m_seeking ? *m_seek : *m_statement;
}

void Recordset::Run()
{
    Statement& statement = *m_statement;
    statement.Reset();
    // The parameters are the query's own shared map, not a snapshot, so a value assigned after
    // opening takes effect at the next Requery(). Names that the SQL does not use are skipped.
    if (m_parameters) {
        for (const auto& [name, value] : *m_parameters) {
            if (int index = statement.ParameterIndex(name))
                statement.Bind(index, value, *m_database);
        }
    }
    m_seeking = false;
    m_noMatch = false;
    m_visited = 0;
    Step();
}

void Recordset::Step()
{
    Statement& statement = Current();
    const int rc = m_database->Step(statement);
    if (rc == SQLITE_ROW) {
        m_eof = false;
        ++m_visited;
    } else if (rc == SQLITE_DONE) {
        m_eof = true;
    } else {
        m_eof = true;
        sqlite3_reset(statement.Handle());
        m_database->Fail(rc);
    }
}

void Recordset::MoveNext()
{
    // Stepping a finished SQLite statement would quietly start it again from the first row, so
    // moving past the end has to be stopped here.
    if (m_eof)
        throw EngineError(kErrNoCurrentRecord, QStringLiteral("No current record."));
    Step();
}

void Recordset::MoveFirst()
{
    if (!m_statement)
        throw EngineError(kErrNoCurrentRecord, QStringLiteral("The row set is closed."));
    // SQLite statements cannot step backwards, so going to the first row runs the query again.
    // That also picks up changed data and leaves any seek.
    Run();
}

void Recordset::Requery()
{
    MoveFirst();
}

int Recordset::CurrentColumn(const QString& name) const
{
    const Statement& statement = Current();
    if (m_eof)
        throw EngineError(kErrNoCurrentRecord, QStringLiteral("No current record."));
    const int index = statement.ColumnIndex(name);
    if (index < 0)
        throw NotFound(name);
    return index;
}

Value Recordset::Fields(const QString& name) const
{
    const int index = CurrentColumn(name);
    return Current().Column(index);
}

QUtf8StringView Recordset::FieldText(const QString& name) const
{
    const int index = CurrentColumn(name);
    sqlite3_stmt* handle = Current().Handle();
    // The view points into SQLite's own buffer and makes no copy, so it must be used up before the
    // row set moves, is reset or closes. Null gives an empty view.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle, index));
    return QUtf8StringView(text, text ? sqlite3_column_bytes(handle, index) : 0);
}

void Recordset::Index(const QString& indexName)
{
    if (m_table.isEmpty())
        throw EngineError(kErrNotATable, QStringLiteral("Operation is not supported for this "
                                                        "type of object."));
    QString column;
    bool noCase = false;
    if (indexName.compare(QStringLiteral("PrimaryKey"), Qt::CaseInsensitive) == 0) {
        auto info = m_database->Prepare(QStringLiteral("SELECT name FROM pragma_table_info(?1) "
                                                       "WHERE pk = 1"));
        info->Bind(1, m_table, *m_database);
        if (m_database->Step(*info) == SQLITE_ROW)
            column = info->Column(0).toText();
    } else {
        auto info = m_database->Prepare(
            QStringLiteral("SELECT name, coll FROM pragma_index_xinfo(?1) WHERE key = 1 "
                           "ORDER BY seqno LIMIT 1"));
        info->Bind(1, m_table + u'.' + indexName, *m_database);
        if (m_database->Step(*info) == SQLITE_ROW) {
            column = info->Column(0).toText();
            noCase = info->Column(1).toText().compare(QStringLiteral("NOCASE"),
                                                      Qt::CaseInsensitive) == 0;
        }
    }
    if (column.isEmpty())
        throw EngineError(kErrItemNotFound,
                          QStringLiteral("'%1' is not an index in this table.").arg(indexName));
    m_indexColumn = column;
    m_indexNoCase = noCase;
    if (m_seek) {
        // The row found by the last seek goes with its statement: back to the table's rows.
        m_seek->Reset();
        m_seek->inUse = false;
        m_seek.reset();
        m_seeking = false;
        m_eof = true;
    }
}

void Recordset::Seek(const QString& comparison, const Value& key)
{
    if (m_indexColumn.isEmpty())
        throw EngineError(kErrItemNotFound, QStringLiteral("No index is set for the seek."));
    if (comparison.trimmed() != QStringLiteral("="))
        throw EngineError(3001, QStringLiteral("Invalid argument."));
    // The seek statement is prepared once and reused with new keys until Index() drops it. With a
    // NOCASE index the comparison is NOCASE too, so the key "GIN" finds "gin".
    if (!m_seek) {
        m_seek = m_database->Prepare(
            QStringLiteral("SELECT * FROM %1 WHERE %2 = ?1%3 ORDER BY "
                           "rowid")
                .arg(Quoted(m_table), Quoted(m_indexColumn),
                     m_indexNoCase ? QStringLiteral(" COLLATE NOCASE") : QString()));
        m_seek->inUse = true;
    }
    m_seek->Reset();
    m_seek->Bind(1, key, *m_database);
    // Must be set before Step(), which picks the statement to run through Current().
    m_seeking = true;
    m_visited = 0;
    Step();
    // Records whether the first step found a row; walking on to the end of the matches later does
    // not change it.
    m_noMatch = m_eof;
}

void Recordset::AddNew()
{
    if (m_table.isEmpty())
        throw EngineError(kErrNotATable, QStringLiteral("Operation is not supported for this "
                                                        "type of object."));
    // A row begun earlier but never written is dropped here.
    m_newRow.clear();
    m_adding = true;
}

void Recordset::SetField(const QString& name, const Value& value)
{
    if (!m_adding)
        throw EngineError(3020, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    // Setting a field again, in whatever case, replaces its value, so that the INSERT names the
    // column once.
    for (auto& field : m_newRow) {
        if (field.first.compare(name, Qt::CaseInsensitive) == 0) {
            field.second = value;
            return;
        }
    }
    m_newRow.emplace_back(name, value);
}

void Recordset::Update()
{
    if (!m_adding)
        throw EngineError(3020, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    m_adding = false;
    QStringList columns, marks;
    for (const auto& field : m_newRow) {
        columns << Quoted(field.first);
        marks << QStringLiteral("?");
    }
    const QString sql = m_newRow.empty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Quoted(m_table))
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(Quoted(m_table), columns.join(u','), marks.join(u','));
    auto insert = m_database->PrepareCached(sql);
    insert->Reset();
    for (int i = 0; i < static_cast<int>(m_newRow.size()); ++i)
        insert->Bind(i + 1, m_newRow[i].second, *m_database);
    const int rc = m_database->Step(*insert);
    insert->Reset();
    m_newRow.clear();
    if (rc != SQLITE_DONE)
        m_database->Fail(rc);
}

// ---------------------------------------------------------------------------------------------

QueryDef::QueryDef(Database* database, QString name, std::shared_ptr<Statement> statement)
    : m_database(database), m_name(std::move(name)), m_statement(std::move(statement)),
      m_parameters(std::make_shared<db::Parameters>())
{
}

QueryDef::~QueryDef() = default;

QueryDef::Parameter& QueryDef::Parameter::operator=(const Value& value)
{
    if (!m_query.m_statement)
        throw EngineError(kErrItemNotFound, QStringLiteral("The query is closed."));
    // Checked at the assignment, so a wrong name fails here and not as a silently unbound Null
    // during the run.
    if (m_query.m_statement->ParameterIndex(m_name) == 0)
        throw EngineError(
            kErrItemNotFound,
            QStringLiteral("Parameter '%1' not found in query '%2'.").arg(m_name, m_query.m_name));
    (*m_query.m_parameters)[m_name] = value;
    return *this;
}

QueryDef::Parameter QueryDef::Parameters(const QString& name)
{
    return Parameter(*this, name);
}

std::shared_ptr<Statement> QueryDef::FreeStatement()
{
    if (!m_statement)
        throw EngineError(kErrItemNotFound, QStringLiteral("The query is closed."));
    if (!m_statement->inUse)
        return m_statement;
    // A second row set open on the same query at once gets a statement of its own, kept for
    // the next time, so that reopening in a loop never prepares per row.
    for (const auto& spare : m_spares) {
        if (!spare->inUse)
            return spare;
    }
    // The spare is compiled from the first statement's own SQL text. The new Recordset marks it as
    // taken, so there are never more spares than the most extra row sets open at once.
    m_spares.push_back(m_database->Prepare(QString::fromUtf8(sqlite3_sql(m_statement->Handle()))));
    return m_spares.back();
}

std::unique_ptr<Recordset> QueryDef::OpenRecordset(int)
{
    std::unique_ptr<Recordset> rows(new Recordset(m_database, FreeStatement(), m_parameters, {}));
    // Run before returning, so the caller starts on the first row, or at the end if there is none.
    rows->Run();
    return rows;
}

void QueryDef::Execute()
{
    auto statement = FreeStatement();
    statement->Reset();
    for (const auto& [name, value] : *m_parameters) {
        if (int index = statement->ParameterIndex(name))
            statement->Bind(index, value, *m_database);
    }
    int rc;
    while ((rc = m_database->Step(*statement)) == SQLITE_ROW) {
    }
    statement->Reset();
    if (rc != SQLITE_DONE)
        m_database->Fail(rc);
}

void QueryDef::Close()
{
    // Row sets still open share ownership of their statements and can go on reading; opening,
    // executing or assigning a parameter on the closed query throws.
    m_spares.clear();
    m_statement.reset();
}

// ---------------------------------------------------------------------------------------------

Database::Database(sqlite3* handle, QString path, bool readOnly)
    : m_handle(handle), m_path(std::move(path)), m_readOnly(readOnly)
{
}

Database::~Database()
{
    // Cached statements are finalized before the close. sqlite3_close_v2 puts off the real close
    // until statements still held elsewhere are finalized as well.
    m_cache.clear();
    sqlite3_close_v2(m_handle);
}

bool Database::InTransaction() const
{
    return sqlite3_get_autocommit(m_handle) == 0;
}

void Database::Guard(int maxValueBytes, qint64 maxStatementWork, std::function<bool()> keepGoing)
{
    sqlite3_limit(m_handle, SQLITE_LIMIT_LENGTH, maxValueBytes);
    m_maxWork = maxStatementWork;
    m_keepGoing = std::move(keepGoing);
    sqlite3_progress_handler(m_handle, kWorkPerWatch, &Database::OnProgress, this);
}

int Database::OnProgress(void* database)
{
    return static_cast<Database*>(database)->Watch() ? 0 : 1;
}

bool Database::Watch()
{
    if (m_work) {
        *m_work += kWorkPerWatch;
        if (*m_work > m_maxWork) {
            m_stopped = kErrTooMuchWork;
            return false;
        }
    }
    // Nothing may be thrown through the engine's own frames: kept, and thrown after the step.
    try {
        if (m_keepGoing && !m_keepGoing()) {
            m_stopped = kErrCancelled;
            return false;
        }
    } catch (...) {
        m_watchError = std::current_exception();
        m_stopped = kErrCancelled;
        return false;
    }
    return true;
}

int Database::Step(Statement& statement)
{
    qint64* outer = std::exchange(m_work, &statement.work);
    const int rc = sqlite3_step(statement.Handle());
    m_work = outer;
    return rc;
}

void Database::Fail(int code)
{
    if (const int stopped = std::exchange(m_stopped, 0); stopped && code == SQLITE_INTERRUPT) {
        if (m_watchError)
            std::rethrow_exception(std::exchange(m_watchError, nullptr));
        if (stopped == kErrCancelled)
            throw EngineError(stopped, QStringLiteral("The operation was cancelled."));
        throw EngineError(stopped, QStringLiteral("A query did more work than %1 million steps "
                                                  "of the database engine and was stopped.")
                                       .arg(m_maxWork / 1000000));
    }
    QString message = QString::fromUtf8(sqlite3_errmsg(m_handle));
    if (message.isEmpty() || message == QLatin1String("not an error"))
        message = QString::fromUtf8(sqlite3_errstr(code));
    throw EngineError(code, message);
}

std::shared_ptr<Statement> Database::Prepare(const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* handle = nullptr;
    // -1: up to the terminating zero, which QByteArray always has; any length fits.
    const int rc = sqlite3_prepare_v3(m_handle, text.constData(), -1, SQLITE_PREPARE_PERSISTENT,
                                      &handle, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(handle);
        Fail(rc);
    }
    if (!handle)
        throw EngineError(SQLITE_MISUSE, QStringLiteral("The SQL text is empty."));
    return std::make_shared<Statement>(handle);
}

std::shared_ptr<Statement> Database::PrepareCached(const QString& sql)
{
    // This refers to the map's own slot: if Prepare() throws, the slot stays empty and the next
    // call tries again.
    auto& statement = m_cache[sql];
    if (!statement)
        statement = Prepare(sql);
    return statement;
}

QString Database::Version()
{
    auto version =
        OpenRecordset(QStringLiteral("SELECT Value FROM DatabaseInfo WHERE Property = 'Version'"));
    if (version->Eof())
        throw EngineError(kErrItemNotFound, QStringLiteral("The file holds no format version."));
    return version->Fields(QStringLiteral("Value")).toText();
}

QString Database::StoredQuerySql(const QString& name)
{
    auto lookup = Prepare(QStringLiteral("SELECT SQL FROM StoredQueries WHERE Name = ?1 COLLATE "
                                         "NOCASE"));
    lookup->Bind(1, name, *this);
    const int rc = Step(*lookup);
    if (rc == SQLITE_ROW)
        return lookup->Column(0).toText();
    if (rc != SQLITE_DONE)
        Fail(rc);
    return QString();
}

bool Database::IsTable(const QString& name)
{
    auto lookup = Prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                         "AND name = ?1 COLLATE NOCASE"));
    lookup->Bind(1, name, *this);
    return Step(*lookup) == SQLITE_ROW;
}

std::unique_ptr<QueryDef> Database::OpenQueryDef(const QString& name)
{
    const QString sql = StoredQuerySql(name);
    if (sql.isEmpty())
        throw NotFound(name);
    return std::unique_ptr<QueryDef>(new QueryDef(this, name, Prepare(sql)));
}

std::unique_ptr<Recordset> Database::OpenRecordset(const QString& source, int type)
{
    std::unique_ptr<Recordset> rows;
    const bool plainName =
        std::none_of(source.begin(), source.end(), [](QChar c) { return c.isSpace(); });
    if (plainName && IsTable(source)) {
        rows.reset(new Recordset(
            this, Prepare(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(Quoted(source))),
            nullptr, source));
    } else if (type == dbOpenTable) {
        throw EngineError(kErrNotATable, QStringLiteral("'%1' is not a table.").arg(source));
    } else if (plainName) {
        // A bare name is a stored query's: one the file lacks is not run as SQL text.
        const QString stored = StoredQuerySql(source);
        if (stored.isEmpty())
            throw NotFound(source);
        rows.reset(new Recordset(this, Prepare(stored), nullptr, {}));
    } else {
        rows.reset(new Recordset(this, Prepare(source), nullptr, {}));
    }
    rows->Run();
    return rows;
}

void Database::Execute(const QString& sql)
{
    qint64 work = 0;
    qint64* outer = std::exchange(m_work, &work);
    const int rc = sqlite3_exec(m_handle, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    m_work = outer;
    if (rc != SQLITE_OK)
        Fail(rc);
}

namespace {

// A file whose committed writes still lie in its -wal is read from a private copy of both: the
// -wal is read only by a connection that may also write its index beside it, and the file
// itself must keep its bytes and gain no companions.
std::unique_ptr<QTemporaryDir> CopyWithWal(const QString& path)
{
    if (QFileInfo(path + QStringLiteral("-wal")).size() == 0)
        return nullptr;
    auto copy = std::make_unique<QTemporaryDir>();
    const QString file = copy->filePath(QStringLiteral("source.db"));
    if (!copy->isValid() || !QFile::copy(path, file) ||
        !QFile::copy(path + QStringLiteral("-wal"), file + QStringLiteral("-wal")))
        throw EngineError(
            kErrFileNotFound,
            QStringLiteral("Could not read the file '%1' with its journal.").arg(path));
    return copy;
}

} // namespace

std::unique_ptr<Database> OpenDatabase(const QString& path, bool readOnly)
{
    if (!QFileInfo(path).isFile())
        throw EngineError(kErrFileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    sqlite3* handle = nullptr;
    const int flags =
        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    // A foreign file is opened immutable, so that reading it never leaves journal or WAL
    // companions beside it, whatever journal mode it was written in; one with committed writes
    // in its -wal is read from a copy.
    std::unique_ptr<QTemporaryDir> copy = readOnly ? CopyWithWal(path) : nullptr;
    QByteArray name = path.toUtf8();
    if (copy)
        name = QUrl::fromLocalFile(copy->filePath(QStringLiteral("source.db"))).toEncoded() +
               "?mode=ro";
    else if (readOnly)
        name = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() +
               "?mode=ro&immutable=1";
    const int rc = sqlite3_open_v2(name.constData(), &handle,
                                   flags | (readOnly ? SQLITE_OPEN_URI : 0), nullptr);
    if (rc != SQLITE_OK) {
        const QString message =
            QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
        sqlite3_close_v2(handle);
        throw EngineError(rc, message);
    }
    std::unique_ptr<Database> database(new Database(handle, path, readOnly));
    database->m_copy = std::move(copy);
    // A commit waits this long for another program's read to end: long enough for a reader
    // that runs a query or copies the file, short enough that the waiting window is not taken
    // for a hung one (desktops mark a window that does not answer for 5 s).
    sqlite3_busy_timeout(handle, 4000);
    sqlite3_extended_result_codes(handle, 0);
    if (readOnly) {
        sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    }
    RegisterWildcardFunction(handle);
    // Reading the schema now turns a file that is no database into an error at open.
    database->Execute(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    if (readOnly)
        sqlite3_set_authorizer(handle, ReadOnlyAuthorizer, nullptr);
    return database;
}

// ---------------------------------------------------------------------------------------------

Transaction::Transaction(Database& database)
    : m_database(database), m_outermost(!database.InTransaction())
{
    m_database.Execute(QStringLiteral("SAVEPOINT tapster_write"));
}

Transaction::~Transaction()
{
    if (m_open)
        Undo();
}

void Transaction::Commit()
{
    m_open = false;
    // After a full disk or an I/O error the engine may have rolled everything back itself.
    if (!m_database.InTransaction())
        throw EngineError(SQLITE_ABORT, QStringLiteral("The database engine undid the write "
                                                       "after an earlier failure."));
    try {
        m_database.Execute(QStringLiteral("RELEASE tapster_write"));
    } catch (const EngineError&) {
        Undo();
        throw;
    }
}

namespace {

// The last way out of a failed write or read: the connection outside every transaction.
void RollBackEverything(Database& database) noexcept
{
    try {
        database.Execute(QStringLiteral("ROLLBACK"));
    } catch (const EngineError&) {
        // Only a closed connection refuses a rollback.
    }
}

} // namespace

void Transaction::Undo() noexcept
{
    if (!m_database.InTransaction())
        return;
    try {
        // The outermost level ends the transaction whatever the file's locks: a savepoint
        // left open would take every later write into it, and closing would drop them all.
        m_database.Execute(
            m_outermost ? QStringLiteral("ROLLBACK")
                        : QStringLiteral("ROLLBACK TO tapster_write; RELEASE tapster_write"));
    } catch (const EngineError&) {
        // Not even this part could be undone: undo everything, so that no commit around it
        // can store half of it.
        RollBackEverything(m_database);
    }
}

ReadTransaction::ReadTransaction(Database& database) : m_database(database)
{
    // The savepoint holds several reads to one state of the file. A read-only database skips it,
    // since its guard refuses savepoints; the destructor makes the same test to match.
    if (!m_database.ReadOnly())
        m_database.Execute(QStringLiteral("SAVEPOINT tapster_read"));
}

ReadTransaction::~ReadTransaction()
{
    if (m_database.ReadOnly())
        return;
    try {
        m_database.Execute(QStringLiteral("RELEASE tapster_read"));
    } catch (const EngineError&) {
        // Nothing was written under it; ending the read must not leave the connection inside.
        RollBackEverything(m_database);
    }
}

namespace {

// In kibibytes when negative, as the pragma takes it: 32 MB.
constexpr qint64 kBulkCacheSize = -32768;

void SetCacheSize(Database& database, qint64 size)
{
    database.Execute(QStringLiteral("PRAGMA cache_size = %1").arg(size));
}

} // namespace

BulkRead::BulkRead(Database& database) : m_database(database)
{
    m_previousSize = m_database.OpenRecordset(QStringLiteral("PRAGMA cache_size"))
                         ->Fields(QStringLiteral("cache_size"))
                         .toInt();
    SetCacheSize(m_database, kBulkCacheSize);
}

BulkRead::~BulkRead()
{
    try {
        SetCacheSize(m_database, m_previousSize);
    } catch (const EngineError&) {
        // Only a closed connection refuses it, and its cache is gone with it.
    }
}

} // namespace db
