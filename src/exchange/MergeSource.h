// The drinks of a merge's source database, read one by one: the older flat format (one table
// POURS11 with six ingredient slots) or the current one (its own ShowAllName and DrinkLookup).
// The source is foreign input: every value is checked before anything of a drink is stored.
#pragma once

#include "exchange/ExchangeError.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace exchange {

struct SourceLine
{
    int seq = 0;
    QString ingredient; // exactly as the source gives it
    QString amount;
    double measure = 0.0;
};

struct SourceDrink
{
    QString name;
    QString description;
    qint16 glass = 0; // as read, with no range test
    std::vector<SourceLine> lines;
};

// Limits on what a merge takes from a source: the amount fits the drink editor's rows, so that
// every merged drink can be edited; the rest keeps a foreign file from filling the database
// with texts no window can show.
inline constexpr int kMaxNameLength = 255;
inline constexpr int kMaxDescriptionLength = 65535;
inline constexpr int kMaxLinesPerDrink = 32767;

// A source's text as a message shows it: cut short, since a hostile one can be very long.
QString ShownName(const QString& text);

enum class SourceFormat { Flat, Current };

// A format version text whose leading number (0 when there is none) is below 3 is the flat
// format.
SourceFormat FormatOfVersion(const QString& versionText);

class DrinkSource
{
public:
    virtual ~DrinkSource() = default;
    // Moves to the next source drink (the first at the first call); false after the last.
    virtual bool Next() = 0;
    // The current drink's name, for the duplicate test.
    virtual QString Name() = 0;
    // The current drink as it is to be stored; none when the source has nothing of it to add.
    virtual std::optional<SourceDrink> Drink() = 0;
};

// Reads the source's format version and makes its reader; the source must outlive it. Throws
// db::EngineError when the file holds no version; reading throws MergeFailed with the "bad
// data" message of its format.
std::unique_ptr<DrinkSource> OpenDrinkSource(db::Database& source);

} // namespace exchange
