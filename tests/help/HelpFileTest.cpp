// The help file format: parsing, its faults, the keyword index and search, the topics as HTML,
// and the two help files as the build puts them beside the program.
#include "help/HelpFile.h"
#include "Fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Tests the help parser on short texts written here, then the loader on files on disk, and last
// the two built help files against their sources and the shipped database. Parse gives the tests a
// file to look into, while the fault tests call the parser directly to see its error. This sample
// mixes CRLF line ends, stray spaces, an empty keyword and a contents number that stands before
// its topic.
const char* const kSmallFile = "# a comment\r\n"
                               "title: Small Help\r\n"
                               "contents: 5\r\n"
                               "\r\n"
                               "== 3 Glasses\r\n"
                               "keywords: Glass; glassware ;; serving\r\n"
                               "keywords: Ice\r\n"
                               "\r\n"
                               "Pick one.\r\n"
                               "keywords: not a keyword line\r\n"
                               "== 5   The Contents  \r\n"
                               "keywords: glass\r\n"
                               "See [[3]].\r\n";

// Uses EXPECT because ASSERT cannot return from a function with a result. After a fault the test
// goes on with an empty file, so a caller that indexes topics should check their number first.
help::HelpFile Parse(const QString& text)
{
    help::ParseResult result = help::ParseHelpFile(text);
    EXPECT_TRUE(result.file) << result.error.toStdString();
    return result.file ? *result.file : help::HelpFile();
}

QString BuiltHelpFile(const QString& name)
{
    // The build defines TAPSTER_PROGRAM as the program's path, and the help files are looked for
    // in its folder.
    return QFileInfo(QStringLiteral(TAPSTER_PROGRAM)).absoluteDir().filePath(name);
}

TEST(HelpFile, ReadsTitleContentsTopicsKeywordsAndBodies)
{
    const help::HelpFile file = Parse(kSmallFile);
    EXPECT_EQ(file.title, "Small Help");
    // This is a context number and not a position: topic 5 is the second in the file, and
    // Contents() finds it by that number.
    EXPECT_EQ(file.contentsTopic, 5);
    ASSERT_EQ(file.topics.size(), 2u);
    EXPECT_EQ(file.topics[0].context, 3);
    EXPECT_EQ(file.topics[0].title, "Glasses");
    // Both keyword lines add to one list in file order. "Glass; glassware ;; serving" gives three
    // entries, as spaces are trimmed and the empty piece between the semicolons is dropped, and
    // "Ice" follows.
    EXPECT_EQ(file.topics[0].keywords, QStringList({"Glass", "glassware", "serving", "Ice"}));
    // Once the topic's text has begun, a line that starts with "keywords:" is plain text. The
    // blank line before the text is not part of the body.
    EXPECT_EQ(file.topics[0].body, QStringList({"Pick one.", "keywords: not a keyword line"}));
    EXPECT_EQ(file.Contents().title, "The Contents");
    EXPECT_EQ(file.Find(4), nullptr);
    EXPECT_EQ(help::LinkTargets(file.Contents()), QList<int>({3}));
}

TEST(HelpFile, TheFirstTopicIsTheContentsWhenNoneIsNamed)
{
    // File order decides, not the lowest number: 7 stands before 2.
    EXPECT_EQ(Parse("== 7 First\nText\n== 2 Second\n").contentsTopic, 7);
}

TEST(HelpFile, FaultsNameTheirLine)
{
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "it holds no topic"},
        {"title: Only a title\n", "it holds no topic"},
        {"== x Title\n", "line 1: a topic needs a context number and a title"},
        {"\n== 12\n", "line 2: a topic needs a context number and a title"},
        {"== 1 One\n== 1 Again\n", "line 2: topic 1 is there twice"},
        {"contents: 9\n== 1 One\n", "line 1: the contents topic 9 is not in the file"},
        {"contents: nine\n== 1 One\n", "line 1: \"contents:\" needs a number"},
        {"Some text\n== 1 One\n", "line 1: only \"title:\", \"contents:\" and comments"},
    };
    for (const auto& fault : cases) {
        const help::ParseResult result = help::ParseHelpFile(QString::fromUtf8(fault.text));
        EXPECT_FALSE(result.file) << fault.text;
        // The expected text is the start of the message, so a longer explanation may follow it.
        EXPECT_TRUE(result.error.startsWith(QString::fromUtf8(fault.error)))
            << fault.text << " gave " << result.error.toStdString();
    }
}

