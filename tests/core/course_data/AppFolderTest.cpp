#include "course_data/AppFolder.h"
#include "settings/OptionFile.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

#include <unistd.h>

using namespace zaruvi;
using zaruvi::test::TempFolder;

TEST(AppFolder, SlashesAndDoubledSeparatorsResolveAlike) {
    TempFolder dir;
    const QString real = dir.write(u"data/pinyin/b.swf"_qs, "x");
    const AppFolder folder(dir.path());
    EXPECT_TRUE(folder.folder().endsWith(u'/'));
    for (const QString& rel : {u"data\\pinyin\\b.swf"_qs, u"/data/pinyin/b.swf"_qs, u"data/pinyin/b.swf"_qs,
                               u"data\\\\pinyin//b.swf"_qs})
        EXPECT_EQ(folder.path(rel), real) << rel.toStdString();
    EXPECT_EQ(folder.dataPath(u"pinyin\\b.swf"_qs), real);
}

TEST(AppFolder, ResolvesLetterCaseComponentByComponent) {
    TempFolder dir;
    const QString real = dir.write(u"data/Poems/poems.txt"_qs, "x");
    const AppFolder folder(dir.path());
    EXPECT_EQ(folder.path(u"DATA\\poems\\POEMS.TXT"_qs), real);
    // A path that matches nothing keeps the unmatched rest as written.
    EXPECT_EQ(folder.path(u"data\\poems\\none.txt"_qs), dir.path() + u"data/Poems/none.txt"_qs);
    EXPECT_EQ(folder.path(u"nothing\\here.txt"_qs), dir.path() + u"nothing/here.txt"_qs);
}

TEST(AppFolder, ExactMatchWinsOverOtherCases) {
    TempFolder dir;
    dir.write(u"data/A.txt"_qs, "upper");
    const QString lower = dir.write(u"data/a.txt"_qs, "lower");
    EXPECT_EQ(AppFolder(dir.path()).path(u"data/a.txt"_qs), lower);
}

namespace {

// A program folder that counts as read-only, with the learner's folders beside it.
struct InstalledFolder {
    TempFolder program;
    TempFolder home;
    AppFolder folder{program.path(), {home.path() + u"config/zaruvi"_qs, home.path() + u"share/zaruvi/"_qs}};
};

// Sets an environment variable (or removes it, for a null value) for as long as it lives.
struct ScopedEnv {
    QByteArray name;
    std::optional<QByteArray> old;
    ScopedEnv(const char* n, const char* value)
        : name(n) {
        if (qEnvironmentVariableIsSet(n))
            old = qgetenv(n);
        if (value)
            qputenv(n, value);
        else
            qunsetenv(n);
    }
    ~ScopedEnv() {
        if (old)
            qputenv(name.constData(), *old);
        else
            qunsetenv(name.constData());
    }
};

} // namespace

TEST(AppFolder, AReadOnlyFolderWritesEveryFileToTheLearnersFolders) {
    InstalledFolder f;
    const struct {
        QString relative;
        QString written; // below the temporary home
    } cases[] = {
        {u"option.ini"_qs, u"config/zaruvi/option.ini"_qs},
        {u"OPTION.INI"_qs, u"config/zaruvi/OPTION.INI"_qs},
        {u"update\\update.ini"_qs, u"share/zaruvi/update/update.ini"_qs},
        {u"data/pinyin/b.swf"_qs, u"share/zaruvi/data/pinyin/b.swf"_qs},
        {u"/data/pinyin/b.swf"_qs, u"share/zaruvi/data/pinyin/b.swf"_qs},
        {u"data\\\\pinyin//zh.swf"_qs, u"share/zaruvi/data/pinyin/zh.swf"_qs},
    };
    for (const auto& c : cases) {
        const QString path = f.folder.writablePath(c.relative);
        EXPECT_EQ(path, f.home.path() + c.written) << c.relative.toStdString();
        // The folder is there for the write.
        EXPECT_TRUE(QFileInfo(QFileInfo(path).path()).isDir()) << c.relative.toStdString();
    }
    EXPECT_TRUE(f.folder.usesUserFolders());
    EXPECT_FALSE(f.program.exists(u"update"_qs));
}

TEST(AppFolder, TheLearnersCopyIsReadFirstAndTheInstalledOneOtherwise) {
    InstalledFolder f;
    const QString installedIni = f.program.write(u"option.ini"_qs, "installed");
    const QString installedMovie = f.program.write(u"data/pinyin/b.swf"_qs, "installed");
    const QString poems = f.program.write(u"data/Poems/poems.txt"_qs, "installed");
    // Before the learner has copies, every path is the installed file's, letter case resolved.
    EXPECT_EQ(f.folder.path(u"option.ini"_qs), installedIni);
    EXPECT_EQ(f.folder.path(u"/data/pinyin/b.swf"_qs), installedMovie);
    EXPECT_EQ(f.folder.dataPath(u"poems\\POEMS.txt"_qs), poems);
    EXPECT_EQ(f.folder.path(u"update/update.ini"_qs), f.program.path() + u"update/update.ini"_qs);

    const QString copyIni = f.home.write(u"config/zaruvi/option.ini"_qs, "learner");
    const QString copyMovie = f.home.write(u"share/zaruvi/data/pinyin/b.swf"_qs, "learner");
    const QString copyUpdate = f.home.write(u"share/zaruvi/update/update.ini"_qs, "learner");
    EXPECT_EQ(f.folder.path(u"option.ini"_qs), copyIni);
    EXPECT_EQ(f.folder.path(u"data\\pinyin\\b.swf"_qs), copyMovie);
    EXPECT_EQ(f.folder.dataPath(u"pinyin/b.swf"_qs), copyMovie);
    EXPECT_EQ(f.folder.path(u"update\\update.ini"_qs), copyUpdate);
    EXPECT_EQ(f.folder.dataPath(u"poems/poems.txt"_qs), poems);
    // The program folder's own file stays reachable.
    EXPECT_EQ(f.folder.programPath(u"option.ini"_qs), installedIni);
}

