// Files the exchange tests make and compare: raw SQLite files (flat-format merge sources and
// hostile ones), and the bytes and listing of files and folders.
#pragma once

#include "db/Value.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace testing_support {

struct FlatSlot
{
    db::Value ingredient;
    db::Value amount;
    db::Value measure;
};

// A POURS11 row; slots left out are Null.
struct FlatRow
{
    db::Value name;
    db::Value description;
    db::Value glass;
    std::array<FlatSlot, 6> ingredientSlots{};
};

// Runs SQL on a file, creating it when needed, outside the program's engine layer.
void RunSql(const QString& path, const QString& sql);

// A WAL-mode copy of a file: sql committed into the file's -wal, and the file and its -wal
// copied to copy and copy + "-wal" before the -wal goes back into the file.
void CopyWithCommitsInWal(const QString& path, const QString& sql, const QString& copy);

// A flat-format source: DatabaseInfo with the version, and POURS11 with these rows, plus a
// column the merge does not read.
void CreateFlatSource(const QString& path, const std::vector<FlatRow>& rows,
                      const QString& version = QStringLiteral("2.0"));

QByteArray FileBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);
// The names in a folder, hidden ones too, sorted.
QStringList FolderEntries(const QString& folder);

} // namespace testing_support
