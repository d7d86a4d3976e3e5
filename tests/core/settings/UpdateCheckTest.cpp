#include "settings/UpdateCheck.h"
#include "settings/IniFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::TempFolder;

TEST(UpdateCheck, VersionsCompareByCodeUnitsNotByNumber) {
    const struct {
        const char16_t* latest;
        const char16_t* current;
        bool newer;
    } cases[] = {
        {u"4.6", u"4.51", true},   {u"10.0", u"4.51", false}, {u"4.51", u"4.51", false},
        {u"4.510", u"4.51", true}, {u"4.5", u"4.51", false},  {u"1", u"4.51", false},
        {u"", u"4.51", false},     {u"4.51", u"", true},      {u"5", u"4.99", true},
        {u"4.51a", u"4.51", true}, {u"4.51", u"4.5a", false}, {u"\u00e9", u"z", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpdateCheck::isNewer(QStringView(c.latest), QStringView(c.current)), c.newer)
            << QString::fromUtf16(c.latest).toStdString() << " vs "
            << QString::fromUtf16(c.current).toStdString();
}

TEST(UpdateCheck, TheTwoQuestionsDiffer) {
    EXPECT_EQ(UpdateCheck::startupQuestion(u"4.51"_qs, u"4.6"_qs),
              u"Current version:4.51 ,Newest version:4.6.\r\nDo you update now?"_qs);
    EXPECT_EQ(UpdateCheck::dialogQuestion(u"4.51"_qs, u"4.6"_qs),
              u"Current version:4.51 ,Newest version:4.6\r\nDo you update from website now ?"_qs);
}

TEST(IniFile, RemovingASectionKeepsTheRest) {
    TempFolder dir;
    const QString path =
        dir.write(u"update.ini"_qs, "[Version]\r\nlatest version=4.6\r\nnote=x\r\n[Other]\r\na=1\r\n");
    IniFile ini(path);
    EXPECT_TRUE(ini.removeSection(u"version"_qs));
    EXPECT_EQ(ini.read(u"Version"_qs, u"latest version"_qs, u"none"_qs), u"none"_qs);
    EXPECT_EQ(ini.read(u"Version"_qs, u"note"_qs, u"none"_qs), u"none"_qs);
    EXPECT_EQ(ini.read(u"Other"_qs, u"a"_qs, QString()), u"1"_qs);
    EXPECT_FALSE(dir.read(u"update.ini"_qs).contains("Version"));

    // Nothing to remove: the file stays as it was; a missing file is not created.
    const QByteArray before = dir.read(u"update.ini"_qs);
    EXPECT_TRUE(ini.removeSection(u"Version"_qs));
    EXPECT_EQ(dir.read(u"update.ini"_qs), before);
    IniFile missing(dir.path() + u"missing.ini"_qs);
    EXPECT_TRUE(missing.removeSection(u"Version"_qs));
    EXPECT_FALSE(dir.exists(u"missing.ini"_qs));
}
