// Edit > Delete: the question, the two deletes in one transaction, and the list update.
#include "editor/DeleteDrink.h"

#include "app/Mixbook.h"
#include "db/Engine.h"
#include "kit/Platform.h"

namespace editor {

bool DeleteDrinkByName(db::Database& database, const QString& sName)
{
    qint64 id = 0;
    {
        auto lookup = database.OpenQueryDef(QStringLiteral("GetDrinkID"));
        lookup->Parameters(QStringLiteral("sName")) = sName;
        auto rows = lookup->OpenRecordset(db::dbOpenSnapshot);
        if (rows->Eof())
            return false;
        id = rows->Fields(QStringLiteral("ID")).toInt();
    }
    // Lines first, then the drink; a failure in between must not leave a drink without lines.
    db::Transaction transaction(database);
    for (const char* name : {"DeleteDrinkRel", "DeleteDrink"}) {
        auto deletion = database.OpenQueryDef(QString::fromLatin1(name));
        deletion->Parameters(QStringLiteral("lID")) = db::Value(id);
        deletion->Execute();
    }
    transaction.Commit();
    return true;
}

void DeleteSelectedDrink(app::Mixbook& mixbook)
{
    app::OutlineList& list = *mixbook.DrinkList;
    const int selected = list.ListIndex();
    if (selected < 0 || list.HasSubItems(selected) || !mixbook.m_db)
        return;
    const QString name = list.List(selected);
    const app::MessageAnswer answer = app::Platform::Current().ShowMessage(
        &mixbook,
        QStringLiteral("Are you sure you want to delete '%1' from the drink list?  "
                       "This cannot be undone.")
            .arg(name),
        app::MessageButtons::YesNo, app::MessageIcon::Stop, QStringLiteral("Delete Drink"));
    if (answer != app::MessageAnswer::Yes)
        return;

    try {
        if (!DeleteDrinkByName(*mixbook.m_db, name))
            return;
    } catch (const db::EngineError& error) {
        app::Platform::Current().ShowMessage(
            &mixbook,
            QStringLiteral("'%1' could not be deleted and is still in the drink list.\n\n%2")
                .arg(name, error.Description()),
            app::MessageButtons::Ok, app::MessageIcon::Exclamation);
        return;
    }

    const int indent = list.Indent(selected);
    list.RemoveItem(selected);
    int next = selected; // the row that took the deleted row's place
    // A group emptied of its last drink goes too: left behind, it would read as a drink.
    if (next > 0 && list.Indent(next - 1) < indent && !list.HasSubItems(next - 1))
        list.RemoveItem(--next);
    if (next < list.ListCount())
        list.SetListIndex(next);
    else if (list.ListCount() > 0)
        list.SetListIndex(next - 1);
    // The only row gone: nothing is selected, and the display keeps the drink it showed.
    if (list.ListIndex() >= 0)
        mixbook.ShowDrink(list.List(list.ListIndex()));
    // The counter follows the list, as it does after every other change of the list.
    mixbook.SetDrinkIndex();
}

} // namespace editor
