#include "settings/IniFile.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::RunInChild;
using zaruvi::test::TempFolder;

TEST(IniFile, MissingFileSectionOrKeyGivesTheDefault) {
    TempFolder dir;
    IniFile missing(dir.path() + u"option.ini"_qs);
    EXPECT_EQ(missing.read(u"language"_qs, u"language"_qs, u"3"_qs), u"3"_qs);
    dir.write(u"option.ini"_qs, "[dict]\r\nselect=2\r\n");
    EXPECT_EQ(missing.read(u"dict"_qs, u"autosearch"_qs, u"0"_qs), u"0"_qs);
    EXPECT_EQ(missing.read(u"start"_qs, u"update"_qs, u"0"_qs), u"0"_qs);
    dir.write(u"option.ini"_qs, "");
    EXPECT_EQ(missing.read(u"Version"_qs, u"Version"_qs, u"4.51"_qs), u"4.51"_qs);
}

TEST(IniFile, NamesMatchWithoutRegardToCaseInEveryEncoding) {
    TempFolder dir;
    const QString text = u"; comment\r\n[Language]\r\nLANGUAGE = 2\r\n[dzxx]\r\nwz=5\r\n"_qs;
    QByteArray utf16le("\xFF\xFE");
    utf16le += QStringEncoder(QStringConverter::Utf16LE).encode(text);
    QByteArray utf16be("\xFE\xFF");
    utf16be += QStringEncoder(QStringConverter::Utf16BE).encode(text);
    const QByteArray variants[] = {text.toUtf8(), "\xEF\xBB\xBF" + text.toUtf8(), utf16le, utf16be,
                                   text.toLatin1()};
    for (const QByteArray& content : variants) {
        const QString path = dir.write(u"option.ini"_qs, content);
        IniFile ini(path);
        EXPECT_EQ(ini.read(u"language"_qs, u"language"_qs, u"3"_qs), u"2"_qs) << content.toHex().constData();
        EXPECT_EQ(ini.read(u"DZXX"_qs, u"Wz"_qs, QString()), u"5"_qs);
    }
}

TEST(IniFile, WriteCreatesTheFileAndKeepsOtherKeys) {
    TempFolder dir;
    IniFile ini(dir.path() + u"option.ini"_qs);
    ASSERT_TRUE(ini.write(u"dzxx"_qs, u"wz"_qs, u"5"_qs));
    EXPECT_EQ(ini.read(u"dzxx"_qs, u"wz"_qs, QString()), u"5"_qs);
    ASSERT_TRUE(ini.write(u"dict"_qs, u"select"_qs, u"2"_qs));
    ASSERT_TRUE(ini.write(u"DZXX"_qs, u"WZ"_qs, u"9"_qs));
    EXPECT_EQ(ini.read(u"dzxx"_qs, u"wz"_qs, QString()), u"9"_qs);
    EXPECT_EQ(ini.read(u"dict"_qs, u"select"_qs, QString()), u"2"_qs);
    const QByteArray saved = dir.read(u"option.ini"_qs);
    EXPECT_EQ(saved.count("wz"), 1) << saved.constData();
}

TEST(IniFile, WritingAUtf16FileKeepsItsOtherSettings) {
    TempFolder dir;
    QByteArray utf16("\xFF\xFE");
    utf16 += QStringEncoder(QStringConverter::Utf16LE).encode(u"[language]\r\nlanguage=4\r\n"_qs);
    const QString path = dir.write(u"option.ini"_qs, utf16);
    IniFile ini(path);
    ASSERT_TRUE(ini.write(u"start"_qs, u"update"_qs, u"1"_qs));
    EXPECT_EQ(ini.read(u"language"_qs, u"language"_qs, u"3"_qs), u"4"_qs);
    EXPECT_EQ(ini.read(u"start"_qs, u"update"_qs, u"0"_qs), u"1"_qs);
}

TEST(IniFile, RepeatedNamesGiveTheFirstValueAndOnePairOfQuotesIsDropped) {
    const struct {
        const char* content;
        const char* expected; // nullptr: the default
    } cases[] = {
        {"[a]\r\nk=1\r\nk=2\r\n", "1"},
        {"[a]\r\nk=1\r\n[b]\r\nk=3\r\n[A]\r\nK=2\r\n", "1"},
        {"[a]\r\nj=1\r\n[a]\r\nk=2\r\n", "2"},
        {"[a]\r\nk=\"2\"\r\n", "2"},
        {"[a]\r\nk = \"2\" \r\n", "2"},
        {"[a]\r\nk='2'\r\n", "2"},
        {"[a]\r\nk=\"\"\r\n", ""},
        {"[a]\r\nk=\"2\r\n", "\"2"},
        {"[a]\r\nk=\"2'\r\n", "\"2'"},
        {"[a]\r\nk=\"\"2\"\"\r\n", "\"2\""},
        {"[a]\r\nk=\"\r\n", "\""},
        {"[b]\r\nk=1\r\n", nullptr},
    };
    TempFolder dir;
    for (const auto& c : cases) {
        IniFile ini(dir.write(u"option.ini"_qs, c.content));
        EXPECT_EQ(ini.read(u"a"_qs, u"k"_qs, u"default"_qs),
                  c.expected ? QString::fromUtf8(c.expected) : u"default"_qs)
            << c.content;
    }
}

