#include "audio/PinyinTones.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {
// "written:tone>expected" per syllable, "h" after a half third, "|" after a phrase end.
QString describe(const std::vector<TextSyllable>& s) {
    QStringList out;
    for (const TextSyllable& t : s) {
        QString d = t.written + QLatin1Char(':') + QString::number(t.tone);
        if (t.expected != t.tone)
            d += QLatin1Char('>') + QString::number(t.expected);
        if (t.halfThird)
            d += QLatin1Char('h');
        if (t.phraseEnd)
            d += QLatin1Char('|');
        out.append(d);
    }
    return out.join(QLatin1Char(' '));
}
} // namespace

TEST(PinyinTones, SyllablesAndTheirSpokenTones) {
    struct Case {
        QString text;
        QString expected;
    } cases[] = {
        // Single syllables as pages give them: tone marks or the recording's numbered name.
        {u"mǎ"_qs, u"mǎ:3|"_qs},
        {u"ma3"_qs, u"mǎ:3|"_qs},
        {u"lv4"_qs, u"lǜ:4|"_qs},
        {u"lü0"_qs, u"lü:0|"_qs},
        {u"ma5"_qs, u"ma:0|"_qs},
        {u"lue4"_qs, u"luè:4|"_qs},
        {u"ɡuó"_qs, u"guó:2|"_qs},
        {u"gui4 dou1 zhuang1 xiong2"_qs, u"guì:4 dōu:1 zhuāng:1 xióng:2|"_qs},
        // The third-tone change inside a phrase, never across a punctuation mark.
        {u"Mǎlì: Nǐ hǎo!"_qs, u"nǐ:3>2 hǎo:3|"_qs},
        {u"wǒ yě hěn hǎo"_qs, u"wǒ:3>2 yě:3>2 hěn:3>2 hǎo:3|"_qs},
        {u"Nǐ hǎo! Nǐ yào huàn qián ma?"_qs, u"nǐ:3>2 hǎo:3| nǐ:3h yào:4 huàn:4 qián:2 ma:0|"_qs},
        {u"Hǎo, wǒ yào"_qs, u"hǎo:3| wǒ:3h yào:4|"_qs},
        {u"ni3 hao3 ma5"_qs, u"nǐ:3>2 hǎo:3h ma:0|"_qs},
        // 一 and 不 are spoken as the course writes them.
        {u"Yì měiyuán huàn qī kuài yī."_qs, u"yì:4 měi:3h yuán:2 huàn:4 qī:1 kuài:4 yī:1|"_qs},
        {u"bú shì"_qs, u"bú:2 shì:4|"_qs},
        {u"yīyuàn"_qs, u"yī:1 yuàn:4|"_qs},
        // Words split into syllables: longest first, apostrophes, erhua, a dialogue speaker's name.
        {u"Yíngyèyuán: Qǐng xiě yíxià nǐ de míngzi."_qs,
         u"qǐng:3>2 xiě:3h yí:2 xià:4 nǐ:3h de:0 míng:2 zi:0|"_qs},
        {u"Xī'ān"_qs, u"xī:1 ān:1|"_qs},
        {u"Nǐ qù nǎr?"_qs, u"nǐ:3h qù:4 nǎr:3|"_qs},
        {u"Wáng Fāng: Fúwùyuán, mǎidān!"_qs, u"fú:2 wù:4 yuán:2| mǎi:3h dān:1|"_qs},
        {u"fāngàn"_qs, u"fāng:1 àn:4|"_qs},
        {u"zhuàngguān"_qs, u"zhuàng:4 guān:1|"_qs},
        {u"dì-yī kè"_qs, u"dì:4 yī:1 kè:4|"_qs},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(PinyinTones::parse(c.text)), c.expected) << c.text.toStdString();
}

TEST(PinyinTones, TextThatIsNotPinyinGivesNothing) {
    for (const QString& t : {u""_qs, u"hello world"_qs, u"你好"_qs, u"ma9"_qs, u"mǐǐ"_qs, u"2008 nián"_qs})
        EXPECT_TRUE(PinyinTones::parse(t).empty()) << t.toStdString();
}

TEST(PinyinTones, OnlyAShortNameBeforeTheFirstColonIsTheSpeaker) {
    // The course's sentence recordings leave out up to six characters before a colon at the start.
    EXPECT_EQ(PinyinTones::parse(u"Tā shuō: hǎo"_qs).size(), 1u);
    EXPECT_EQ(PinyinTones::parse(u"Wǒmen míngtiān qù Běijīng kàn: hǎo"_qs).size(), 9u);
    EXPECT_EQ(PinyinTones::parse(u"Mǎlì:"_qs).size(), 2u);
    EXPECT_EQ(PinyinTones::parse(u"Hǎo, Mǎlì: zàijiàn"_qs).size(), 5u);
}
