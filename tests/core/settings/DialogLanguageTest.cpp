#include "settings/DialogLanguage.h"
#include "settings/OptionFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace zaruvi;

TEST(DialogLanguage, CodeAndSystemChooseFileAndCaption) {
    struct Case {
        int code;
        int system;
        QString file; // empty: no language applied
        int captionItem;
    } cases[] = {
        {0, 1028, u"Traditional Chinese"_qs, 1},
        {0, 2052, u"Simplified Chinese"_qs, 0},
        {0, 1041, u"Japanese"_qs, 0},
        {0, 1033, u"English"_qs, 2},
        {0, 1031, u"English"_qs, 2},
        {1, 2052, u"Japanese"_qs, 2},
        {2, 1033, u"Simplified Chinese"_qs, 0},
        {3, 1028, u"English"_qs, 2},
        {4, 1041, u"Traditional Chinese"_qs, 1},
        {5, 1033, QString(), 0},
        {-1, 1033, QString(), 0},
    };
    for (const Case& c : cases) {
        const std::optional<DialogLanguage> language = DialogLanguage::forCode(c.code, c.system);
        ASSERT_EQ(language.has_value(), !c.file.isEmpty()) << c.code << " " << c.system;
        if (language) {
            EXPECT_EQ(language->fileName, c.file) << c.code << " " << c.system;
            EXPECT_EQ(language->captionItem, c.captionItem) << c.code << " " << c.system;
        }
    }
}

TEST(DialogLanguage, SettingsAreWholeNumbersOrNothing) {
    EXPECT_EQ(SettingNumber(u"0"_qs), 0);
    EXPECT_EQ(SettingNumber(u" 4"_qs), 4);
    EXPECT_EQ(SettingNumber(u"-2"_qs), -2);
    EXPECT_EQ(SettingNumber(u"two"_qs), std::nullopt);
    EXPECT_EQ(SettingNumber(u""_qs), std::nullopt);
    EXPECT_EQ(SettingNumber(u"1.5"_qs), std::nullopt);
}

TEST(OptionFile, EveryKeyHasItsSectionAndDefault) {
    test::TempFolder dir;
    IniFile ini(dir.path() + u"option.ini"_qs);
    struct Case {
        Option option;
        QString section, key, defaultValue;
    } cases[] = {
        {Option::Language, u"language"_qs, u"language"_qs, u"3"_qs},
        {Option::Version, u"Version"_qs, u"Version"_qs, u"4.51"_qs},
        {Option::NewVersion, u"Ver"_qs, u"new"_qs, u"4.51"_qs},
        {Option::StartUpdate, u"start"_qs, u"update"_qs, u"0"_qs},
        {Option::DictSelect, u"dict"_qs, u"select"_qs, u"1"_qs},
        {Option::DictAutoSearch, u"dict"_qs, u"autosearch"_qs, u"0"_qs},
        {Option::Bookmark, u"dzxx"_qs, u"wz"_qs, QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readOption(ini, c.option), c.defaultValue) << c.key.toStdString();
        ASSERT_TRUE(writeOption(ini, c.option, u"v-"_qs + c.key));
        EXPECT_EQ(ini.read(c.section, c.key, QString()), u"v-"_qs + c.key);
        EXPECT_EQ(readOption(ini, c.option, u"other"_qs), u"v-"_qs + c.key);
    }
    EXPECT_EQ(readOption(IniFile(dir.path() + u"none.ini"_qs), Option::Language, u"0"_qs), u"0"_qs);
}
