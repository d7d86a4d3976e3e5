#include "course_data/SafeWrite.h"
#include "course_data/TextFiles.h"
#include "settings/IniFile.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

using namespace zaruvi;
using zaruvi::test::ChildLimits;
using zaruvi::test::RunInChild;
using zaruvi::test::TempFolder;

namespace {

// Every writer of the program, each asked to write 1,230 bytes.
struct Writer {
    const char* name;
    std::function<bool(const QString& path, QString* error)> write;
};
const Writer kWriters[] = {
    {"WriteFileSafely",
     [](const QString& path, QString* error) { return WriteFileSafely(path, QByteArray(1230, 'n'), error); }},
    {"WriteLineList",
     [](const QString& path, QString* error) {
         return WriteLineList(path, QStringList(41, QString(28, u'n')), error);
     }},
    {"WriteTextFile", [](const QString& path,
                         QString* error) { return WriteTextFile(path, QString(614, u'n'), true, error); }},
    {"IniFile::write",
     [](const QString& path, QString* error) {
         return IniFile(path).write(QStringLiteral("a"), QStringLiteral("k"), QString(1230, u'n'), error);
     }},
};

const QByteArray kOld = "[a]\r\nk=" + QByteArray(790, 'o') + "\r\n";

// A place where a write must fail; `check` tells whether everything that was there still is.
struct Hazard {
    const char* name;
    ChildLimits limits;
    std::function<QString(const TempFolder&)> prepare;
    std::function<bool(const TempFolder&)> check;
    QStringList entries; // all that the folder may hold afterwards
};
const Hazard kHazards[] = {
    {"a file-size limit below the new size",
     {500, false},
     [](const TempFolder& dir) { return dir.write(QStringLiteral("out.txt"), kOld); },
     [](const TempFolder& dir) { return dir.read(QStringLiteral("out.txt")) == kOld; },
     {QStringLiteral("out.txt")}},
    {"a folder where the file should be",
     {},
     [](const TempFolder& dir) {
         dir.write(QStringLiteral("out.txt/inside"), kOld);
         return dir.path() + QStringLiteral("out.txt");
     },
     [](const TempFolder& dir) {
         return QFileInfo(dir.path() + QStringLiteral("out.txt")).isDir() &&
                dir.read(QStringLiteral("out.txt/inside")) == kOld;
     },
     {QStringLiteral("out.txt")}},
    {"a path under a regular file",
     {},
     [](const TempFolder& dir) {
         dir.write(QStringLiteral("plain"), kOld);
         return dir.path() + QStringLiteral("plain/out.txt");
     },
     [](const TempFolder& dir) { return dir.read(QStringLiteral("plain")) == kOld; },
     {QStringLiteral("plain")}},
};

QStringList entries(const TempFolder& dir) {
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

TEST(SafeWrite, AFailedWriteIsReportedAndKeepsTheOldFile) {
    for (const Hazard& hazard : kHazards) {
        for (const Writer& writer : kWriters) {
            TempFolder dir;
            const QString path = hazard.prepare(dir);
            const bool reported = RunInChild(hazard.limits, [&] {
                QString error;
                return !writer.write(path, &error) && !error.isEmpty();
            });
            EXPECT_TRUE(reported) << writer.name << " with " << hazard.name;
            EXPECT_TRUE(hazard.check(dir)) << writer.name << " with " << hazard.name;
            EXPECT_EQ(entries(dir), hazard.entries) << writer.name << " with " << hazard.name;
        }
    }
}

TEST(SafeWrite, ReplacesTheFileKeepingItsRightsAndLinks) {
    TempFolder dir;
    const QString real = dir.write(QStringLiteral("real.txt"), kOld);
    QFile::setPermissions(real, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    const QString link = dir.path() + QStringLiteral("link.txt");
    ASSERT_TRUE(QFile::link(real, link));

    ASSERT_TRUE(WriteFileSafely(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(dir.read(QStringLiteral("real.txt")), QByteArray("new"));
    // Owner, group and others; the "user" flags repeat the owner's for whoever runs the test.
    const int rights = int(QFile::permissions(real)) & 0xF0FF;
    EXPECT_EQ(rights, int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));

    const QString fresh = dir.path() + QStringLiteral("fresh.txt");
    ASSERT_TRUE(WriteFileSafely(fresh, QByteArray()));
    EXPECT_TRUE(QFileInfo(fresh).isFile());
    EXPECT_EQ(QFileInfo(fresh).size(), 0);
    EXPECT_EQ(entries(dir), QStringList({QStringLiteral("fresh.txt"), QStringLiteral("link.txt"),
                                         QStringLiteral("real.txt")}));
}
