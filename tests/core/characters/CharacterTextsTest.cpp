#include "characters/CharacterStudy.h"
#include "characters/CharacterTexts.h"

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {

StartupTexts sampleTexts()
{
    StartupTexts t;
    t.hz3500 = u"一 乙 好 行 "_qs;
    t.py = u" 一yī 乙yǐ 好hǎo 行xínɡ 好hào\r\n"_qs;
    t.ws = u" 一yi1 乙yi3 好hao3 行xinɡ2 \r\n"_qs;
    t.dzjm = u"行háng、xíng\r\n好hǎo、hào\r\n长"_qs + QString(29, u'x') + u"\r\n"_qs;
    const QString longWords = QString(190, u'词');
    t.hzjm = u"\r\n一 一 1 独体结构 one; a, an; alone [一个 一些]\r\n好 女 6 左右结构 good, excellent [好像 只好]]\r\n"
             u"乙 乙 1 独体 second ["_qs +
             longWords + u"]\r\n"_qs;
    return t;
}

} // namespace

TEST(CharacterTexts, LooksUpByFirstOccurrence)
{
    const CharacterTexts texts(sampleTexts());
    EXPECT_EQ(texts.characterAt(1), QChar(u'一'));
    EXPECT_EQ(texts.characterAt(-1), QChar(u'一'));
    EXPECT_EQ(texts.characterAt(5), QChar(u'好'));
    EXPECT_TRUE(texts.characterAt(9).isNull());
    EXPECT_EQ(texts.pinyin(u'好'), u"hǎo"_qs);    // a later entry is never read
    EXPECT_EQ(texts.pinyin(u'行'), u"xíng"_qs);   // script g replaced
    EXPECT_EQ(texts.pinyin(u'木'), QString());
    EXPECT_EQ(texts.soundName(u'行'), u"xing2"_qs);
    EXPECT_EQ(texts.soundName(u'一'), u"yi1"_qs);
    EXPECT_EQ(texts.readings(u'行'), u"háng、xíng"_qs);
    EXPECT_EQ(texts.readings(u'一'), QString());
    EXPECT_EQ(texts.readings(u'长'), QString()); // its CR LF lies outside the 30-unit window
}

TEST(CharacterTexts, CutsTheFactsLine)
{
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

namespace {
struct Draws {
    QList<int> values;
    int reseeds = 0;
    CharacterStudy study(int length)
    {
        return CharacterStudy(
            length, [this] { ++reseeds; },
            [this](int n) {
                const int v = values.isEmpty() ? 0 : values.takeFirst();
                EXPECT_EQ(n, 6998);
                return v;
            });
    }
};
} // namespace

TEST(CharacterStudy, StepsInListOrderBetweenTheEnds)
{
    Draws d;
    CharacterStudy s = d.study(7000);
    EXPECT_FALSE(s.previousEnabled());
    EXPECT_TRUE(s.next());
    EXPECT_EQ(s.position(), 3);
    EXPECT_TRUE(s.previousEnabled());
    s.previous();
    EXPECT_EQ(s.position(), 1);
    EXPECT_FALSE(s.previousEnabled());
    EXPECT_TRUE(s.openBookmark(u"6995"_qs));
    EXPECT_EQ(s.position(), 6997);
    EXPECT_TRUE(s.nextEnabled());
    EXPECT_TRUE(s.next());
    EXPECT_EQ(s.position(), 6999);
    EXPECT_FALSE(s.nextEnabled());
    EXPECT_FALSE(s.next()); // never past the end
    EXPECT_EQ(s.position(), 6999);
}

TEST(CharacterStudy, RandomDrawsAreEvenAndStayBeforeTheLastCharacters)
{
    Draws d;
    d.values = {5, 6997, 6996, 3, 0};
    CharacterStudy s = d.study(7000);
    s.setOrder(CharacterStudy::Order::Random);
    EXPECT_TRUE(s.next());
    EXPECT_EQ(s.position(), 6997); // 3499th character, drawn after two odd numbers
    EXPECT_EQ(d.reseeds, 3);
    s.previous(); // draws 0: position -1 reads as the first character
    EXPECT_EQ(s.position(), -1);
    EXPECT_FALSE(s.previousEnabled());
    s.setOrder(CharacterStudy::Order::List);
    EXPECT_TRUE(s.next());
    EXPECT_EQ(s.position(), 1);
}

TEST(CharacterStudy, BookmarkIsThePositionLessTwo)
{
    Draws d;
    CharacterStudy s = d.study(7000);
    s.next();
    s.next();
    s.next();
    EXPECT_EQ(s.position(), 7);
    EXPECT_EQ(s.bookmark(), u"5"_qs);
    EXPECT_TRUE(s.openBookmark(std::nullopt));
    EXPECT_EQ(s.position(), 1);
    EXPECT_EQ(CharacterStudy(7000, [] {}, [](int) { return 0; }).bookmark(), u"-1"_qs);
    EXPECT_FALSE(s.openBookmark(u"abc"_qs));
    EXPECT_EQ(s.position(), 1);
}

TEST(CharacterStudy, ShortOrEmptyListsNeverLoop)
{
    Draws d;
    CharacterStudy empty = d.study(0);
    EXPECT_FALSE(empty.next());
    CharacterStudy shortList = d.study(4); // two characters
    EXPECT_TRUE(shortList.next());
    EXPECT_EQ(shortList.position(), 3);
    EXPECT_FALSE(shortList.nextEnabled());
    EXPECT_FALSE(shortList.next());
    d.values = {100, 2};
    shortList.setOrder(CharacterStudy::Order::Random);
    EXPECT_TRUE(shortList.next()); // 101 lies past the end and is drawn again
    EXPECT_EQ(shortList.position(), 3);
}
