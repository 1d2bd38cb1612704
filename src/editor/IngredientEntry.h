// The ingredient-entry dialog's OK without widgets: which ingredient, how much of it in which
// unit, and the editor row that carries the line.
#pragma once

#include "db/IngredientUnits.h"

#include <QStringList>

namespace editor {

struct IngredientEntry
{
    QString typedName;       // the typed name, exactly as typed; empty to use the choice
    QStringList choices;     // the choice list's rows (IngListItem texts)
    int selectedChoice = -1; // the chosen row, -1 for none
    QString amountText;      // the amount exactly as typed
    const IngredientUnit* unit = nullptr;
};

// The row to append to the editor's ingredient list, or the message that refuses the entry.
struct EnteredLine
{
    QString row;
    QString message;
};

EnteredLine EnterIngredient(const IngredientEntry& entry);

// The ID of the last choice whose name equals the typed text to the letter, 0 for none (a new
// ingredient). The typed text is not trimmed.
qint64 MatchTypedName(const QStringList& choices, const QString& typedName);

// The amount's value when the text is a decimal number other than 0 (an optional sign, an
// optional exponent, blanks around it); otherwise false.
bool ReadAmount(const QString& text, double* value);

} // namespace editor
