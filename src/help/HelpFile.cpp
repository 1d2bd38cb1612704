// Reading, indexing and rendering help files.
#include "help/HelpFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace help {

namespace {

// Turns the text of a help file into topics in one pass over its lines, then looks topics up,
// indexes their keywords and renders them as HTML. LoadHelpFile reads the bytes and hands them to
// ParseHelpFile, which stops at the first fault. Topic bodies keep their raw markup, and one link
// pattern serves both LinkTargets, on raw lines, and InlineHtml, on escaped text. KeywordIndex
// sorts with the same comparison that FindKeyword searches with, and the two must stay in step.
const QRegularExpression& LinkPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(\[\[(\d+)(?:\|([^\]]+))?\]\])"));
    return pattern;
}

bool LessIgnoringCase(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

ParseResult Failure(int line, const QString& what)
{
    return {std::nullopt, QStringLiteral("line %1: %2").arg(line).arg(what)};
}

// One line of body text as HTML: escaped, with its bold runs and links.
QString InlineHtml(const HelpFile& file, const QString& text)
{
    static const QRegularExpression bold(QStringLiteral(R"(\*\*(.+?)\*\*)"));
    // Escaping comes first, or it would also escape the tags added below. It leaves asterisks,
    // square brackets and bars alone, so both patterns still match afterwards.
    QString escaped = text.toHtmlEscaped();
    escaped.replace(bold, QStringLiteral("<b>\\1</b>"));
    QString html;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& link : LinkPattern().globalMatch(escaped)) {
        const int target = link.captured(1).toInt();
        QString caption = link.captured(2);
        // A link to 12 without a caption shows the title of topic 12, or "12" itself when the file
        // has no such topic. The title is escaped here because it comes raw from the topic, while
        // a written caption was escaped with the line.
        if (caption.isEmpty()) {
            const Topic* topic = file.Find(target);
            caption = topic ? topic->title.toHtmlEscaped() : link.captured(1);
        }
        html += escaped.mid(done, link.capturedStart() - done);
        // The caption is filled in last, so a "%1" inside it is not taken for a placeholder.
        html +=
            QStringLiteral("<a href=\"%1:%2\">%3</a>").arg(kTopicScheme).arg(target).arg(caption);
        done = link.capturedEnd();
    }
    return html + escaped.mid(done);
}

} // namespace

// The pointer leads into topics and is good only until that vector changes.
const Topic* HelpFile::Find(int context) const
{
    const auto found = std::find_if(topics.begin(), topics.end(), [context](const Topic& topic) {
        return topic.context == context;
    });
    return found == topics.end() ? nullptr : &*found;
}

// The first spelling met names the row: "Beer" in topic 1 and "beer" in topic 4 give one row
// "Beer" with topics 1 and 4. rowOf holds positions in the unsorted index, so the sort has to wait
// until the last keyword is in.
std::vector<KeywordEntry> HelpFile::KeywordIndex() const
{
    std::vector<KeywordEntry> index;
    QHash<QString, size_t> rowOf;
    for (const Topic& topic : topics) {
        for (const QString& keyword : topic.keywords) {
            const QString key = keyword.toCaseFolded();
            const auto row = rowOf.constFind(key);
            if (row == rowOf.constEnd()) {
                rowOf.insert(key, index.size());
                index.push_back({keyword, {topic.context}});
            } else if (!index[*row].topics.contains(topic.context)) {
                index[*row].topics.append(topic.context);
            }
        }
    }
    std::stable_sort(index.begin(), index.end(), [](const KeywordEntry& a, const KeywordEntry& b) {
        return LessIgnoringCase(a.keyword, b.keyword);
    });
    return index;
}

