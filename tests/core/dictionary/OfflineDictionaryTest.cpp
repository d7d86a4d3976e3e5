#include "dictionary/OfflineDictionary.h"
#include "support/TempFolder.h"

#include <QtEndian>

#include <QHash>

#include <cmath>

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {

using Source = OfflineDictionary::Source;

// A few words shaped as CC-CEDICT writes them, in its order.
QList<Source> sampleWords() {
    return {
        {u"中"_qs,
         u"中"_qs,
         u"zhong1"_qs,
         {u"within"_qs, u"among"_qs, u"in"_qs, u"middle"_qs, u"center"_qs},
         9000},
        {u"中"_qs, u"中"_qs, u"zhong4"_qs, {u"to hit (the mark)"_qs, u"to be hit by"_qs}, 0},
        {u"中國"_qs, u"中国"_qs, u"Zhong1 guo2"_qs, {u"China"_qs}, 8000},
        {u"中國人"_qs, u"中国人"_qs, u"Zhong1 guo2 ren2"_qs, {u"Chinese person"_qs}, 3000},
        {u"國"_qs, u"国"_qs, u"guo2"_qs, {u"country"_qs, u"nation"_qs, u"state"_qs}, 5000},
        {u"人"_qs, u"人"_qs, u"ren2"_qs, {u"person"_qs, u"people"_qs}, 9500},
        {u"好"_qs, u"好"_qs, u"hao3"_qs, {u"good"_qs, u"well"_qs, u"proper"_qs}, 9900},
        {u"好人"_qs, u"好人"_qs, u"hao3 ren2"_qs, {u"good person"_qs, u"healthy person"_qs}, 800},
        {u"好好"_qs, u"好好"_qs, u"hao3 hao3"_qs, {u"well; carefully"_qs, u"nicely; properly"_qs}, 600},
        {u"良"_qs, u"良"_qs, u"liang2"_qs, {u"good"_qs, u"very"_qs}, 400},
        {u"吃"_qs, u"吃"_qs, u"chi1"_qs, {u"to eat"_qs, u"to consume"_qs}, 7000},
        {u"吃飯"_qs, u"吃饭"_qs, u"chi1 fan4"_qs, {u"to have a meal"_qs, u"to eat (a meal)"_qs}, 2000},
        {u"女"_qs, u"女"_qs, u"nu:3"_qs, {u"female"_qs, u"woman"_qs, u"daughter"_qs}, 4000},
        {u"綠"_qs, u"绿"_qs, u"lu:4"_qs, {u"green"_qs}, 1000},
        {u"郭"_qs, u"郭"_qs, u"Guo1"_qs, {u"surname Guo"_qs, u"outer city wall"_qs}, 100},
        {u"菓"_qs, u"菓"_qs, u"guo3"_qs, {u"variant of 果[guo3]"_qs, u"good (fruit)"_qs}, 10},
        {u"𠮷"_qs, u"𠮷"_qs, u"ji2"_qs, {u"lucky (variant)"_qs}, 1},
        {u"好吃"_qs, u"好吃"_qs, u"hao3 chi1"_qs, {u"tasty; delicious"_qs, u"good-to-eat"_qs}, 1500},
        {u"3C"_qs, u"3C"_qs, u"san1 C"_qs, {u"computers, communications, and consumer electronics"_qs}, 0},
    };
}

OfflineDictionary sample() {
    std::optional<OfflineDictionary> d =
        OfflineDictionary::fromBytes(OfflineDictionary::build(sampleWords(), u"test"_qs));
    EXPECT_TRUE(d.has_value());
    return d ? *d : OfflineDictionary();
}

QStringList simplified(const OfflineDictionary& d, const QList<int>& entries) {
    QStringList out;
    for (const int i : entries)
        out << d.entry(i).simplified + u' ' + d.entry(i).pinyin;
    return out;
}

} // namespace

TEST(OfflineDictionary, EntriesReadBackWithTonesMarked) {
    const OfflineDictionary d = sample();
    ASSERT_EQ(d.size(), sampleWords().size());
    EXPECT_EQ(d.about(), u"test"_qs);
    const OfflineEntry e = d.entry(2);
    EXPECT_EQ(e.traditional, u"中國"_qs);
    EXPECT_EQ(e.simplified, u"中国"_qs);
    EXPECT_EQ(e.pinyin, u"Zhōng guó"_qs);
    EXPECT_EQ(e.definitions, QStringList{u"China"_qs});
    EXPECT_EQ(d.entry(12).pinyin, u"nǚ"_qs);
    EXPECT_EQ(d.entry(13).pinyin, u"lǜ"_qs);
    EXPECT_EQ(d.entry(18).pinyin, u"sān C"_qs);
    EXPECT_EQ(d.weight(6), 9900u);
    EXPECT_EQ(d.entry(-1).simplified, QString());
    EXPECT_EQ(d.entry(d.size()).simplified, QString());
}

