// The plain-text files of the liquor cabinet and the shopping list: lines ended by CR LF,
// written whole or not at all, and the matching of a file's lines against list rows.
#pragma once

#include "db/Value.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace lists {

using db::TrimBlanks;

// Writes the lines, each ended by CR LF, through app::FileWriter: path gets all of them or keeps
// its old bytes. False on any failure.
bool WriteLines(const QString& path, const QStringList& lines);

// The file's lines without their ends (CR LF, or a lone CR or LF); a last line without an end is
// read too. Nothing when the file cannot be opened or read.
std::optional<QStringList> ReadLines(const QString& path);

// For each line in turn, the first row not taken yet whose key equals the line without its
// blanks (exact comparison); a line that matches no such row takes nothing. The rows taken, in
// the order the lines took them.
QList<int> PickRows(const QStringList& rowKeys, const QStringList& lines);

} // namespace lists