ParseResult ParseHelpFile(const QString& text)
{
    HelpFile file;
    std::optional<int> contents;
    int contentsLine = 0;
    bool keywordsAllowed = false;
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNumber = i + 1;
        QString line = lines[i];
        // Splitting at the line feed leaves the CR of a CR LF file on the line.
        if (line.endsWith(u'\r'))
            line.chop(1);
        // This test comes before the others, so a comment line inside a body neither reaches the
        // body nor ends a paragraph.
        if (line.startsWith(u'#'))
            continue;
        if (line.startsWith(QLatin1String("=="))) {
            const QString header = line.mid(2).trimmed();
            // For "== 12 Mixing drinks" the header is "12 Mixing drinks", the number "12" and the
            // title "Mixing drinks".
            const QString number = header.section(u' ', 0, 0);
            Topic topic;
            bool isNumber = false;
            topic.context = number.toInt(&isNumber);
            topic.title = header.mid(number.size()).trimmed();
            if (!isNumber || topic.title.isEmpty())
                return Failure(lineNumber, QStringLiteral("a topic needs a context number and a "
                                                          "title after \"==\""));
            if (file.Find(topic.context))
                return Failure(lineNumber,
                               QStringLiteral("topic %1 is there twice").arg(topic.context));
            file.topics.push_back(topic);
            keywordsAllowed = true;
            continue;
        }
        if (file.topics.empty()) {
            if (line.startsWith(QLatin1String("title:"))) {
                file.title = line.mid(6).trimmed();
            } else if (line.startsWith(QLatin1String("contents:"))) {
                bool isNumber = false;
                contents = line.mid(9).trimmed().toInt(&isNumber);
                // Kept for the message after the loop, since the contents topic can be looked up
                // only when all topics are read.
                contentsLine = lineNumber;
                if (!isNumber)
                    return Failure(lineNumber, QStringLiteral("\"contents:\" needs a number"));
            } else if (!line.trimmed().isEmpty()) {
                return Failure(lineNumber, QStringLiteral("only \"title:\", \"contents:\" and "
                                                          "comments come before the first topic"));
            }
            continue;
        }
        // Fetched anew for each line, because adding a topic can move the vector's elements.
        Topic& topic = file.topics.back();
        // Several keyword lines may follow a header, with empty lines between them. Once a body
        // line is stored, a line that begins with "keywords:" is ordinary text.
        if (keywordsAllowed && line.startsWith(QLatin1String("keywords:"))) {
            for (const QString& keyword : line.mid(9).split(u';')) {
                if (!keyword.trimmed().isEmpty())
                    topic.keywords << keyword.trimmed();
            }
            continue;
        }
        // Empty lines before the body are dropped, while later ones are kept because TopicHtml
        // ends paragraphs and lists at them.
        if (topic.body.isEmpty() && line.trimmed().isEmpty())
            continue;
        keywordsAllowed = false;
        topic.body << line;
    }
    if (file.topics.empty())
        return {std::nullopt, QStringLiteral("it holds no topic")};
    // The first topic is sure to be found below, so the initial contentsLine of 0 never reaches a
    // message.
    if (!contents)
        contents = file.topics.front().context;
    if (!file.Find(*contents))
        return Failure(contentsLine,
                       QStringLiteral("the contents topic %1 is not in the file").arg(*contents));
    // Contents() dereferences its lookup untested and relies on the check just made.
    file.contentsTopic = *contents;
    return {std::move(file), QString()};
}

ParseResult LoadHelpFile(const QString& path)
{
    QFile input(path);
    if (!QFileInfo(path).isFile())
        return {std::nullopt, QStringLiteral("The help file '%1' was not found.").arg(path)};
    if (!input.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("The help file '%1' could not be read: %2.")
                                  .arg(path, input.errorString())};
    ParseResult result = ParseHelpFile(QString::fromUtf8(input.readAll()));
    if (!result.file)
        result.error = QStringLiteral("The help file '%1' is damaged: %2.").arg(path, result.error);
    return result;
}

QList<int> LinkTargets(const Topic& topic)
{
    QList<int> targets;
    for (const QString& line : topic.body) {
        for (const QRegularExpressionMatch& link : LinkPattern().globalMatch(line))
            targets << link.captured(1).toInt();
    }
    return targets;
}

// Gathers lines into block and writes it out when something ends it. The lines "- a", "b" and an
// empty one give a list with the single item "a b". Ordinary text after an item joins that item,
// so it takes an empty line or a heading to leave a list.
QString TopicHtml(const HelpFile& file, const Topic& topic)
{
    QString html = QStringLiteral("<h2>%1</h2>").arg(topic.title.toHtmlEscaped());
    QString block; // the paragraph or list item being gathered
    bool blockIsItem = false;
    bool listOpen = false;
    const auto endBlock = [&] {
        if (!block.isEmpty())
            html += (blockIsItem ? QStringLiteral("<li>%1</li>") : QStringLiteral("<p>%1</p>"))
                        .arg(InlineHtml(file, block));
        block.clear();
    };
    // The last item must be written before its list is closed.
    const auto endList = [&] {
        endBlock();
        if (listOpen)
            html += QStringLiteral("</ul>");
        listOpen = false;
    };
    for (const QString& line : topic.body) {
        const QString text = line.trimmed();
        if (text.isEmpty()) {
            endList();
        } else if (text.startsWith(QLatin1String("!! "))) {
            endList();
            html += QStringLiteral("<h3>%1</h3>").arg(InlineHtml(file, text.mid(3).trimmed()));
        } else if (text.startsWith(QLatin1String("- "))) {
            endBlock();
            if (!listOpen)
                html += QStringLiteral("<ul>");
            listOpen = true;
            blockIsItem = true;
            block = text.mid(2).trimmed();
        } else if (block.isEmpty()) {
            blockIsItem = false;
            block = text;
        } else {
            block += u' ' + text;
        }
    }
    // Writes what is still gathered when the body does not end in an empty line.
    endList();
    return html;
}

// A binary search, so index must be in KeywordIndex's order. With "Beer", "Gin" and "Rum", typing
// "g" gives row 1, "h" gives row 2, and "z" runs past the end and falls back to row 2. Empty text
// gives row 0.
int FindKeyword(const std::vector<KeywordEntry>& index, const QString& typed)
{
    if (index.empty())
        return -1;
    const auto found = std::lower_bound(index.begin(), index.end(), typed,
                                        [](const KeywordEntry& entry, const QString& text) {
                                            return LessIgnoringCase(entry.keyword, text);
                                        });
    return found == index.end() ? static_cast<int>(index.size()) - 1
                                : static_cast<int>(found - index.begin());
}

} // namespace help
