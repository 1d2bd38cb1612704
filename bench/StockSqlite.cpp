// The stock sqlite3 yardstick: the tool reads a script on its standard input that sets the
// parameters, sends its output to /dev/null and runs the query a number of times.
#include "StockSqlite.h"

#include "Measure.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <functional>

namespace bench {

namespace {

QString Literal(const db::Value& value)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    if (!value.isText())
        return value.toText();
    QString quoted = value.toText();
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

// Wall time of one run of the tool over the script, in milliseconds; negative on failure.
double RunScript(const QString& databasePath, const QByteArray& script)
{
    QProcess tool;
    QElapsedTimer clock;
    clock.start();
    tool.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), databasePath});
    if (!tool.waitForStarted())
        return -1;
    tool.write(script);
    tool.closeWriteChannel();
    if (!tool.waitForFinished(600000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0)
        return -1;
    return clock.nsecsElapsed() / 1e6;
}

// The median of a few tries, each: the tool with the script for runs less the tool with none.
// The program's paths are medians too.
double TypicalMilliseconds(const QString& databasePath,
                           const std::function<QByteArray(int)>& script, int runs)
{
    std::vector<double> withRuns, without;
    for (int attempt = 0; attempt < 5; ++attempt) {
        withRuns.push_back(RunScript(databasePath, script(runs)));
        without.push_back(RunScript(databasePath, script(0)));
        if (withRuns.back() < 0 || without.back() < 0)
            return -1.0;
        // Seconds of work need no more tries than the program's longest paths get.
        if (attempt == 2 && withRuns.back() > 2000)
            break;
    }
    return std::max(0.0, Median(withRuns) - Median(without)) / std::max(runs, 1);
}

} // namespace

StockQuery WithoutWildMatch(const QString& sql, const SqlParameters& parameters)
{
    static const QRegularExpression call(
        QStringLiteral("WildMatch\\(\\s*([^,()]+?)\\s*,\\s*(:\\w+)\\s*\\)"));
    StockQuery query{sql, parameters};
    QStringList patterns;
    for (auto match = call.globalMatch(sql); match.hasNext();)
        patterns << match.next().captured(2);
    query.sql.replace(call, QStringLiteral("\\1 LIKE \\2"));
    // The bounds that narrow a name search to its first letters are ours too; the stock tool's
    // LIKE narrows its scan by itself, so they become the range of all text.
    static const QRegularExpression from(QStringLiteral("WildMatchFrom\\(\\s*:\\w+\\s*\\)"));
    static const QRegularExpression before(QStringLiteral("WildMatchBefore\\(\\s*:\\w+\\s*\\)"));
    query.sql.replace(from, QStringLiteral("''"));
    query.sql.replace(before, QStringLiteral("X''"));
    for (auto& [name, value] : query.parameters) {
        if (patterns.contains(name)) {
            QString pattern = value.toText();
            pattern.replace(u'*', u'%');
            pattern.replace(u'?', u'_');
            value = pattern;
        }
    }
    return query;
}

double StockQueryMilliseconds(const QString& databasePath, const StockQuery& query)
{
    QByteArray head = ".output /dev/null\n";
    for (const auto& [name, value] : query.parameters)
        head += (QStringLiteral(".parameter set %1 %2\n").arg(name, Literal(value))).toUtf8();
    const QByteArray statement = query.sql.trimmed().toUtf8() + ";\n";
    auto script = [&](int runs) {
        QByteArray text = head;
        for (int i = 0; i < runs; ++i)
            text += statement;
        return text;
    };
    const double estimate = TypicalMilliseconds(databasePath, script, 1);
    if (estimate < 0)
        return -1;
    // Enough runs for about 200 ms of work, so that the tool's start-up adds little noise.
    const int runs = std::clamp(static_cast<int>(200.0 / std::max(estimate, 0.01)), 1, 2000);
    return runs == 1 ? estimate : TypicalMilliseconds(databasePath, script, runs);
}

double StockCsvMilliseconds(const QString& databasePath, const QString& folder,
                            const QStringList& tables)
{
    auto script = [&](int runs) {
        QByteArray text = ".mode csv\n";
        for (const QString& table : tables) {
            text +=
                ".output " + QDir(folder).filePath(table + QStringLiteral(".csv")).toUtf8() + "\n";
            if (runs)
                text += "SELECT * FROM " + table.toUtf8() + ";\n";
        }
        return text;
    };
    return TypicalMilliseconds(databasePath, script, 1);
}

} // namespace bench
