#include "settings/IniFile.h"
#include "support/TempFolder.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace zaruvi;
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

TEST(IniFile, AFailedWriteLeavesTheFileAsItWas) {
    TempFolder dir;
    const QString path = dir.write(u"ro/option.ini"_qs, "[a]\r\nb=1\r\n");
    QFile::setPermissions(dir.path() + u"ro"_qs, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    IniFile ini(path);
    QString error;
    const bool written = ini.write(u"a"_qs, u"b"_qs, u"2"_qs, &error);
    QFile::setPermissions(dir.path() + u"ro"_qs,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (written)
        GTEST_SKIP() << "running as a user who can write anywhere";
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ini.read(u"a"_qs, u"b"_qs, QString()), u"1"_qs);
}
