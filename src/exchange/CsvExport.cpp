// The CSV files.
#include "exchange/CsvExport.h"

#include "db/Engine.h"
#include "exchange/OutputFile.h"

#include <QDir>
#include <memory>

namespace exchange {

namespace {

// The field forms append to the line, so that a line is built in one string.
void AppendCsvNumber(QString& line, const db::Value& value)
{
    // A Null adds nothing, yet CsvLine still writes the comma, so the later columns keep their
    // places.
    if (value.isNull())
        return;
    // Whole numbers do not pass through a double; other numbers are first turned into decimal
    // text. A stored 7 becomes " 7".
    line += value.isInteger() ? db::SignedNumberText(value.toInt())
                              : db::SignedNumberText(db::DecimalText(value.toDouble()));
}

void AppendCsvText(QString& line, const db::Value& value)
{
    // Null and empty text stay distinct: Null leaves the field bare, while empty text, or text of
    // blanks only, becomes two quotes.
    if (value.isNull())
        return;
    line += u'"';
    line += db::TrimBlanks(value.toText());
    line += u'"';
}

} // namespace

QString CsvNumber(const db::Value& value)
{
    // Uses the same appending form as CsvLine, so a field asked for alone reads as it does within
    // a line.
    QString text;
    AppendCsvNumber(text, value);
    return text;
}

QString CsvText(const db::Value& value)
{
    QString text;
    AppendCsvText(text, value);
    return text;
}

const std::vector<CsvTable>& CsvTables()
{
    using F = CsvForm;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The first string of each entry is the name given to the database. Columns are looked
    // up by name, and their order here is the field order in the file, so moving one changes the
    // file's layout.
    static const std::vector<CsvTable> tables{
        {QStringLiteral("Drinks"),
         QStringLiteral("DRINKS.CSV"),
         QStringLiteral(" of table 'Drinks'."),
         {{QStringLiteral("ID"), F::Number},
          {QStringLiteral("Name"), F::Text},
          {QStringLiteral("GlassType"), F::Number},
          {QStringLiteral("Description"), F::Text}}},
        {QStringLiteral("DrinkRel"),
         QStringLiteral("DRINKING.CSV"),
         QStringLiteral(" of table 'DrinkIng'."),
         {{QStringLiteral("DrinkID"), F::Number},
          {QStringLiteral("IngID"), F::Number},
          {QStringLiteral("seq"), F::Number},
          {QStringLiteral("measure"), F::Number},
          {QStringLiteral("amount"), F::Text}}},
        {QStringLiteral("Ingredients"),
         QStringLiteral("INGREDNT.CSV"),
         QStringLiteral(" of table 'Ingredients'."),
         {{QStringLiteral("Ingredient"), F::Text}, {QStringLiteral("ID"), F::Number}}},
    };
    return tables;
}

// A drink with ID 7, Name Martini, a Null GlassType and Description Dry gives 7,"Martini",,"Dry"
// with a blank before the 7.
QString CsvLine(const db::Recordset& row, const CsvTable& table)
{
    QString line;
    line.reserve(128);
    for (size_t i = 0; i < table.fields.size(); ++i) {
        const CsvField& field = table.fields[i];
        const db::Value value = row.Fields(field.column);
        if (field.form == CsvForm::Number)
            AppendCsvNumber(line, value);
        else
            AppendCsvText(line, value);
        if (i + 1 < table.fields.size())
            line += u',';
    }
    return line;
}

QString CsvQuestion(const QString& folder)
{
    return QStringLiteral("This will create three files called 'DRINKS.CSV', 'DRINKING.CSV' and "
                          "'INGREDNT.CSV' in the '%1' directory.  Each of these files corresponds "
                          "to a table in the drink database.  Tapster will replace these files "
                          "with new versions if they already exist.  Do you wish to continue?")
        .arg(QDir::toNativeSeparators(folder));
}

bool ExportCSV(db::Database& database, const QString& folder, const ExportProgress& progress)
{
    // All files are held unfinished until the last is written, so that a failure or a stop
    // leaves the earlier export's files together as they were.
    std::vector<std::unique_ptr<OutputFile>> files;
    // Database errors become ExportError, the failure that the export dialog catches and shows;
    // other exceptions pass through unchanged.
    try {
        for (const CsvTable& table : CsvTables()) {
            auto rows = database.OpenRecordset(table.table, db::dbOpenTable);
            if (rows->Eof())
                continue;
            files.push_back(std::make_unique<OutputFile>(QDir(folder).filePath(table.fileName)));
            // The count restarts at 1 for each table. Progress is asked before the row is written,
            // so the row it names when it returns false is not written.
            qint64 line = 1;
            for (; !rows->Eof(); rows->MoveNext(), ++line) {
                if (!progress(QStringLiteral("Exporting Line ") + db::SignedNumberText(line) +
                              table.progressEnding))
                    return false;
                files.back()->WriteLine(CsvLine(*rows, table));
            }
        }
    } catch (const db::EngineError& error) {
        throw ExportError(error.Description());
    }
    // Every file is on the disk before the first replaces its target.
    for (auto& file : files)
        file->Finish();
    for (auto& file : files)
        file->Commit();
    // Also reached when the tables were all empty and no file was made.
    return true;
}

} // namespace exchange
