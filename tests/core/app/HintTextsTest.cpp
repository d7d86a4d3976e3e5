#include "app/HintTexts.h"

#include <gtest/gtest.h>

using namespace zaruvi;

TEST(HintTexts, ListsHoldTwentyItems) {
    EXPECT_EQ(HintTexts::hint_ch().size(), 20);
    EXPECT_EQ(HintTexts::hint_eng().size(), 20);
    EXPECT_EQ(HintTexts::hint_ch()[19], u"将中文翻译成英语"_qs);
    EXPECT_EQ(HintTexts::hint_eng()[13], u"掌握HSK中3000餘條辭彙"_qs);
}

TEST(HintTexts, ChosenByLanguageCode) {
    const struct {
        QString yy;
        std::optional<QString> zd; // index 19, no text of its own for code 1
        std::optional<QString> sz; // index 1, "Preferences" for code 1
        std::optional<QString> welcome;
    } cases[] = {
        {u"1"_qs, u"Chinese-English directory"_qs, u"Preferences"_qs, u"欢迎您使用Zaruvi软件"_qs},
        {u"2"_qs, u"将中文翻译成英语"_qs, u"进行系统设置"_qs, u"欢迎您使用Zaruvi软件"_qs},
        {u"3"_qs, u"Chinese-English directory"_qs, u"Option"_qs, u"Welcome to use Zaruvi"_qs},
        {u"4"_qs, u"將中文翻譯成英語"_qs, u"進行系統設置"_qs, u"歡迎您使用Zaruvi軟體"_qs},
        {u"0"_qs, std::nullopt, std::nullopt, std::nullopt},
        {u"7"_qs, std::nullopt, std::nullopt, std::nullopt},
        {u"-3"_qs, std::nullopt, std::nullopt, std::nullopt},
        {u"two"_qs, std::nullopt, std::nullopt, std::nullopt},
        {QString(), std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HintTexts::hint(c.yy, 19, u"Chinese-English directory"_qs), c.zd) << c.yy.toStdString();
        EXPECT_EQ(HintTexts::hint(c.yy, 1, u"Option"_qs, u"Preferences"_qs), c.sz) << c.yy.toStdString();
        EXPECT_EQ(HintTexts::welcome(c.yy), c.welcome) << c.yy.toStdString();
    }
}
