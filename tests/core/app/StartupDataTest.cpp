#include "app/LanguageChoice.h"
#include "app/PinyinInventory.h"
#include "app/StartupTexts.h"
#include "course_data/TextFiles.h"
#include "support/TempFolder.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::TempFolder;
using Menu = LanguageChoice::Menu;

TEST(LanguageChoice, FollowsTheSettingTable) {
    struct Case {
        const char* setting;
        int system;
        Menu menu;
        int combo;
    } cases[] = {
        {"0", 1028, Menu::TraditionalChinese22, 2},
        {"0", 2052, Menu::SimplifiedChinese21, 1},
        {"0", 1041, Menu::English23, 0},
        {"0", 1033, Menu::English23, 0},
        {"1", 2052, Menu::Japanese24, 3},
        {"2", 1033, Menu::SimplifiedChinese21, 1},
        {"3", 1028, Menu::English23, 0},
        {"4", 1033, Menu::TraditionalChinese22, 2},
        {"7", 1033, Menu::None, -1},
        {"-1", 1033, Menu::None, -1},
        {"abc", 1033, Menu::None, -1},
        {"", 1033, Menu::None, -1},
        {" 2 ", 1033, Menu::SimplifiedChinese21, 1},
    };
    for (const Case& c : cases) {
        const LanguageChoice choice = LanguageChoice::forSetting(QString::fromLatin1(c.setting), c.system);
        EXPECT_EQ(choice.menu, c.menu) << c.setting << " " << c.system;
        EXPECT_EQ(choice.comboIndex, c.combo) << c.setting << " " << c.system;
    }
}

TEST(PinyinInventory, HoldsTheGridCells) {
    const auto initials = PinyinInventory::initials();
    const auto table = PinyinInventory::syllableTable();
    const auto finals = PinyinInventory::finals();
    ASSERT_EQ(initials.size(), 2);
    EXPECT_EQ(initials[0].size() + initials[1].size(), 21);
    EXPECT_EQ(initials[1][5], u"s"_qs);
    EXPECT_EQ(initials[0][14], u"zh"_qs);
    EXPECT_EQ(table[1][9], u"y"_qs);
    EXPECT_EQ(table[1].size(), 10);
    ASSERT_EQ(finals.size(), 3);
    EXPECT_EQ(finals[0].size() + finals[1].size() + finals[2].size(), 36);
    EXPECT_EQ(finals[2][1], u"\u00FCan"_qs);
    EXPECT_EQ(finals[0][5], u"\u00FC"_qs);
    EXPECT_EQ(finals[1][9], u"iou"_qs);
    EXPECT_EQ(finals[2][5], u"ueng"_qs);
}

TEST(StartupTexts, ReadsAndUnscramblesTheSixFiles) {
    TempFolder dir;
    const AppFolder folder(dir.path());
    for (const char* sub : {"data/py", "data/hsk", "data/xxnr"})
        QDir().mkpath(dir.path() + QLatin1String(sub));
    WriteTextFile(folder.folder() + u"data/py/py.txt"_qs, u" 一yī"_qs, true);
    WriteTextFile(folder.folder() + u"data/hsk/cs.txt"_qs, u"1 爱"_qs, true);
    WriteTextFile(folder.folder() + u"data/xxnr/3500.txt"_qs, u"一 乙 "_qs, false);
    const StartupTexts texts = StartupTexts::read(folder);
    EXPECT_EQ(texts.py, u" 一yī"_qs);
    EXPECT_EQ(texts.cs, u"1 爱"_qs);
    EXPECT_EQ(texts.hz3500, u"一 乙 "_qs);
    EXPECT_TRUE(texts.ws.isEmpty());
    EXPECT_TRUE(texts.hzjm.isEmpty());
    EXPECT_TRUE(texts.dzjm.isEmpty());
}