TEST(AppFolder, AWritableFolderKeepsEveryFileBesideTheProgram) {
    TempFolder program;
    const AppFolder folder(program.path());
    EXPECT_FALSE(folder.usesUserFolders());
    for (const QString& relative : {u"option.ini"_qs, u"update/update.ini"_qs, u"data/pinyin/b.swf"_qs})
        EXPECT_EQ(folder.writablePath(relative), program.path() + relative) << relative.toStdString();
    // No folder is made for a write that has not happened: the program never makes update/ itself.
    EXPECT_FALSE(program.exists(u"update"_qs));
    EXPECT_FALSE(program.exists(u"data"_qs));
}

TEST(AppFolder, TheLearnersFoldersFollowTheXdgVariables) {
    const ScopedEnv home("HOME", "/home/learner");
    const struct {
        const char* config;
        const char* data;
        QString expectedConfig, expectedData;
    } cases[] = {
        {nullptr, nullptr, u"/home/learner/.config/zaruvi/"_qs, u"/home/learner/.local/share/zaruvi/"_qs},
        {"/x/conf", "/x/share/", u"/x/conf/zaruvi/"_qs, u"/x/share/zaruvi/"_qs},
        // Relative and empty values are invalid and ignored.
        {"conf", "", u"/home/learner/.config/zaruvi/"_qs, u"/home/learner/.local/share/zaruvi/"_qs},
    };
    for (const auto& c : cases) {
        const ScopedEnv config("XDG_CONFIG_HOME", c.config);
        const ScopedEnv data("XDG_DATA_HOME", c.data);
        const AppFolder::UserFolders user = AppFolder::xdgUserFolders();
        EXPECT_EQ(user.config, c.expectedConfig) << (c.config ? c.config : "(unset)");
        EXPECT_EQ(user.data, c.expectedData) << (c.data ? c.data : "(unset)");
    }
}

TEST(AppFolder, TheWritableTestUsesThisProcesssOwnRights) {
    TempFolder dir;
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::ExeOther);
    const QString readOnly = dir.path() + u"installed"_qs;
    const QString open = dir.path() + u"shared"_qs;
    const QString file = dir.write(u"file"_qs, "x");
    QDir().mkpath(readOnly);
    QDir().mkpath(open);
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(open, QFileDevice::Permissions(0x7777));
    // As an ordinary user (root skips permission checks, so a root test run drops to "nobody").
    const bool asExpected = zaruvi::test::RunInChild({.unprivileged = true}, [&] {
        return !AppFolder::isWritableFolder(readOnly) && AppFolder::isWritableFolder(open) &&
               !AppFolder::isWritableFolder(file) && !AppFolder::isWritableFolder(dir.path() + u"none"_qs);
    });
    EXPECT_TRUE(asExpected);
    EXPECT_TRUE(AppFolder::isWritableFolder(dir.path()));
}

TEST(AppFolder, AProgramFolderTheUserCannotWriteToSendsSettingsToXdgConfig) {
    // The test program's own folder is the program folder here; it belongs to whoever built it.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a program folder this user does not own; runs as root (as CI does)";
    TempFolder home;
    QFile::setPermissions(home.path(), QFileDevice::Permissions(0x7777));
    const auto programFile = [] {
        QFile f(QCoreApplication::applicationDirPath() + u"/option.ini"_qs);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    };
    const QByteArray before = programFile();
    const bool wroteToXdg = zaruvi::test::RunInChild({.unprivileged = true}, [&] {
        if (AppFolder::isWritableFolder(QCoreApplication::applicationDirPath()))
            return false;
        qputenv("XDG_CONFIG_HOME", (home.path() + u"config"_qs).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (home.path() + u"share"_qs).toLocal8Bit());
        const AppFolder folder = AppFolder::current();
        IniFile options = OptionFile();
        return folder.usesUserFolders() && writeOption(options, Option::Language, u"2"_qs) &&
               QFileInfo::exists(home.path() + u"config/zaruvi/option.ini"_qs) &&
               readOption(OptionFile(), Option::Language) == u"2"_qs &&
               folder.path(u"option.ini"_qs) == home.path() + u"config/zaruvi/option.ini"_qs;
    });
    EXPECT_TRUE(wroteToXdg);
    EXPECT_EQ(programFile(), before);
}
