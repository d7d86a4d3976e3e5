#include "characters/CharacterTexts.h"

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {

StartupTexts sampleTexts() {
    StartupTexts t;
    t.hz3500 = u"一 乙 好 行 "_qs;
    t.py = u" 一yī 乙yǐ 好hǎo 行xínɡ 好hào\r\n"_qs;
    t.ws = u" 一yi1 乙yi3 好hao3 行xinɡ2 \r\n"_qs;
    t.dzjm = u"行háng、xíng\r\n好hǎo、hào\r\n长"_qs + QString(29, u'x') + u"\r\n"_qs;
    const QString longWords = QString(190, u'词');
    t.hzjm = u"\r\n一 一 1 独体结构 one; a, an; alone [一个 一些]\r\n好 女 6 左右结构 good, excellent [好像 "
             u"只好]]\r\n"
             u"乙 乙 1 独体 second ["_qs +
             longWords + u"]\r\n"_qs;
    return t;
}

} // namespace

TEST(CharacterTexts, LooksUpByFirstOccurrence) {
    const CharacterTexts texts(sampleTexts());
    EXPECT_EQ(texts.characterAt(1), QChar(u'一'));
    EXPECT_EQ(texts.characterAt(-1), QChar(u'一'));
    EXPECT_EQ(texts.characterAt(5), QChar(u'好'));
    EXPECT_TRUE(texts.characterAt(9).isNull());
    EXPECT_EQ(texts.pinyin(u'好'), u"hǎo"_qs);  // a later entry is never read
    EXPECT_EQ(texts.pinyin(u'行'), u"xíng"_qs); // script g replaced
    EXPECT_EQ(texts.pinyin(u'木'), QString());
    EXPECT_EQ(texts.soundName(u'行'), u"xing2"_qs);
    EXPECT_EQ(texts.soundName(u'一'), u"yi1"_qs);
    EXPECT_EQ(texts.readings(u'行'), u"háng、xíng"_qs);
    EXPECT_EQ(texts.readings(u'一'), QString());
    EXPECT_EQ(texts.readings(u'长'), QString()); // its CR LF lies outside the 30-unit window
}

TEST(CharacterTexts, CutsTheFactsLine) {
    const CharacterTexts texts(sampleTexts());
    const auto one = texts.facts(u'一');
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->radical, u"一"_qs);
    EXPECT_EQ(one->strokes, u"1"_qs);
    EXPECT_EQ(one->structure, u"独体结构"_qs);
    EXPECT_EQ(one->gloss, u"one; a, an; alone"_qs);
    EXPECT_EQ(one->words, u"一个 一些]"_qs);
    EXPECT_EQ(texts.facts(u'好')->words, u"好像 只好]]"_qs);
    const auto long_ = texts.facts(u'乙'); // longer than 200 units: empty word list
    ASSERT_TRUE(long_.has_value());
    EXPECT_EQ(long_->gloss, u"second"_qs);
    EXPECT_EQ(long_->words, QString());
    EXPECT_FALSE(texts.facts(u'木').has_value());
}

TEST(CharacterTexts, ASpaceOrAMissingBracketGivesEmptyFields) {
    StartupTexts t = sampleTexts();
    t.hzjm += u"木 木 4 独体 tree no list\r\n"_qs;
    const CharacterTexts texts(t);
    EXPECT_EQ(texts.pinyin(u' '), QString());
    EXPECT_EQ(texts.soundName(u' '), QString());
    const auto tree = texts.facts(u'木');
    ASSERT_TRUE(tree.has_value());
    EXPECT_EQ(tree->radical, u"木"_qs);
    EXPECT_EQ(tree->words, QString());
}

// 𬉼 (U+2C27C) and 𬇕 (U+2C1D5) share their first UTF-16 unit; each is looked up whole.
TEST(CharacterTexts, ASurrogatePairIsLookedUpWhole) {
    StartupTexts t;
    t.py = u" 𬉼ǒu 𬇕wàn 一yī\r\n"_qs;
    t.ws = u" 𬉼ou3 𬇕wan4 一yi1\r\n"_qs;
    t.dzjm = u"𬉼ǒu、òu\r\n𬇕wàn、mà\r\n"_qs;
    t.hzjm = u"\r\n𬉼 口 10 左右 to vomit [𬉼吐]\r\n𬇕 艹 15 上下 a plant [𬇕草]\r\n"_qs;
    const CharacterTexts texts(t);
    const struct {
        QString character;
        QString pinyin, sound, readings, radical, words;
    } cases[] = {
        {u"𬉼"_qs, u"ǒu"_qs, u"ou3"_qs, u"ǒu、òu"_qs, u"口"_qs, u"𬉼吐]"_qs},
        {u"𬇕"_qs, u"wàn"_qs, u"wan4"_qs, u"wàn、mà"_qs, u"艹"_qs, u"𬇕草]"_qs},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(texts.pinyin(c.character), c.pinyin);
        EXPECT_EQ(texts.soundName(c.character), c.sound);
        EXPECT_EQ(texts.readings(c.character), c.readings);
        ASSERT_TRUE(texts.facts(c.character).has_value());
        EXPECT_EQ(texts.facts(c.character)->radical, c.radical);
        EXPECT_EQ(texts.facts(c.character)->words, c.words);
    }
    // Half a pair is no character of the texts.
    EXPECT_EQ(texts.pinyin(u"𬇕"_qs.at(0)), QString());
    EXPECT_FALSE(texts.facts(u"𬇕"_qs.at(0)).has_value());
}
