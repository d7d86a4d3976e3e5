#include "characters/HskVocabulary.h"

#include <QList>

#include "support/SampleTexts.h"

#include <gtest/gtest.h>

using namespace zaruvi;

TEST(HskVocabulary, CutsAnEntryIntoItsFields) {
    const HskVocabulary v(test::csText(1033));
    const HskEntry first = v.entry(1);
    EXPECT_EQ(first.number, u"1"_qs);
    EXPECT_EQ(first.word, u"学习"_qs);
    EXPECT_EQ(first.pinyin, u"xué xí"_qs);
    EXPECT_EQ(first.english, u"learn; study"_qs);
    EXPECT_EQ(first.partOfSpeech, u"动、名 ( v. 、n. )"_qs);
    const HskEntry last = v.entry(1033);
    EXPECT_EQ(last.number, u"1033"_qs);
    EXPECT_EQ(last.word, u"词"_qs);
    EXPECT_EQ(last.partOfSpeech, u"名(n.)"_qs);
    EXPECT_EQ(v.entry(1034).word, QString()); // no such entry
}

TEST(HskVocabulary, FindsTheFirstOccurrenceOfTheDigitsAnywhere) {
    // "12" first occurs inside "112"; "3" inside "13"; a lone 0 never starts a number.
    const QString cs = u"112a/b/c/d/e \\ 13x/y/z/w/v \\ 3q/r/s/t/u \\\r\n"_qs;
    const HskVocabulary v(cs);
    struct Case {
        int number;
        qsizetype expected;
    } cases[] = {{12, 1}, {112, 0},   {1, 0}, {3, cs.indexOf(u"3"_qs)}, {13, cs.indexOf(u"13"_qs)},
                 {4, -1}, {20000, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(v.find(c.number), c.expected) << c.number;
        EXPECT_EQ(v.find(c.number), cs.indexOf(QString::number(c.number))) << c.number;
    }
    EXPECT_EQ(v.entry(12).word, u"a"_qs); // cut from inside entry 112, as the first occurrence says
    EXPECT_EQ(v.entry(12).number, u"12"_qs);
}

TEST(HskVocabulary, AnEntryWithoutBackslashBeforeTheLastUnitIsEmpty) {
    const HskVocabulary v(u"1a/b/c/d/e \\"_qs); // the backslash is the final unit, never searched
    EXPECT_EQ(v.entry(1).number, QString());
    EXPECT_EQ(v.entry(1).partOfSpeech, QString());
    const HskVocabulary shortFields(u"1a/b \\\r\n"_qs);
    EXPECT_EQ(shortFields.entry(1).word, u"a"_qs);
    EXPECT_EQ(shortFields.entry(1).pinyin, QString());
}

namespace {
struct Draws {
    QList<int> values;
    int reseeds = 0;
    HskStudy study() {
        return HskStudy([this] { ++reseeds; },
                        [this](int n) {
                            EXPECT_EQ(n, 1033);
                            return values.isEmpty() ? 0 : values.takeFirst();
                        });
    }
};
} // namespace

TEST(HskStudy, StopsAtBothEndsInListOrder) {
    Draws d;
    HskStudy s = d.study();
    EXPECT_EQ(s.position(), 0);
    EXPECT_FALSE(s.previousEnabled());
    s.next();
    EXPECT_EQ(s.position(), 1);
    EXPECT_TRUE(s.previousEnabled());
    s.previous(); // on entry 1: stays and disables Previous
    EXPECT_EQ(s.position(), 1);
    EXPECT_FALSE(s.previousEnabled());
    EXPECT_TRUE(s.nextEnabled());
    for (int i = 0; i < 1032; ++i)
        s.next();
    EXPECT_EQ(s.position(), 1033);
    EXPECT_TRUE(s.nextEnabled());
    s.next(); // on entry 1033: stays and disables Next
    EXPECT_EQ(s.position(), 1033);
    EXPECT_FALSE(s.nextEnabled());
    s.previous();
    EXPECT_EQ(s.position(), 1032);
    EXPECT_TRUE(s.nextEnabled());
    EXPECT_EQ(d.reseeds, 0);
}

TEST(HskStudy, RandomDrawsAnyEntryAndListOrderRestartsAtOne) {
    Draws d;
    d.values = {1032, 0, 0};
    HskStudy s = d.study();
    s.setOrder(HskStudy::Order::Random);
    EXPECT_EQ(s.position(), 0); // changes nothing until the next step
    s.next();
    EXPECT_EQ(s.position(), 1033);
    EXPECT_TRUE(s.nextEnabled());
    s.previous();
    EXPECT_EQ(s.position(), 1);
    EXPECT_TRUE(s.previousEnabled());
    s.next();
    EXPECT_EQ(s.position(), 1); // the same entry again
    EXPECT_EQ(d.reseeds, 3);
    s.setOrder(HskStudy::Order::List);
    EXPECT_EQ(s.position(), 1);
    s.next();
    EXPECT_EQ(s.position(), 2);
    s.setOrder(HskStudy::Order::List);
    s.previous();
    EXPECT_EQ(s.position(), 1);
    EXPECT_FALSE(s.previousEnabled());
}
