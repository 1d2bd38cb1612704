// The checked file writer on a disk that fills up: the target keeps its old bytes, no temporary
// file stays behind, the system's reason is told, and the next write reaches the file.
#include "kit/FileWriter.h"
#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

using testing_support::FileTooLargeText;
using testing_support::RunWithFileSizeLimit;

namespace {

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QStringList Entries(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Writes the lines and commits; the result, or the reason for the failure.
QString Write(const QString& path, const QStringList& lines)
{
    app::FileWriter file(path);
    for (const QString& line : lines)
        file.WriteLine(line);
    return file.Commit() ? QStringLiteral("written") : file.ErrorString();
}

TEST(FileWriterTest, AFullDiskKeepsTheOldFileAndTellsWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.LST"));
    const QStringList many(20000, QStringLiteral("Crème de Menthe\t 1.5 Ounces"));
    const struct
    {
        const char* name;
        long limit;
        QStringList lines;
    } cases[] = {
        // Everything is still in the buffer when the disk is found full.
        {"one small line, no room at all", 0, {QStringLiteral("Gin")}},
        // Some of the file reaches the disk before a write fails.
        {"a large file on a disk that fills midway", 4096, many},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old bytes\r\n");
        old.close();
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);

        EXPECT_EQ(RunWithFileSizeLimit(c.limit, [&] { return Write(path, c.lines); }),
                  FileTooLargeText());
        EXPECT_EQ(Bytes(path), QByteArray("old bytes\r\n"));
        EXPECT_EQ(Entries(dir), QStringList{"list.LST"}) << "a temporary file was left";

        ASSERT_EQ(Write(path, c.lines), QStringLiteral("written"));
        EXPECT_EQ(Bytes(path),
                  (c.lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        struct stat written
        {
        };
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &written), 0);
        EXPECT_EQ(written.st_mode & 07777, 0640u) << "the new file keeps the old one's permissions";
    }
}

TEST(FileWriterTest, AFileThatCannotBeCreatedOrPutInPlaceLeavesNothing)
{
    QTemporaryDir dir;
    app::FileWriter noFolder(dir.filePath(QStringLiteral("missing/list.liq")));
    EXPECT_TRUE(noFolder.Failed());
    EXPECT_EQ(noFolder.ErrorString(), QString::fromLocal8Bit(std::strerror(ENOENT)));
    EXPECT_FALSE(noFolder.WriteLine(QStringLiteral("1")));
    EXPECT_FALSE(noFolder.Commit());

    // A folder where the file goes.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.liq")));
    EXPECT_EQ(Write(dir.filePath(QStringLiteral("taken.liq")), {QStringLiteral("1")}),
              QString::fromLocal8Bit(std::strerror(EISDIR)));
    EXPECT_EQ(Entries(dir), QStringList{"taken.liq"});
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("taken.liq"))).isEmpty());
}

TEST(FileWriterTest, ALinkIsFollowedAndStays)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("lists/party.LST"));
    const QString link = dir.filePath(QStringLiteral("party.LST"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("lists")));
    ASSERT_TRUE(QFile::link(QStringLiteral("lists/party.LST"), link));
    ASSERT_EQ(Write(link, {QStringLiteral("Selected Drinks:")}), QStringLiteral("written"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Bytes(target), QByteArray("Selected Drinks:\r\n"));
}

} // namespace
