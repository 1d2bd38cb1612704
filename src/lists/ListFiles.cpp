// Line files and row matching.
#include "lists/ListFiles.h"

#include "kit/FileWriter.h"

#include <QFile>
#include <QHash>
#include <deque>

namespace lists {

// Writes and reads the line files and finds the list rows their lines name. ReadLines accepts more
// line ends than WriteLines produces, so files from other editors load too. PickRows works on the
// lines alone and touches neither file nor list.
bool WriteLines(const QString& path, const QStringList& lines)
{
    app::FileWriter file(path);
    for (const QString& line : lines)
        file.WriteLine(line);
    return file.Commit();
}

std::optional<QStringList> ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read whole before decoding, so no UTF-8 character is split between two reads.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    const QString text = QString::fromUtf8(bytes);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines << text.mid(start, i - start);
        // CR LF is one end: "a", CR, LF, "b" gives two lines, with no empty one between.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A text that ends with a line end adds no empty last line, and an empty file gives an empty
    // list rather than nothing.
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

QList<int> PickRows(const QStringList& rowKeys, const QStringList& lines)
{
    // Rows of one key in list order; taking a row removes it from the front.
    QHash<QString, std::deque<int>> untaken;
    for (int row = 0; row < rowKeys.size(); ++row)
        untaken[rowKeys[row]].push_back(row);
    QList<int> taken;
    for (const QString& line : lines) {
        // Only the line is trimmed here, so the keys must come trimmed. With keys A, B, A, three
        // lines "A" take rows 0 and 2, and the third takes none.
        auto rows = untaken.find(TrimBlanks(line));
        if (rows == untaken.end() || rows->empty())
            continue;
        taken << rows->front();
        rows->pop_front();
    }
    return taken;
}

} // namespace lists
