#include "lessons/LessonText.h"

#include <gtest/gtest.h>

using namespace zaruvi;

TEST(LessonText, LinesAndSentencesOfTheThreeLineLayout) {
    struct Case {
        int line;
        int top;
        std::optional<int> sentence;
        QString caption; // of the text "x"
    } cases[] = {
        {1, 0, std::nullopt, u"x"_qs},
        {2, 25, 0, u"x"_qs}, // the title sentence keeps its text
        {3, 50, std::nullopt, u"x"_qs},
        {4, 82, std::nullopt, u"    x"_qs}, // a group starts 32 px below the last line of the one before
        {5, 107, 1, u"1.x"_qs},
        {6, 132, std::nullopt, u"    x"_qs},
        {7, 164, std::nullopt, u"    x"_qs},
        {8, 189, 2, u"2.x"_qs},
        {32, 25 * 31 + 7 * 10, 10, u"10.x"_qs},
        {0, 0, std::nullopt, u"x"_qs},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LessonText::lineTop(c.line), c.top) << c.line;
        EXPECT_EQ(LessonText::sentenceNumber(c.line), c.sentence) << c.line;
        EXPECT_EQ(LessonText::isSentenceLine(c.line), c.sentence.has_value()) << c.line;
        EXPECT_EQ(LessonText::caption(c.line, u"x"_qs), c.caption) << c.line;
    }
    // The closed form agrees with stepping 25 within a group and 32 between groups.
    int top = 0;
    for (int j = 1; j < 400; ++j) {
        ASSERT_EQ(LessonText::lineTop(j), top) << j;
        top += j % 3 == 0 ? 32 : 25;
    }
}

TEST(LessonText, SentencePinyinIsTheLineAboveWithoutTheSpeaker) {
    const QStringList lines = {
        u"Huàn qián"_qs,
        u"换钱"_qs,
        u"Exchanging Money"_qs,
        u"Mǎlì: Nǐ hǎo!"_qs,
        u"玛丽：你好！"_qs,
        u"Mary: Hello!"_qs,
        u"Qǐnɡ zuò."_qs,
        u"请坐。"_qs,
        u"Sit down, please."_qs,
        u"Wáng Fāng:Hǎo."_qs,
        u"王芳:好。"_qs,
        u"Wang Fang: Fine."_qs,
        u"Jīntiān xiàwǔ: hǎo."_qs,
        u"今天下午三点开会：好。"_qs,
        u"-"_qs, // a colon late in the sentence is no speaker
    };
    struct Case {
        int line;
        QString pinyin;
    } cases[] = {
        {2, u"Huàn qián"_qs},
        {5, u"Nǐ hǎo!"_qs},
        {8, u"Qǐng zuò."_qs},
        {11, u"Hǎo."_qs},
        {14, u"Jīntiān xiàwǔ: hǎo."_qs},
        {4, QString()},
        {17, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LessonText::sentencePinyin(lines, c.line), c.pinyin) << c.line;
}

TEST(LessonText, PlainGInEveryLine) {
    EXPECT_EQ(LessonText::withPlainG({u"Zhōnɡɡuó"_qs, u"ɡ"_qs, QString()}),
              QStringList({u"Zhōngguó"_qs, u"g"_qs, QString()}));
}
