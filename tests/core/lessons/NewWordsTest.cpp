#include "lessons/NewWords.h"

#include <gtest/gtest.h>

using namespace zaruvi;

TEST(NewWords, LessonWordSplitsAtTheFirstSpace) {
    struct Case {
        QString line, word, rest;
    } cases[] = {
        {u"1.换钱 huàn qián v. to exchange money"_qs, u"1.换钱"_qs, u"huàn qián v. to exchange money"_qs},
        {u"  2.你好   nǐ hǎo  "_qs, QString(), u"2.你好   nǐ hǎo"_qs}, // the first space leads the line
        {u"10.人民币\t Rénmínbì n. renminbi "_qs, u"10.人民币"_qs, u"Rénmínbì n. renminbi"_qs},
        {u"没有空格"_qs, QString(), u"没有空格"_qs},
        {u"块 "_qs, u"块"_qs, QString()},
        {QString(), QString(), QString()},
        {u"字\u3000 x"_qs, u"字\u3000"_qs, u"x"_qs}, // only blanks up to U+0020 are trimmed
    };
    for (const Case& c : cases) {
        const NewWords::LessonWord w = NewWords::splitLessonWord(c.line);
        EXPECT_EQ(w.word, c.word) << c.line.toStdString();
        EXPECT_EQ(w.rest, c.rest) << c.line.toStdString();
    }
}

TEST(NewWords, WritingItemKeepsEverythingAfterTheFirstSpace) {
    struct Case {
        QString line, caption, movie;
    } cases[] = {
        {u"1.换 huan4"_qs, u"1.换"_qs, u"huan4"_qs},
        {u"2.钱 qian2 "_qs, u"2.钱"_qs, u"qian2 "_qs}, // a trailing blank is part of the file name
        {u"3.你  ni3"_qs, u"3.你"_qs, u" ni3"_qs},
        {u" 4.好 hao3"_qs, QString(), u"4.好 hao3"_qs},
        {u"hao3"_qs, QString(), u"hao3"_qs},
    };
    for (const Case& c : cases) {
        const NewWords::WritingItem w = NewWords::splitWritingItem(c.line);
        EXPECT_EQ(w.caption, c.caption) << c.line.toStdString();
        EXPECT_EQ(w.movieName, c.movie) << c.line.toStdString();
    }
}

TEST(NewWords, OnlyADigitOneToNineMakesAWordClickable) {
    struct Case {
        QString text;
        bool numbered;
    } cases[] = {
        {u"1.换钱"_qs, true}, {u"9"_qs, true},    {u"10.人民币"_qs, true}, {u"0.零"_qs, false},
        {u"换钱"_qs, false},  {QString(), false}, {u" 1.换"_qs, false},    {u"１.全角"_qs, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewWords::isNumbered(c.text), c.numbered) << c.text.toStdString();
}

TEST(NewWords, PinyinOfALessonWordStopsAtThePartOfSpeech) {
    struct Case {
        QString rest, pinyin;
    } cases[] = {
        {u"huàn qián v. to exchange money"_qs, u"huàn qián"_qs},
        {u"Rénmínbì n. renminbi (Chinese currency)"_qs, u"Rénmínbì"_qs},
        {u"shénme q.w. what"_qs, u"shénme"_qs},
        {u"zhōnɡ m. o'clock"_qs, u"zhōng"_qs},
        {u"no part of speech"_qs, QString()},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewWords::lessonWordPinyin(c.rest), c.pinyin) << c.rest.toStdString();
}

TEST(NewWords, DialogueWordSplitsAtTheFirstTwoColons) {
    struct Case {
        QString line, chinese, pinyin, english;
    } cases[] = {
        {u"结账:jiézhàng:to pay the bill"_qs, u"结账"_qs, u"jiézhàng"_qs, u"to pay the bill"_qs},
        {u" 请客 : qǐngkè : to treat (someone) "_qs, u"请客"_qs, u"qǐngkè"_qs, u"to treat (someone)"_qs},
        {u"时间:shíjiān:time: 3:30"_qs, u"时间"_qs, u"shíjiān"_qs, u"time: 3:30"_qs},
        {u"中国:Zhōnɡɡuó:China"_qs, u"中国"_qs, u"Zhōngguó"_qs, u"China"_qs},
        {u"只有一个:one colon"_qs, u"只有一个"_qs, QString(), u"one colon"_qs},
        {u" no colon at all "_qs, QString(), QString(), u"no colon at all"_qs},
        {u"::"_qs, QString(), QString(), QString()},
        {u"词：cí：word"_qs, QString(), QString(), u"词：cí：word"_qs}, // full-width colons do not split
    };
    for (const Case& c : cases) {
        const NewWords::DialogueWord w = NewWords::splitDialogueWord(c.line);
        EXPECT_EQ(w.chinese, c.chinese) << c.line.toStdString();
        EXPECT_EQ(w.pinyin, c.pinyin) << c.line.toStdString();
        EXPECT_EQ(w.english, c.english) << c.line.toStdString();
    }
}
