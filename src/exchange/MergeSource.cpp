// The two source readers and the checks on their values.
#include "exchange/MergeSource.h"

#include "db/Engine.h"
#include "editor/IngRow.h"

#include <QLocale>
#include <cmath>

namespace exchange {

namespace {

// Reads a source database drink by drink through one of two readers that share the same value
// checks. OpenDrinkSource picks the reader from the source's version. For each drink the calls go
// Next, Name, then Drink, because Drink works with the name that Name has kept. Every such read
// runs inside Reading, which turns engine errors and refused values into one MergeFailed message
// that names the format version.
constexpr int kSlots = 6;

// A value of the source that cannot be taken; becomes the "bad data" message.
class BadValue : public ExchangeError
{
public:
    using ExchangeError::ExchangeError;
};

[[noreturn]] void Bad(const QString& description)
{
    throw BadValue(description);
}

// The length is counted in QString's UTF-16 units, so a character outside the basic plane counts
// as two. A text of exactly limit units passes.
QString LimitedText(const db::Value& value, const QString& what, int limit)
{
    QString text = value.toText();
    if (text.size() > limit)
        Bad(QStringLiteral("%1 is %2 characters long; at most %3 are allowed.")
                .arg(what)
                .arg(text.size())
                .arg(limit));
    return text;
}

// Null is tested before the conversion to text, so it gets a message of its own; an empty text
// that is not Null passes.
QString RequiredText(const db::Value& value, const QString& what, int limit)
{
    if (value.isNull())
        Bad(QStringLiteral("%1 is Null.").arg(what));
    return LimitedText(value, what, limit);
}

// A number field as the old engine converted it: numbers as they are, number texts read in
// the C locale, anything else a type mismatch.
double NumberOf(const db::Value& value, const QString& what)
{
    // Only a value that is not text keeps this result; for a text the strict parse below replaces
    // it.
    double number = value.toDouble();
    if (value.isText()) {
        bool ok = false;
        number = QLocale::c().toDouble(value.toText().trimmed(), &ok);
        if (!ok)
            Bad(QStringLiteral("%1 is not a number: '%2'.").arg(what, ShownName(value.toText())));
    }
    // NaN has to stop here: every comparison with it is false, so it would pass the range test in
    // GlassOf and reach the cast.
    if (!std::isfinite(number))
        Bad(QStringLiteral("%1 is not a finite number.").arg(what));
    return number;
}

QString DrinkWhat(const QString& field, const QString& drink)
{
    return QStringLiteral("The %1 of the drink '%2'").arg(field, ShownName(drink));
}

qint16 GlassOf(const db::Value& value, const QString& drink)
{
    const QString what = DrinkWhat(QStringLiteral("glass type"), drink);
    if (value.isNull())
        Bad(QStringLiteral("%1 is Null.").arg(what));
    // Rounding comes before the range test. In the default rounding mode halves go to the even
    // number: 2.5 becomes 2, 32767.4 becomes 32767 and passes, and 32767.5 becomes 32768 and is
    // refused.
    const double glass = std::nearbyint(NumberOf(value, what));
    if (glass < -32768 || glass > 32767)
        Bad(QStringLiteral("%1 (%2) is out of range.").arg(what).arg(glass, 0, 'g', 15));
    return static_cast<qint16>(glass);
}

QString LineWhat(const QString& field, int line, const QString& drink)
{
    return QStringLiteral("The %1 of line %2 of the drink '%3'")
        .arg(field)
        .arg(line)
        .arg(ShownName(drink));
}

// Null is treated differently for each column: a Null ingredient is refused, a Null measure
// becomes 0, and the amount is tested for its length only.
SourceLine LineOf(int seq, const QString& drink, const db::Value& ingredient,
                  const db::Value& amount, const db::Value& measure)
{
    SourceLine line;
    line.seq = seq;
    line.ingredient = RequiredText(ingredient, LineWhat(QStringLiteral("ingredient"), seq, drink),
                                   kMaxNameLength);
    line.amount = LimitedText(amount, LineWhat(QStringLiteral("amount"), seq, drink),
                              editor::kIngRowAmountWidth);
    line.measure =
        measure.isNull() ? 0.0 : NumberOf(measure, LineWhat(QStringLiteral("measure"), seq, drink));
    return line;
}

// Runs a read of the source; whatever goes wrong there is the source's bad data.
template <class Read> auto Reading(const QString& version, Read read)
{
    // Returns the exception instead of throwing it, so that both handlers below share the wording
    // and the throw stays visible in each.
    const auto fail = [&version](const QString& description) -> MergeFailed {
        return MergeFailed(
            QStringLiteral("The Tapster version %1 database contains bad data. ").arg(version) +
            description);
    };
    try {
        return read();
    } catch (const db::EngineError& error) {
        // The user's stop is no fault of the source.
        if (error.Number() == db::kErrCancelled)
            throw;
        throw fail(error.Description());
    } catch (const BadValue& error) {
        throw fail(error.Text());
    }
}

// One row of the table holds a whole drink, so Next moves a single row set and Drink reads its
// slots from the current row. Name and Drink need a Next that returned true before them.
class FlatSource : public DrinkSource
{
public:
    explicit FlatSource(db::Database& source) : m_source(source) {}

