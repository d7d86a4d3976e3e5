#include "characters/WritingRules.h"

#include <gtest/gtest.h>

namespace zaruvi {
namespace {

const QString kWs = QStringLiteral(" 好hao3 中zhong1 西xi1 长chang2 女nv3 怪guaiguaiguai4 末mo4\r\n 甲jia3 ");

TEST(WritingRules, FirstLessonHasTheDesignedCharacters) {
    const QStringList items = WritingRules::firstLessonItems();
    ASSERT_EQ(items.size(), 28);
    EXPECT_EQ(items.first(), QStringLiteral("一"));
    EXPECT_EQ(items.last(), QStringLiteral("水"));
}

TEST(WritingRules, MovieNames) {
    const struct {
        const char16_t* character;
        int lesson;
        const char16_t* name;
    } cases[] = {
        {u"好", 0, u"hao3_0"},  {u"中", 9, u"zhong1_9"},
        {u"女", 2, u"nv3_2"},   {u"怪", 1, u"_1"}, // no space within 10 units: empty field
        {u"末", 0, u"mo4_0"},                      // a line break before the next space is removed
        {u"猫", 3, u"_3"},                         // not in the text
        {u" ", 0, u"好hao3_0"}, // a space is looked up like any character: the text's first unit
    };
    for (const auto& c : cases)
        EXPECT_EQ(WritingRules::movieName(kWs, QString::fromUtf16(c.character), c.lesson),
                  QString::fromUtf16(c.name))
            << QString::fromUtf16(c.character).toStdString();
    EXPECT_EQ(WritingRules::moviePath(QStringLiteral("hao3_0")), QStringLiteral("swf\\hao3_0.swf"));
}

TEST(WritingRules, LessonLinesSplitIntoCharacters) {
    const QStringList lines{QStringLiteral("一二"), QStringLiteral("天 地"), QStringLiteral("𬉼木")};
    const auto first = WritingRules::lesson(lines, 0, QStringLiteral("x"));
    ASSERT_TRUE(first.items);
    EXPECT_EQ(*first.items, (QStringList{QStringLiteral("一"), QStringLiteral("二")}));
    const auto spaced = WritingRules::lesson(lines, 1, QStringLiteral("x"));
    ASSERT_TRUE(spaced.items);
    EXPECT_EQ(spaced.items->size(), 3);
    EXPECT_EQ(spaced.items->at(1), QStringLiteral(" "));
    const auto pair = WritingRules::lesson(lines, 2, QStringLiteral("x")); // a surrogate pair is one item
    ASSERT_TRUE(pair.items);
    EXPECT_EQ(*pair.items, (QStringList{QStringLiteral("𬉼"), QStringLiteral("木")}));

    const auto missingLine = WritingRules::lesson(lines, 5, QStringLiteral("x"));
    EXPECT_FALSE(missingLine.items);
    EXPECT_FALSE(missingLine.error.isEmpty());
    const auto unreadable = WritingRules::lesson(std::nullopt, 0, QStringLiteral("data/swf/xxhz.txt"));
    EXPECT_FALSE(unreadable.items);
    EXPECT_TRUE(unreadable.error.contains(QStringLiteral("data/swf/xxhz.txt")));
}

TEST(WritingRules, BitmapNameAlwaysGetsTheExtension) {
    EXPECT_EQ(WritingRules::bitmapFileName(QStringLiteral("/tmp/pad")), QStringLiteral("/tmp/pad.bmp"));
    EXPECT_EQ(WritingRules::bitmapFileName(QStringLiteral("/tmp/pad.bmp")),
              QStringLiteral("/tmp/pad.bmp.bmp"));
}

} // namespace
} // namespace zaruvi
