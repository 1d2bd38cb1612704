// The stock sqlite3 yardstick: the tool reads a script on its standard input that sets the
// parameters, sends its output to /dev/null and runs the query a number of times.
#include "StockSqlite.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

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
    // The least of a few tries, each: the tool with the runs less the tool with none.
    auto best = [&](int runs) {
        double withRuns = INFINITY, without = INFINITY;
        for (int attempt = 0; attempt < 3; ++attempt) {
            const double a = RunScript(databasePath, script(runs));
            const double b = RunScript(databasePath, script(0));
            if (a < 0 || b < 0)
                return -1.0;
            withRuns = std::min(withRuns, a);
            without = std::min(without, b);
        }
        return std::max(0.0, withRuns - without) / runs;
    };
    const double estimate = best(1);
    if (estimate < 0)
        return -1;
    // Enough runs for about a quarter second of work, so the start-up's noise stays small.
    const int runs = std::clamp(static_cast<int>(250.0 / std::max(estimate, 0.01)), 1, 2000);
    return runs == 1 ? estimate : best(runs);
}

} // namespace bench
