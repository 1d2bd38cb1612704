// Edit > Delete: deletes the drink of the selected list row, after a question, and shows a
// neighbouring row.
#pragma once

#include <QString>

namespace app {
class Mixbook;
}

namespace db {
class Database;
}

namespace editor {

// Deletes the drink that GetDrinkID finds first for the name, with its lines, as one write.
// False when no drink has that name. An engine failure throws with nothing deleted.
bool DeleteDrinkByName(db::Database& database, const QString& sName);

// The menu command, on the selected row of the drink list.
void DeleteSelectedDrink(app::Mixbook& mixbook);

} // namespace editor