TEST(OfflineDictionary, MarkedPinyinKeepsWhatHasNoTone) {
    EXPECT_EQ(OfflineDictionary::markedPinyin(u"er2 r5"_qs), u"ér r"_qs);
    EXPECT_EQ(OfflineDictionary::markedPinyin(u"A1 la1 bo2 · Ma3"_qs), u"Ā lā bó · Mǎ"_qs);
    EXPECT_EQ(OfflineDictionary::markedPinyin(u"xx5 m2"_qs), u"xx m"_qs);
}

TEST(OfflineDictionary, LongestWordAtAPlaceInEitherForm) {
    const OfflineDictionary d = sample();
    const struct {
        QString text;
        qsizetype from;
        qsizetype length;
    } cases[] = {
        {u"中国人"_qs, 0, 3}, {u"中國人"_qs, 0, 3}, {u"中国"_qs, 0, 2},   {u"中国队"_qs, 0, 2},
        {u"中國隊"_qs, 0, 2}, {u"中国人"_qs, 1, 1}, {u"中国人"_qs, 2, 1}, {u"中人国"_qs, 0, 1},
        {u"队"_qs, 0, 0},     {u"x中"_qs, 0, 0},    {u"𠮷好"_qs, 0, 2},   {u"3C好"_qs, 0, 2},
        {u"好好吃"_qs, 0, 2}, {u"好好吃"_qs, 2, 1}, {QString(), 0, 0},    {u"好"_qs, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d.longestAt(c.text, c.from), c.length) << c.text.toStdString() << " at " << c.from;
}

TEST(OfflineDictionary, LongestMatchAgreesWithTryingEveryLength) {
    // The narrowing search against the plain rule: the longest prefix that names an entry.
    const OfflineDictionary d = sample();
    const QString text = u"我们是中国人，好好吃饭。中國人吃好吃的3C𠮷女綠郭菓国人中中"_qs;
    for (qsizetype from = 0; from < text.size(); ++from) {
        qsizetype plain = 0;
        for (qsizetype n = 1; from + n <= text.size(); ++n)
            if (!d.entriesFor(QStringView(text).mid(from, n)).isEmpty())
                plain = n;
        EXPECT_EQ(d.longestAt(text, from), plain) << from;
    }
}

TEST(OfflineDictionary, HeadwordsAtAgreeWithTryingEveryLength) {
    // Every prefix that names an entry, shortest first, each named by a key that stands for its words
    // alone; an end before the text's end cuts the longer ones off.
    const OfflineDictionary d = sample();
    const QString text = u"我们是中国人，好好吃饭。中國人吃好吃的3C𠮷女綠郭菓国人中中"_qs;
    QHash<quint32, QString> keyWords;
    for (const qsizetype to : {text.size(), qsizetype(5)})
        for (qsizetype from = 0; from < text.size(); ++from) {
            QList<qsizetype> plain;
            for (qsizetype n = 1; from + n <= to; ++n)
                if (!d.entriesFor(QStringView(text).mid(from, n)).isEmpty())
                    plain.append(n);
            QList<qsizetype> found;
            d.headwordsAt(text, from, to, [&](qsizetype length, quint32 key) {
                found.append(length);
                EXPECT_LT(key, quint32(d.keyCount()));
                const QString word = text.mid(from, length);
                EXPECT_EQ(keyWords.value(key, word), word) << key;
                keyWords.insert(key, word);
            });
            EXPECT_EQ(found, plain) << from << " to " << to;
        }
    EXPECT_GE(keyWords.size(), 10);
}

TEST(OfflineDictionary, HeadwordScoresAgreeWithTheirEntries) {
    // What the split reads of a headword, kept at loading, against its entries looked up one by one:
    // the largest weight (under 1 taken as 1) and a reading of one syllable a character.
    const OfflineDictionary d = sample();
    const QString text = u"我们是中国人，好好吃饭。中國人吃好吃的3C𠮷女綠郭菓国人中中"_qs;
    int checked = 0;
    for (qsizetype from = 0; from < text.size(); ++from)
        d.headwordsAt(text, from, text.size(), [&](qsizetype length, quint32 key) {
            const QStringView word = QStringView(text).mid(from, length);
            const qsizetype characters = word.size() - word.count(QChar(0xD842)); // 𠮷 is a pair
            quint32 weight = 0;
            bool reads = false;
            for (const int index : d.entriesFor(word)) {
                weight = std::max(weight, d.weight(index));
                reads = reads || d.entry(index).pinyin.split(u' ', Qt::SkipEmptyParts).size() == characters;
            }
            EXPECT_EQ(d.headwordLogWeight(key), std::log(std::max<double>(weight, 1.0)))
                << word.toString().toStdString();
            EXPECT_EQ(d.readsOneSyllableACharacter(key), reads) << word.toString().toStdString();
            ++checked;
        });
    EXPECT_GE(checked, 20);
}

TEST(OfflineDictionary, HeadwordWeightsBeyondTheClassesKeepTheirOwn) {
    // More distinct weights than 16-bit classes hold: the keys met after the last class, and those before,
    // still read their own weight.
    QList<Source> words;
    const int count = 0x10000 + 40;
    for (int i = 0; i < count; ++i) {
        const QString word = QString(QChar(char16_t(0x4E00 + i / 256))) + QChar(char16_t(0x4E00 + i % 256));
        words.append({word, word, u"a1 b2"_qs, {u"x"_qs}, quint32(i + 1)});
    }
    const std::optional<OfflineDictionary> d =
        OfflineDictionary::fromBytes(OfflineDictionary::build(words, {}));
    ASSERT_TRUE(d);
    for (const int i : {0, 1, 255, 256, 0xFFFE, 0xFFFF, 0x10000, count - 1}) {
        const QString& word = words[i].simplified;
        bool found = false;
        d->headwordsAt(word, 0, word.size(), [&](qsizetype length, quint32 key) {
            if (length != 2)
                return;
            found = true;
            EXPECT_EQ(d->headwordLogWeight(key), std::log(double(i + 1))) << i;
            EXPECT_TRUE(d->readsOneSyllableACharacter(key)) << i;
        });
        EXPECT_TRUE(found) << i;
    }
}

TEST(OfflineDictionary, BriefAgreesWithTheWholeEntry) {
    QList<Source> words = sampleWords();
    words.append({u"空"_qs, u"空"_qs, u"kong1"_qs, {QString(), u"empty"_qs, QString(), u"sky"_qs}, 0});
    const std::optional<OfflineDictionary> d =
        OfflineDictionary::fromBytes(OfflineDictionary::build(words, u"test"_qs));
    ASSERT_TRUE(d);
    for (int i = 0; i < d->size(); ++i) {
        const OfflineEntry e = d->entry(i);
        const OfflineDictionary::Brief b = d->brief(i);
        EXPECT_EQ(b.pinyin, e.pinyin) << i;
        EXPECT_EQ(b.senses, e.definitions.size()) << i;
        EXPECT_EQ(QString::fromUtf8(b.firstSense), e.definitions.value(0)) << i;
    }
    EXPECT_EQ(d->brief(d->size()).senses, 0);
}

TEST(OfflineDictionary, SegmentTakesTheLongestWordsFromTheStart) {
    const OfflineDictionary d = sample();
    const QList<OfflineDictionary::Word> words = d.segment(u"我是中国人，好好吃饭"_qs);
    QStringList found;
    for (const auto& w : words)
        found << QStringLiteral("%1+%2").arg(w.start).arg(w.length);
    EXPECT_EQ(found, (QStringList{u"2+3"_qs, u"6+2"_qs, u"8+2"_qs}));
    EXPECT_EQ(simplified(d, words[0].entries), QStringList{u"中国人 Zhōng guó rén"_qs});
    EXPECT_EQ(d.segment(u"中中中中"_qs, 2).size(), 2);
    // Both readings of one headword, in the source's order.
    EXPECT_EQ(simplified(d, d.entriesFor(u"中"_qs)), (QStringList{u"中 zhōng"_qs, u"中 zhòng"_qs}));
}

TEST(OfflineDictionary, EnglishWholeWordsBestFirst) {
    const OfflineDictionary d = sample();
    const struct {
        QString query;
        QStringList expected;
    } cases[] = {
        // A sense that is the word itself, common words first; names after other words of their rank; a
        // variant form last.
        {u"good"_qs, {u"好 hǎo"_qs, u"良 liáng"_qs, u"好人 hǎo rén"_qs, u"好吃 hǎo chī"_qs, u"菓 guǒ"_qs}},
        {u"Eat"_qs, {u"吃 chī"_qs, u"吃饭 chī fàn"_qs, u"好吃 hǎo chī"_qs}},
        {u"to eat"_qs, {u"吃 chī"_qs, u"吃饭 chī fàn"_qs}},
        // Whole words only: "person" is not found in "personal", "in" not in "China".
        {u"person"_qs, {u"人 rén"_qs, u"好人 hǎo rén"_qs, u"中国人 Zhōng guó rén"_qs}},
        {u"in"_qs, {u"中 zhōng"_qs}},
        {u"well"_qs, {u"好好 hǎo hǎo"_qs, u"好 hǎo"_qs}},
        {u"guo"_qs, {u"郭 Guō"_qs}},
        {u"zhong"_qs, {}},
        {u"  "_qs, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(simplified(d, d.searchEnglish(c.query, 10)), c.expected) << c.query.toStdString();
    EXPECT_EQ(d.searchEnglish(u"good"_qs, 2).size(), 2);
}

TEST(OfflineDictionary, OfflineResultAndText) {
    const OfflineDictionary d = sample();
    const OfflineResult chinese = lookupOffline(d, u" 中國人 "_qs);
    EXPECT_FALSE(chinese.english);
    ASSERT_EQ(chinese.words.size(), 1);
    EXPECT_EQ(offlineText(d, chinese), u"中国人 (中國人)  Zhōng guó rén\n  1. Chinese person\n"_qs);
    const OfflineResult english = lookupOffline(d, u"green"_qs);
    EXPECT_TRUE(english.english);
    EXPECT_EQ(offlineText(d, english), u"绿 (綠)  lǜ\n  1. green\n"_qs);
    EXPECT_TRUE(lookupOffline(d, u""_qs).isEmpty());
    EXPECT_EQ(offlineLine(d.entry(0)), u"中 zhōng: within; among; in; middle; center"_qs);
}

TEST(OfflineDictionary, RefusesDamagedFiles) {
    const QByteArray good = OfflineDictionary::build(sampleWords(), u"about"_qs);
    ASSERT_TRUE(OfflineDictionary::fromBytes(good));
    auto with32 = [&](qsizetype at, quint32 value) {
        QByteArray b = good;
        qToLittleEndian(value, b.data() + at);
        return b;
    };
    const qsizetype entries = 32 + 5;
    const qsizetype keys = entries + qsizetype(sampleWords().size()) * 20;
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"other magic", QByteArray("ZRVDICT2") + good.mid(8)},
        {"truncated", good.left(good.size() - 1)},
        {"one byte more", good + 'x'},
        {"version", with32(8, 2)},
        {"huge entry count", with32(12, 0xFFFFFFFF)},
        {"huge key count", with32(16, 0x7FFFFFFF)},
        {"headword past the pool", with32(entries, 0x00FFFFFF)},
        {"text past the pool", with32(entries + 8, 0x00FFFFFF)},
        {"definitions past the pool", with32(entries + 12, 0x00FFFFFF)},
        {"key naming no entry", with32(keys, 0xFFFFFFFE)},
        {"keys out of order", with32(keys, 16u << 1)}, // 𠮷 sorts after every other headword
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(OfflineDictionary::fromBytes(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
}

TEST(OfflineDictionary, LoadsFromAFileAndReportsAMissingOne) {
    test::TempFolder dir;
    const QString path = dir.write(u"cedict.dat"_qs, OfflineDictionary::build(sampleWords(), u"x"_qs));
    QString error;
    const std::optional<OfflineDictionary> d = OfflineDictionary::load(path, &error);
    ASSERT_TRUE(d) << error.toStdString();
    EXPECT_EQ(d->longestAt(u"中国人"_qs, 0), 3);
    EXPECT_FALSE(OfflineDictionary::load(dir.path() + u"missing.dat"_qs, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(OfflineDictionary::load(path, &error, 100));
    // A folder where the file should be.
    EXPECT_FALSE(OfflineDictionary::load(dir.path(), &error));
}

TEST(OfflineDictionary, ReferencesInSensesReadWithToneMarks) {
    const struct {
        QString sense;
        QString readable;
    } cases[] = {
        {u"CL:個|个[ge4],顆|颗[ke1]"_qs, u"CL:个[gè],颗[kē]"_qs},
        {u"variant of 果[guo3]"_qs, u"variant of 果[guǒ]"_qs},
        {u"see 中國人|中国人[Zhong1 guo2 ren2]"_qs, u"see 中国人[Zhōng guó rén]"_qs},
        {u"abbr. for 綠色|绿色[lu:4 se4]"_qs, u"abbr. for 绿色[lǜ sè]"_qs},
        {u"also pr. [yao1] for clarity"_qs, u"also pr. [yāo] for clarity"_qs},
        {u"China"_qs, u"China"_qs},
        {u"[in brackets] and a[5]"_qs, u"[in brackets] and a[5]"_qs},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readableSense(c.sense), c.readable) << c.sense.toStdString();
}
