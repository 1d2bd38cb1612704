// A help file of the help viewer: topics by context number, a contents topic and a keyword
// index, read from the plain text format that the top of data/help/tapster.hlp describes.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace help {

struct Topic
{
    int context = 0;
    QString title;
    QStringList keywords;
    QStringList body; // the body's lines, markup and all
};

struct KeywordEntry
{
    QString keyword;
    QList<int> topics; // context numbers, in file order
};

class HelpFile
{
public:
    QString title;
    int contentsTopic = 0;
    std::vector<Topic> topics;

    // nullptr for a context number the file does not hold.
    const Topic* Find(int context) const;
    const Topic& Contents() const { return *Find(contentsTopic); }
    // Every keyword once (letter case does not count), sorted as the search lists them.
    std::vector<KeywordEntry> KeywordIndex() const;
};

// The text of a help file, parsed; or, in error, what is wrong and on which line.
struct ParseResult
{
    std::optional<HelpFile> file;
    QString error;
};
ParseResult ParseHelpFile(const QString& text);

// Reads and parses a help file. The error text is the viewer's message to the user.
ParseResult LoadHelpFile(const QString& path);

// The context numbers that a topic's links lead to, in the order they appear.
QList<int> LinkTargets(const Topic& topic);

// A topic as HTML for the viewer: its title, then its body; links as "topic:NUMBER".
QString TopicHtml(const HelpFile& file, const Topic& topic);

// The row of the keyword list that typed text goes to: the first keyword that begins with the
// text (letter case not counting), else the first that sorts after it, else the last; -1 for
// an empty list.
int FindKeyword(const std::vector<KeywordEntry>& index, const QString& typed);

// The scheme of the links in TopicHtml.
inline const QString kTopicScheme = QStringLiteral("topic");

} // namespace help