// "Glass", "GLASS" and "glass" become one entry under the spelling met first. Its topics are 1 and
// 2, with 1 listed once although that topic has the word twice.
TEST(HelpFile, KeywordIndexIsSortedAndIgnoresLetterCase)
{
    const help::HelpFile file =
        Parse("== 1 A\nkeywords: Glass; ice; GLASS\n== 2 B\nkeywords: glass; Bitters\n");
    QStringList keywords;
    std::vector<QList<int>> topics;
    for (const help::KeywordEntry& entry : file.KeywordIndex()) {
        keywords << entry.keyword;
        topics.push_back(entry.topics);
    }
    EXPECT_EQ(keywords, QStringList({"Bitters", "Glass", "ice"}));
    EXPECT_EQ(topics, (std::vector<QList<int>>{{2}, {1, 2}, {1}}));
}

// The rows are bitters 0, glass 1, glassware 2 and ice 3. "h" matches nothing and lands on ice,
// the next keyword in order; "zest" lies past the end and stays on the last row, 3; empty text
// gives row 0.
TEST(HelpFile, TypedTextGoesToTheFirstKeywordAtOrAfterIt)
{
    const auto index = Parse("== 1 A\nkeywords: bitters; glass; glassware; ice\n").KeywordIndex();
    const struct
    {
        const char* typed;
        int row;
    } cases[] = {{"", 0}, {"gl", 1}, {"GLASSW", 2}, {"h", 3}, {"a", 0}, {"zest", 3}};
    for (const auto& typing : cases)
        EXPECT_EQ(help::FindKeyword(index, QString::fromUtf8(typing.typed)), typing.row)
            << typing.typed;
    // An empty index has no row to select, which -1 tells the caller.
    EXPECT_EQ(help::FindKeyword({}, QStringLiteral("gl")), -1);
}

// Neighbouring lines join with a space until a blank line or a marker. A line without a marker
// continues the open list item, indented or not, so "After the list." ends up inside the second
// item. [[2]] shows the title of topic 2, escaped like other text, and [[2|its own text]] shows
// the words given.
TEST(HelpFile, TopicHtmlHasParagraphsListsHeadingsBoldAndLinks)
{
    const help::HelpFile file = Parse("== 1 Rum & Cola\n"
                                      "A first\n"
                                      "paragraph with **bold** <text>.\n"
                                      "\n"
                                      "!! A heading\n"
                                      "- one item, see [[2]]\n"
                                      "  that goes on\n"
                                      "- two with [[2|its own text]]\n"
                                      "After the list.\n"
                                      "== 2 Lime <Wedge>\n"
                                      "x\n");
    EXPECT_EQ(help::TopicHtml(file, file.topics[0]),
              "<h2>Rum &amp; Cola</h2>"
              "<p>A first paragraph with <b>bold</b> &lt;text&gt;.</p>"
              "<h3>A heading</h3>"
              "<ul><li>one item, see <a href=\"topic:2\">Lime &lt;Wedge&gt;</a> that goes on</li>"
              "<li>two with <a href=\"topic:2\">its own text</a> After the list.</li></ul>");
}

TEST(HelpFile, LoadReportsAMissingOrDamagedFileInItsOwnWords)
{
    ProgramFolder folder;
    const QString missing = folder.file("tapster.hlp");
    EXPECT_EQ(help::LoadHelpFile(missing).error,
              QStringLiteral("The help file '%1' was not found.").arg(missing));
    // A folder exists under this path but is no help file, and it gets the same message as a
    // missing one.
    EXPECT_EQ(help::LoadHelpFile(folder.path()).error,
              QStringLiteral("The help file '%1' was not found.").arg(folder.path()));

    const QString damaged = folder.file("beer.hlp");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("title: Beer\n== 1 Lager\n== 1 Ale\n");
    // Closing flushes the text to disk, where the loader reads it through its own handle.
    file.close();
    const help::ParseResult result = help::LoadHelpFile(damaged);
    EXPECT_FALSE(result.file);
    EXPECT_EQ(result.error,
              QStringLiteral("The help file '%1' is damaged: line 3: topic 1 is there twice.")
                  .arg(damaged));
}

