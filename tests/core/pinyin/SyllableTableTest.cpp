#include "pinyin/SyllableTable.h"

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {
const QString kGroups = QStringLiteral("@a@a ai \r\n@e@e er \r\n@o@o ou\r\n@h@ha huo \r\n@l@lü lüe \r\n"
                                       "@ch@cha chi \r\n@");
const QString kKey =
    QStringLiteral(" a阿1 ai哀1 cha插1 chi吃1 e鹅2 er儿2 ha哈1 huo豁1 kei克 lü旅3 lüe略4 me么0 o哦1 ");
} // namespace

TEST(SyllableTable, ListsTheSyllablesFollowedByASpace) {
    const SyllableTable t(kGroups, kKey);
    EXPECT_EQ(t.syllablesOf(QStringLiteral("o")), QStringList{QStringLiteral("o")});
    EXPECT_EQ(t.syllablesOf(QStringLiteral("e")), (QStringList{QStringLiteral("e"), QStringLiteral("er")}));
    EXPECT_EQ(t.syllablesOf(QStringLiteral("h")), (QStringList{QStringLiteral("ha"), QStringLiteral("huo")}));
    EXPECT_TRUE(t.syllablesOf(QStringLiteral("q")).isEmpty());
}

TEST(SyllableTable, KeyGivesCharacterAndRecording) {
    const SyllableTable t(kGroups, kKey);
    struct Case {
        const char* syllable;
        const char* character;
        const char* recording;
    } cases[] = {
        {"a", "阿", "a1"},   {"er", "儿", "er2"}, {"lü", "旅", "lv3"},   {"lüe", "略", "lue4"},
        {"me", "么", "me0"}, {"kei", "克", ""},   {"cha", "插", "cha1"},
    };
    for (const Case& c : cases) {
        const auto e = t.entry(QString::fromUtf8(c.syllable));
        ASSERT_TRUE(e) << c.syllable;
        EXPECT_EQ(e->character, QString::fromUtf8(c.character)) << c.syllable;
        EXPECT_EQ(e->recording, QString::fromUtf8(c.recording)) << c.syllable;
    }
    EXPECT_FALSE(t.entry(QStringLiteral("zzz")));
}
