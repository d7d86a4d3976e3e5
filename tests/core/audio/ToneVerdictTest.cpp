#include "audio/ToneVerdict.h"

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {
// An analysis of `n` syllables, each 20 frames long (or as given), heard with these shapes.
ToneAnalysis heard(const std::vector<ToneShape>& shapes, const std::vector<int>& lengths = {}) {
    ToneAnalysis a;
    qsizetype at = 0;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const int length = i < lengths.size() ? lengths[i] : 20;
        a.syllables.push_back({at, at + length});
        HeardTone h;
        h.shape = shapes[i];
        a.heard.push_back(h);
        at += length + 10;
    }
    return a;
}
using S = ToneShape;
} // namespace

TEST(ToneVerdict, SummaryPerOutcome) {
    struct Case {
        QString pinyin;
        std::vector<ToneShape> shapes;
        std::vector<int> lengths;
        QString summary;
    } cases[] = {
        {u"mǎ"_qs, {S::Dipping}, {}, u"tone 3 \u2713"_qs},
        {u"mǎ"_qs, {S::Rising}, {}, u"tone 3 \u2014 yours rose like tone 2"_qs},
        {u"mā"_qs, {S::Falling}, {}, u"tone 1 \u2014 yours fell like tone 4"_qs},
        {u"mà"_qs, {S::Level}, {}, u"tone 4 \u2014 yours stayed level like tone 1"_qs},
        {u"má"_qs, {S::Low}, {}, u"tone 2 \u2014 yours stayed low like tone 3"_qs},
        // A third tone before another tone may stay low.
        {u"hǎo ma"_qs, {S::Low, S::Level}, {}, u"All 2 tones right"_qs},
        // The changed third tone is judged as the second tone it becomes.
        {u"Nǐ hǎo"_qs,
         {S::Dipping, S::Dipping},
         {},
         u"nǐ: tone 2 (3 before 3) \u2014 yours dipped like tone 3"_qs},
        {u"Nǐ hǎo"_qs, {S::Rising, S::Dipping}, {}, u"All 2 tones right"_qs},
        {u"wǒ hěn hǎo"_qs,
         {S::Rising, S::Falling, S::Level},
         {},
         u"hěn: tone 2 (3 before 3) \u2014 yours fell like tone 4; hǎo: tone 3 \u2014 yours stayed level like tone 1"_qs},
        // The neutral tone: short is right whatever the pitch did; long and rising is not.
        {u"māma"_qs, {S::Level, S::Rising}, {20, 10}, u"All 2 tones right"_qs},
        {u"māma"_qs,
         {S::Level, S::Rising},
         {20, 20},
         u"ma: neutral tone \u2014 yours was long and rose like tone 2"_qs},
        {u"nǐ hǎo ma"_qs, {S::Rising, S::Dipping}, {}, u"Text: 3 syllables, heard 2 \u2014 not judged"_qs},
        {u"nǐ"_qs, {S::Rising, S::Dipping}, {}, u"Text: 1 syllable, heard 2 \u2014 not judged"_qs},
        {u"nǐ"_qs, {}, {}, u"No voice heard"_qs},
        {u""_qs, {S::Rising}, {}, u""_qs},
    };
    for (const Case& c : cases) {
        const ToneVerdict v = ToneVerdict::judge(PinyinTones::parse(c.pinyin), heard(c.shapes, c.lengths));
        EXPECT_EQ(v.summary(), c.summary) << c.pinyin.toStdString();
    }
}

TEST(ToneVerdict, EachSyllableKeepsItsSpanAndMark) {
    const ToneVerdict v = ToneVerdict::judge(PinyinTones::parse(u"nǐ hǎo"_qs), heard({S::Rising, S::Rising}));
    ASSERT_EQ(v.outcome, ToneVerdict::Outcome::Judged);
    ASSERT_EQ(v.syllables.size(), 2u);
    EXPECT_TRUE(v.syllables[0].right);
    EXPECT_FALSE(v.syllables[1].right);
    EXPECT_EQ(v.syllables[1].span, (SyllableSpan{30, 50}));
    EXPECT_EQ(v.syllables[1].text.written, u"hǎo"_qs);
    EXPECT_EQ(v.wrongCount(), 1);
}
