// The work of the four text searches without their windows: what sets each search apart, the
// wildcard pattern of a search text, and the stored query that runs it in a layout.
#pragma once

#include <QString>
#include <memory>

namespace db {
class Database;
class QueryDef;
} // namespace db

namespace search {

// One text search: its window's texts and help topic, the few places in twips where its window
// differs from the others, and the family of stored queries it runs.
struct TextSearchForm
{
    QString name; // the window's name
    QString caption;
    QString note; // Label1
    int helpTopic = 0;
    QString queryFamily;                         // family + "ByName", "ByPL" or "ByGlass"
    QString parameter = QStringLiteral("sName"); // the pattern's, in every query of the family
    int width = 4185;
    int height = 1950;
    int buttonsLeft = 2760;
    int noteHeight = 435;
    int belowNoteShift = 0; // added to the top of every control below the note
};

extern const TextSearchForm kNameSearch;
extern const TextSearchForm kIngSearch;
extern const TextSearchForm kDescSearch;
extern const TextSearchForm kSearchAllFields;

// The text exactly as typed, blanks and wildcards included: "*" + text + "*" to match it
// anywhere, text + "*" to match the first letters only.
QString SearchPattern(const QString& text, bool matchAll);

// The form's query for the layout with its parameter set to the pattern, ready to open; nullptr
// when the view mode is none of "Names", "Liquors" and "Glasses".
std::unique_ptr<db::QueryDef> OpenTextSearch(db::Database& database, const TextSearchForm& form,
                                             const QString& viewMode, const QString& pattern);

} // namespace search
