#include "characters/ReadingTexts.h"

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {

// A poem file in the keyed layout: every key on a line of its own, the text after it, the end key 321.
QString poemFile(int count, int last = 321) {
    QString text = u"古诗\r\n"_qs;
    for (int k = 1; k <= count; ++k)
        text += ReadingTexts::poemKey(k) + u"\r\n诗第"_qs + QString(QChar(u'一' + (k % 20))) + u"首。\r\n"_qs;
    return text + QString::number(last);
}

} // namespace

TEST(ReadingTexts, PoemKeys) {
    const std::pair<int, const char*> cases[] = {{1, "001"},   {9, "009"},   {10, "10"},  {99, "99"},
                                                 {100, "100"}, {320, "320"}, {321, "321"}};
    for (const auto& [k, key] : cases)
        EXPECT_EQ(ReadingTexts::poemKey(k), QString::fromLatin1(key));
}

TEST(ReadingTexts, CutsPoemsBetweenTheirKeys) {
    const QString file = poemFile(320);
    // A three-digit key skips one unit (the CR), a two-digit key two (CR LF); the unit before the next key
    // (its LF) is left off.
    EXPECT_EQ(ReadingTexts::poem(file, 1), u"\n诗第丁首。\r"_qs);
    EXPECT_EQ(ReadingTexts::poem(file, 10), u"诗第丁首。\r"_qs.replace(u'丁', QChar(u'一' + 10)));
    EXPECT_EQ(ReadingTexts::poem(file, 100), u"\n诗第一首。\r"_qs);
    EXPECT_EQ(ReadingTexts::poem(file, 320), u"\n诗第丁首。\r"_qs.replace(u'丁', QChar(u'一')));
    EXPECT_EQ(ReadingTexts::poem(file, 321), QString()); // no key 322 after it
    // Without the end key the last poem is empty.
    EXPECT_EQ(ReadingTexts::poem(poemFile(320, 0).chopped(1), 320), QString());
    EXPECT_EQ(ReadingTexts::poem(QString(), 1), QString());
}

TEST(ReadingTexts, ThePoemEndMustLieWithinTheWindow) {
    // The next key must lie wholly within the 4000 units.
    const QString fits = u"001 "_qs + QString(3997, u'诗') + u"002"_qs;
    EXPECT_EQ(ReadingTexts::poem(fits, 1), QString(3996, u'诗'));
    const QString tooLong = u"001 "_qs + QString(3998, u'诗') + u"002"_qs;
    EXPECT_EQ(ReadingTexts::poem(tooLong, 1), QString());
}

TEST(ReadingTexts, CutsJokesAfterTheirBracketedKeys) {
    QString file;
    for (int i = 0; i <= 103; ++i)
        file += u"["_qs + QString::number(i) + u"]\r\n笑话"_qs + QString::number(i).replace(u'1', u'一') +
                u"\r\n"_qs;
    const QString closed = file + u"[104]"_qs;
    // After [7] two units are skipped, after [10] one, after [100] none.
    EXPECT_EQ(ReadingTexts::joke(closed, 0), u"笑话0\r"_qs);
    EXPECT_EQ(ReadingTexts::joke(closed, 7), u"笑话7\r"_qs);
    EXPECT_EQ(ReadingTexts::joke(closed, 10), u"\n笑话一0\r"_qs);
    EXPECT_EQ(ReadingTexts::joke(closed, 100), u"\r\n笑话一00\r"_qs);
    EXPECT_EQ(ReadingTexts::joke(closed, 103), u"\r\n笑话一03\r"_qs);
    EXPECT_EQ(ReadingTexts::joke(file, 103), QString()); // no "[" after the last joke
    EXPECT_EQ(ReadingTexts::joke(closed, 200), QString());
    const QString tooLong = u"[0]\r\n"_qs + QString(4001, u'笑') + u"[1]"_qs;
    EXPECT_EQ(ReadingTexts::joke(tooLong, 0), QString());
}

TEST(ReadingTexts, ThirtyTwoIdioms) {
    const QStringList& titles = ReadingTexts::idiomTitles();
    ASSERT_EQ(titles.size(), 32);
    EXPECT_EQ(titles.first(), u"百发百中"_qs);
    EXPECT_EQ(titles[11], u"守株待兔"_qs);
    EXPECT_EQ(titles.last(), u"枕戈待旦"_qs);
}