    bool Next() override
    {
        return Reading(kVersion, [this] {
            // The first call opens the row set and uses the row it starts on; only later calls
            // move. Opening here, not in the constructor, brings a failure to open under Reading.
            if (!m_rows)
                m_rows = m_source.OpenRecordset(QStringLiteral("SELECT * FROM POURS11"));
            else
                m_rows->MoveNext();
            return !m_rows->Eof();
        });
    }

    QString Name() override
    {
        return Reading(kVersion, [this] {
            m_name = RequiredText(Field(QStringLiteral("Name")), QStringLiteral("A drink's name"),
                                  kMaxNameLength);
            return m_name;
        });
    }

    std::optional<SourceDrink> Drink() override
    {
        return Reading(kVersion, [this] {
            SourceDrink drink;
            // Relies on Name having been called for this row; without that call the drink would
            // carry the name of an earlier one.
            drink.name = m_name;
            // This format refuses a Null recipe, while CurrentSource accepts one.
            drink.description =
                RequiredText(Field(QStringLiteral("Description")),
                             DrinkWhat(QStringLiteral("recipe"), m_name), kMaxDescriptionLength);
            drink.glass = GlassOf(Field(QStringLiteral("GlassType")), m_name);
            // Slot 1 has column names of its own for ingredient and amount, slots 2 to 6 use Ing2
            // and Amt2 onwards, and the measure columns are numbered from 1 throughout.
            for (int slot = 1; slot <= kSlots; ++slot) {
                const db::Value ingredient = Field(slot == 1 ? QStringLiteral("PrimaryLiquor")
                                                             : QStringLiteral("Ing%1").arg(slot));
                // An empty slot is skipped but the later ones keep their numbers: with slots 1 and
                // 3 filled, the lines get seq 1 and 3.
                if (ingredient.isNull())
                    continue;
                const db::Value amount = Field(slot == 1 ? QStringLiteral("PrimaryAmount")
                                                         : QStringLiteral("Amt%1").arg(slot));
                drink.lines.push_back(LineOf(slot, m_name, ingredient, amount,
                                             Field(QStringLiteral("Measure%1").arg(slot))));
            }
            return std::optional<SourceDrink>(std::move(drink));
        });
    }

private:
    // Used in messages only. Any version below 3 is read here, so a source of version 1 is also
    // reported as 2.0.
    static inline const QString kVersion = QStringLiteral("2.0");
    db::Value Field(const QString& name) const { return m_rows->Fields(name); }

    db::Database& m_source;
    std::unique_ptr<db::Recordset> m_rows;
    QString m_name;
};

// Walks the names that one stored query lists and runs a second one for each drink asked for,
// which gives a row per ingredient line.
class CurrentSource : public DrinkSource
{
public:
    explicit CurrentSource(db::Database& source) : m_source(source) {}

