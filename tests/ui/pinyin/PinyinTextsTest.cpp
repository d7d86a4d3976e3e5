#include "pinyin/PinyinTexts.h"
#include "pinyin/DescriptionStore.h"
#include "pinyin/PinyinCourse.h"
#include "pinyin/SyllableTable.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace zaruvi;

TEST(PinyinTexts, DescriptionStoreHoldsEveryKeyInOrder) {
    const QString& text = PinyinTexts::descriptionStore();
    const QStringList keys =
        QStringLiteral("a o e i p u ü b m f d t n l g k h j q x z c s zh ch sh r y w ai ao an "
                       "ang ou ong ei en er eng ie iu in ing ui un üe ün ia ua uo uai uan uang "
                       "iao iou iang iong üan uei uen ueng")
            .split(u' ');
    QStringList found;
    const QRegularExpression keyLine(QStringLiteral("(?:^|\\r\\n)\\|([^\\r\\n]*)"));
    for (auto it = keyLine.globalMatch(text); it.hasNext();)
        found.append(it.next().captured(1));
    ASSERT_EQ(found.size(), keys.size() + 1);
    EXPECT_EQ(found.mid(0, keys.size()), keys);
    EXPECT_EQ(found.last(), QString());
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n|")));

    const DescriptionStore store(text);
    for (int n = 0; n < PinyinCourse::kInitialCount; ++n) {
        const Description d = store.lookup(PinyinCourse::initial(n)->initial);
        EXPECT_EQ(d.examples.size(), 8) << n;
        EXPECT_TRUE(d.text.startsWith(PinyinCourse::initial(n)->initial + QStringLiteral("\r\n\r\n"))) << n;
        for (const DescriptionExample& e : d.examples) {
            EXPECT_EQ(e.word.size(), 2);
            EXPECT_FALSE(e.pinyin.contains(u'_'));
        }
    }
    const std::pair<const char*, int> finals[] = {
        {"uai", 2},  {"ueng", 1}, {"er", 3},  {"in", 3},  {"iong", 4}, {"ei", 5}, {"ün", 5}, {"ia", 5},
        {"uang", 5}, {"a", 6},    {"ian", 6}, {"ing", 6}, {"e", 6},    {"y", 0},  {"w", 0}};
    for (const auto& [key, count] : finals)
        EXPECT_EQ(store.lookup(QString::fromUtf8(key)).examples.size(), count) << key;
    EXPECT_TRUE(store.lookup(QStringLiteral("ian")).text.startsWith(QStringLiteral("iang\r\n")));
    EXPECT_TRUE(store.lookup(QStringLiteral("c")).text.startsWith(QStringLiteral("c\r\n")));
    EXPECT_TRUE(store.lookup(QStringLiteral("s")).text.startsWith(QStringLiteral("s\r\n")));
    const Description a = store.lookup(QStringLiteral("a"));
    EXPECT_EQ(a.examples[4].word, QStringLiteral("打靶"));
    EXPECT_EQ(a.examples[4].pinyin, QStringLiteral("dǎ bǎ"));
    const Description b = store.lookup(QStringLiteral("b"));
    EXPECT_EQ(b.examples[0].word, QStringLiteral("奔波"));
    EXPECT_EQ(b.examples[7].pinyin, QStringLiteral("bēi bǐ"));
}

TEST(PinyinTexts, SyllableTextsAsTabled) {
    const SyllableTable table(PinyinTexts::syllableGroups(), PinyinTexts::syllableKey());
    EXPECT_EQ(PinyinTexts::syllableKey().count(u' '),
              414 + 1); // a space before every entry and one at the end
    EXPECT_EQ(table.syllablesOf(QStringLiteral("o")), QStringList{QStringLiteral("o")});
    EXPECT_EQ(table.syllablesOf(QStringLiteral("b")).size(), 16);
    EXPECT_EQ(table.syllablesOf(QStringLiteral("h")).first(), QStringLiteral("ha"));
    EXPECT_EQ(table.syllablesOf(QStringLiteral("h")).last(), QStringLiteral("huo"));
    EXPECT_TRUE(PinyinTexts::syllableGroups().endsWith(QStringLiteral("\r\n@")));
    // Every listed syllable has its own entry with a tone digit.
    for (const QString& head :
         QStringLiteral("a e o b c d f g h j k l m n p q r s t w x y z ch sh zh").split(u' '))
        for (const QString& s : table.syllablesOf(head)) {
            const auto e = table.entry(s);
            ASSERT_TRUE(e) << s.toStdString();
            EXPECT_FALSE(e->recording.isEmpty()) << s.toStdString();
        }
    EXPECT_EQ(table.entry(QStringLiteral("lüe"))->recording, QStringLiteral("lue4"));
    EXPECT_EQ(table.entry(QStringLiteral("er"))->recording, QStringLiteral("er2"));
    EXPECT_EQ(table.entry(QStringLiteral("bu"))->character, QStringLiteral("不"));
}