TEST(IniFile, WritingARepeatedKeyLeavesOneValue) {
    TempFolder dir;
    IniFile ini(dir.write(u"option.ini"_qs, "[a]\r\nk=1\r\nj=5\r\n[A]\r\nk=2\r\n"));
    ASSERT_TRUE(ini.write(u"a"_qs, u"k"_qs, u"3"_qs));
    EXPECT_EQ(ini.read(u"a"_qs, u"k"_qs, QString()), u"3"_qs);
    EXPECT_EQ(ini.read(u"a"_qs, u"j"_qs, QString()), u"5"_qs);
    EXPECT_EQ(dir.read(u"option.ini"_qs).count("k"), 1) << dir.read(u"option.ini"_qs).constData();
}

// A settings file that is there but cannot be read must not be replaced by one holding only the new key.
TEST(IniFile, AWriteAfterAFailedReadKeepsTheFile) {
    TempFolder dir;
    const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    QFile::setPermissions(dir.path(), all | QFileDevice::ExeOther);
    const QByteArray old = "[language]\r\nlanguage=2\r\n[dzxx]\r\nwz=41\r\n";
    const QString path = dir.write(u"shared/option.ini"_qs, old);
    QFile::setPermissions(dir.path() + u"shared"_qs, all | QFileDevice::Permissions(0x0077));
    // Anyone may write it, nobody may read it.
    QFile::setPermissions(path, QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther);

    EXPECT_TRUE(RunInChild({-1, true}, [&] {
        QString error;
        return !IniFile(path).write(u"start"_qs, u"update"_qs, u"1"_qs, &error) && !error.isEmpty();
    }));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::setPermissions(dir.path(), all);
    EXPECT_EQ(dir.read(u"shared/option.ini"_qs), old);
    EXPECT_EQ(QDir(dir.path() + u"shared"_qs).entryList(QDir::Files | QDir::Hidden),
              QStringList{u"option.ini"_qs});
}

TEST(IniFile, AMissingFileReadsItsFallbackAndTheFirstWriteStartsFromIt) {
    TempFolder installed;
    TempFolder learner;
    const QByteArray shipped = "[Version]\r\nVersion=5.0\r\n[start]\r\nupdate=1\r\n";
    const QString fallback = installed.write(u"option.ini"_qs, shipped);
    IniFile ini(learner.path() + u"option.ini"_qs, fallback);
    EXPECT_EQ(ini.read(u"version"_qs, u"version"_qs, u"4.51"_qs), u"5.0"_qs);
    EXPECT_EQ(ini.value(u"dzxx"_qs, u"wz"_qs), std::nullopt);

    ASSERT_TRUE(ini.write(u"start"_qs, u"update"_qs, u"0"_qs));
    // The learner's copy holds the installed settings with the change; the installed file is untouched.
    EXPECT_EQ(installed.read(u"option.ini"_qs), shipped);
    IniFile copy(learner.path() + u"option.ini"_qs);
    EXPECT_EQ(copy.read(u"Version"_qs, u"Version"_qs, QString()), u"5.0"_qs);
    EXPECT_EQ(copy.read(u"start"_qs, u"update"_qs, QString()), u"0"_qs);
    EXPECT_EQ(ini.read(u"start"_qs, u"update"_qs, QString()), u"0"_qs);

    // Once the learner's copy exists, the installed file no longer counts.
    installed.write(u"option.ini"_qs, "[dzxx]\r\nwz=7\r\n");
    EXPECT_EQ(ini.value(u"dzxx"_qs, u"wz"_qs), std::nullopt);
}

TEST(IniFile, AFallbackThatCannotBeReadIsNeverHiddenByAWrite) {
    TempFolder installed;
    TempFolder learner;
    // A folder where the installed file should be cannot be read, not even by root.
    QDir().mkpath(installed.path() + u"option.ini"_qs);
    IniFile ini(learner.path() + u"option.ini"_qs, installed.path() + u"option.ini"_qs);
    EXPECT_EQ(ini.read(u"language"_qs, u"language"_qs, u"3"_qs), u"3"_qs);
    QString error;
    EXPECT_FALSE(ini.write(u"language"_qs, u"language"_qs, u"2"_qs, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(learner.exists(u"option.ini"_qs));
}
