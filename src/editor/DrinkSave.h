// The drink editor's work on the database, without widgets: the lines of a stored drink, the
// checks before a save, and the save itself.
#pragma once

#include "editor/IngRow.h"

#include <QString>
#include <stdexcept>
#include <vector>

namespace db {
class Database;
}

namespace editor {

struct DrinkInput
{
    QString name;        // as typed, not trimmed
    QString description; // may be empty
    int glass = 0;       // 1 to 24
    std::vector<IngLine> lines;
};

struct SavedDrink
{
    qint64 drinkId = 0;
    bool createdIngredient = false;
};

// The stored lines of a drink, as the editor's rows, in recipe order. A line without amount or
// measure reads as an empty amount and 0. A display text too long for its columns is shortened
// with "..." (it is never read back); a stored amount text too long for its columns throws
// LineTooLong, since the row could not carry it.
std::vector<IngRow> LoadDrinkLines(db::Database& database, const QString& drinkName);

class LineTooLong : public std::runtime_error
{
public:
    explicit LineTooLong(const QString& amount);
    QString amount;
};

// The message of the first check a drink fails before it may be saved, or the empty text:
// a name, a name no other drink has, at least one line, a glass number 1 to 24. In edit mode
// the name may stay the edited drink's own, or change its letter case where no other drink
// then has it.
QString DrinkProblem(db::Database& database, const QString& name, int lineCount,
                     const QString& glassNumText, bool editMode, const QString& origName);

// The glass number as the editor keeps it in text: its leading number, 0 when there is none.
int GlassNumber(const QString& glassNumText);

// Stores the drink with its lines, in edit mode first deleting the drink stored under
// origName; lines with ingredient ID 0 create their ingredients. All of it or nothing: an
// engine failure throws db::EngineError with the database as it was.
SavedDrink SaveDrink(db::Database& database, const DrinkInput& drink, bool editMode,
                     const QString& origName);

} // namespace editor
