// The four text searches' descriptions, the pattern and the query choice.
#include "search/TextSearch.h"

#include "db/Engine.h"
#include "db/LayoutQueries.h"

namespace search {

namespace {

// Must stay above the forms: objects in one file are initialised from top to bottom, and each form
// copies this text.
const QString kNote = QStringLiteral("Enter the text to search for and click on Ok.");

} // namespace

// Fields left out keep the defaults of TextSearchForm. This is the one form that names its own
// query parameter; the other three use "sName".
const TextSearchForm kNameSearch{.name = QStringLiteral("NameSearch"),
                                 .caption = QStringLiteral("Search Drinks By Name"),
                                 .note = kNote,
                                 .helpTopic = 201,
                                 .queryFamily = QStringLiteral("NameSearch"),
                                 .parameter = QStringLiteral("aName"),
                                 .width = 4170};
const TextSearchForm kIngSearch{.name = QStringLiteral("IngSearch"),
                                .caption = QStringLiteral("Search Drinks By Ingredient"),
                                .note = kNote,
                                .helpTopic = 204,
                                .queryFamily = QStringLiteral("IngSearch")};
const TextSearchForm kDescSearch{.name = QStringLiteral("DescSearch"),
                                 .caption = QStringLiteral("Search Drinks By Recipe"),
                                 .note = kNote,
                                 .helpTopic = 204,
                                 .queryFamily = QStringLiteral("DescSearch"),
                                 .buttonsLeft = 2820};
// The longer note needs more room: it runs from 60 to 60 + 615 = 675, past the usual top of 660
// for the controls below. The shift of 60 moves them to 720, clear of the note.
const TextSearchForm kSearchAllFields{
    .name = QStringLiteral("SearchAllFields"),
    .caption = QStringLiteral("Search Drinks By All Fields"),
    .note =
        kNote + QStringLiteral("  Please note that this search takes longer than the other ones."),
    .helpTopic = 205,
    .queryFamily = QStringLiteral("AllSearch"),
    .height = 1995,
    .noteHeight = 615,
    .belowNoteShift = 60};

// "gin" becomes "*gin*" when matching anywhere and "gin*" when matching first letters. Empty text
// is not refused: it gives "**" or "*".
QString SearchPattern(const QString& text, bool matchAll)
{
    return matchAll ? u'*' + text + u'*' : text + u'*';
}

std::unique_ptr<db::QueryDef> OpenTextSearch(db::Database& database, const TextSearchForm& form,
                                             const QString& viewMode, const QString& pattern)
{
    const QString name = db::LayoutQuery(form.queryFamily, viewMode);
    if (name.isEmpty())
        return nullptr;
    auto query = database.OpenQueryDef(name);
    // The parameter name has to be the one the stored queries of this family declare. The query is
    // returned unopened, for the caller to run.
    query->Parameters(form.parameter) = pattern;
    return query;
}

} // namespace search
