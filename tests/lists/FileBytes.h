// Reading and writing a test file's bytes exactly, for the list files' tests.
#pragma once

#include <QByteArray>
#include <QFile>
#include <gtest/gtest.h>

namespace testing_support {

inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace testing_support