    bool Next() override
    {
        return Reading(kVersion, [this] {
            if (!m_names) {
                m_allNames = m_source.OpenQueryDef(QStringLiteral("ShowAllName"));
                m_names = m_allNames->OpenRecordset(db::dbOpenSnapshot);
            } else {
                m_names->MoveNext();
            }
            return !m_names->Eof();
        });
    }

    QString Name() override
    {
        return Reading(kVersion, [this] {
            m_name = RequiredText(m_names->Fields(QStringLiteral("Name")),
                                  QStringLiteral("A drink's name"), kMaxNameLength);
            return m_name;
        });
    }

    std::optional<SourceDrink> Drink() override
    {
        return Reading(kVersion, [this]() -> std::optional<SourceDrink> {
            // The query is opened at the first Drink and then reused; only its parameter changes,
            // and it must be set before each OpenRecordset.
            if (!m_lookup)
                m_lookup = m_source.OpenQueryDef(QStringLiteral("DrinkLookup"));
            m_lookup->Parameters(QStringLiteral("DrinkName")) = m_name;
            auto rows = m_lookup->OpenRecordset(db::dbOpenSnapshot);
            // A listed name for which the lookup finds no rows is not an error; the drink is
            // reported as having nothing to add.
            if (rows->Eof())
                return std::nullopt;
            SourceDrink drink;
            // The drink takes its name from the lookup's row, while the messages go on using
            // m_name.
            drink.name = RequiredText(rows->Fields(QStringLiteral("Name")),
                                      DrinkWhat(QStringLiteral("name"), m_name), kMaxNameLength);
            // As the drink display reads it, a Null recipe is an empty one.
            drink.description =
                LimitedText(rows->Fields(QStringLiteral("Description")),
                            DrinkWhat(QStringLiteral("recipe"), m_name), kMaxDescriptionLength);
            drink.glass = GlassOf(rows->Fields(QStringLiteral("GlassType")), m_name);
            // The drink's own columns were read from the first row, so the loop starts on that row
            // without moving. The seq is counted from the order of the rows, not read from the
            // source.
            for (int seq = 1; !rows->Eof(); rows->MoveNext(), ++seq) {
                // Tested before the line is read: row 32767 is still taken and row 32768 fails the
                // drink.
                if (seq > kMaxLinesPerDrink)
                    Bad(QStringLiteral("The drink '%1' has more than %2 ingredient lines.")
                            .arg(ShownName(m_name))
                            .arg(kMaxLinesPerDrink));
                drink.lines.push_back(LineOf(seq, m_name,
                                             rows->Fields(QStringLiteral("Ingredient")),
                                             rows->Fields(QStringLiteral("amount")),
                                             rows->Fields(QStringLiteral("measure"))));
            }
            return drink;
        });
    }

private:
    static inline const QString kVersion = QStringLiteral("3.0");

    db::Database& m_source;
    // Declared before m_names, so that the row set is destroyed before the query it came from.
    std::unique_ptr<db::QueryDef> m_allNames;
    std::unique_ptr<db::Recordset> m_names;
    std::unique_ptr<db::QueryDef> m_lookup;
    QString m_name;
};

} // namespace

// A text of 40 characters is shown whole; one of 41 becomes its first 40 and three dots.
QString ShownName(const QString& text)
{
    constexpr int kShownLength = 40;
    return text.size() > kShownLength ? text.left(kShownLength) + QStringLiteral("...") : text;
}

SourceFormat FormatOfVersion(const QString& versionText)
{
    // Numbers are compared, not texts, so a version "10" counts as current although it sorts
    // before "3" as text.
    return db::LeadingNumber(versionText) < 3 ? SourceFormat::Flat : SourceFormat::Current;
}

// Reading the version happens outside Reading, so its failure stays a db::EngineError. The readers
// query nothing until their first Next.
std::unique_ptr<DrinkSource> OpenDrinkSource(db::Database& source)
{
    if (FormatOfVersion(source.Version()) == SourceFormat::Flat)
        return std::make_unique<FlatSource>(source);
    return std::make_unique<CurrentSource>(source);
}

} // namespace exchange