TEST(ShippedHelpFiles, AreCopiedBesideTheProgramAndHoldEveryWindowsTopic)
{
    for (const char* name : {"tapster.hlp", "beer.hlp"}) {
        QFile built(BuiltHelpFile(QString::fromLatin1(name)));
        QFile source(QStringLiteral(TAPSTER_DATA_DIR "/help/") + QString::fromLatin1(name));
        ASSERT_TRUE(built.open(QIODevice::ReadOnly)) << name;
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << name;
        // A byte comparison, so a copy left over from an earlier build fails even when it still
        // parses.
        EXPECT_EQ(built.readAll(), source.readAll()) << name << " is not the current source";

        const help::ParseResult result = help::LoadHelpFile(built.fileName());
        ASSERT_TRUE(result.file) << result.error.toStdString();
        // Collects the topics that the keyword index leads to; a topic outside this set could not
        // be found by keyword.
        QSet<int> indexed;
        for (const help::KeywordEntry& entry : result.file->KeywordIndex()) {
            for (int topic : entry.topics)
                indexed.insert(topic);
        }
        for (const help::Topic& topic : result.file->topics) {
            EXPECT_TRUE(indexed.contains(topic.context))
                << name << ": topic " << topic.context << " has no keyword";
            for (int target : help::LinkTargets(topic))
                EXPECT_NE(result.file->Find(target), nullptr)
                    << name << ": topic " << topic.context << " links to missing " << target;
        }
    }

    const help::ParseResult tapster = help::LoadHelpFile(BuiltHelpFile("tapster.hlp"));
    ASSERT_TRUE(tapster.file);
    // Context numbers that must exist in tapster.hlp and be linked from its contents. The links
    // are taken from the contents topic alone, so one reached through another topic does not
    // count.
    const QList<int> windowTopics = {100, 201, 204, 205, 301, 401, 402, 2000};
    for (int topic : windowTopics)
        EXPECT_NE(tapster.file->Find(topic), nullptr) << "no topic " << topic;
    // Every window's topic is reachable from the contents.
    const QList<int> fromContents = help::LinkTargets(tapster.file->Contents());
    for (int topic : windowTopics)
        EXPECT_TRUE(fromContents.contains(topic)) << "the contents has no link to " << topic;
}

// Takes the example out of the help text and runs its search on a copy of the shipped database, so
// a change to either that makes the sentence untrue fails here.
TEST(ShippedHelpFiles, TheNameSearchExampleNamesWhatTheSearchFindsInTheShippedDrinks)
{
    const help::ParseResult tapster = help::LoadHelpFile(BuiltHelpFile("tapster.hlp"));
    ASSERT_TRUE(tapster.file);
    const help::Topic* topic = tapster.file->Find(201);
    ASSERT_NE(topic, nullptr);
    // '"gin" finds Gin Fizz as well as A, B and C.' in the item on matching anywhere.
    const QString text = topic->body.join(u' ');
    // The first group is the quoted word and the second the names up to the next full stop, so a
    // name in the example cannot contain one.
    static const QRegularExpression example(
        QStringLiteral("\\*\\*Match all instances\\*\\*[^\"]*\"(\\w+)\" finds ([^.]+)\\."));
    const QRegularExpressionMatch match = example.match(text);
    ASSERT_TRUE(match.hasMatch()) << text.toStdString();
    // "Gin Fizz as well as A, B and C" splits into four names. A drink with " and " in its name
    // would be cut in two.
    const QStringList named =
        match.captured(2).split(QRegularExpression(QStringLiteral(", | as well as | and ")));

    ProgramFolder folder;
    folder.copyShippedDatabase();
    // The asterisks on both sides let the word match anywhere in a name: gin is searched as *gin*.
    const QStringList found =
        Column(*folder.open(), QStringLiteral("NameSearchByName"), QStringLiteral("aName"),
               u'*' + match.captured(1) + u'*', QStringLiteral("Name"));
    EXPECT_GE(named.size(), 2);
    // Checked one way: the search may find more drinks than the sentence names.
    for (const QString& name : named)
        EXPECT_TRUE(found.contains(name)) << name.toStdString() << " is not found";
}

} // namespace
