#include "pinyin/WordPinyin.h"
#include "characters/CharacterTexts.h"
#include "dictionary/OfflineDictionary.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

using namespace zaruvi;
using Mode = WordPinyin::Mode;

namespace {

// A py text as the course writes it (first reading of each character, script g) and a small dictionary in
// the source's shape: numbered pinyin, several readings of one word in the source's order, weights of a
// corpus count. 𠮶 (U+20BB6) lies outside the Basic Multilingual Plane.
const QString kPy = QStringLiteral(
    " 我wǒ 觉jué 得dé 银yín 行xíng 长cháng 大dà 还hái 书shū 桌zhuō 子zǐ 东dōnɡ 西xī 一yī 不bù 个ɡè "
    "是shì 天tiān 好hǎo 了le 的de 着zhe 地dì 只zhǐ 为wèi 重zhòng 都dōu 发fā 看kàn 教jiào 种zhǒnɡ 少shǎo "
    "数shù 正zhènɡ 睡shuì 月yuè 第dì 十shí 年nián 慢màn 走zǒu 在zài 他tā 你nǐ 受shòu 去qù 上shànɡ 成chénɡ "
    "新xīn 很hěn 头tóu 家jiā 树shù 钱qián 爱ài 吗mɑ 𠮶ɡě 三sān 号hào 么me 什shén 里lǐ 进jìn 多duō 两liǎnɡ "
    "出chū 来lái 听tīnɡ 懂dǒnɡ 百bǎi 千qiān 万wàn 半bàn 每měi \r\n");

OfflineDictionary::Source word(const char* simplified, const char* pinyin, const char* senses,
                               quint32 weight) {
    OfflineDictionary::Source s;
    s.traditional = s.simplified = QString::fromUtf8(simplified);
    s.pinyin = QString::fromUtf8(pinyin);
    s.definitions = QString::fromUtf8(senses).split(u'/');
    s.weight = weight;
    return s;
}

const OfflineDictionary& dictionary() {
    static const OfflineDictionary d = *OfflineDictionary::fromBytes(OfflineDictionary::build(
        {
            word("觉得", "jue2 de5", "to think/to feel", 50000),
            word("银行", "yin2 hang2", "bank", 20000),
            word("长大", "zhang3 da4", "to grow up", 5000),
            word("桌子", "zhuo1 zi5", "table", 3000),
            word("东西", "dong1 xi1", "east and west", 8000),
            word("东西", "dong1 xi5", "thing/stuff/person", 8000),
            word("慢慢", "man4 man4", "slowly", 4000),
            word("什么", "shen2 me5", "what?", 90000),
            word("一个", "yi1 ge4", "one unit of", 200),
            word("大一", "Da4 yi1", "first-year university student", 300),
            word("重新", "chong2 xin1", "again", 6000),
            word("头发", "tou2 fa5", "hair", 4000),
            word("看家", "kan1 jia1", "to look after the house", 300),
            word("爱好", "ai4 hao4", "hobby", 3000),
            word("正月", "zheng1 yue4", "first month of the lunar year", 500),
            word("我们", "wo3 men5", "we", 100000),
            word("多少", "duo1 shao3", "how much", 50000),
            word("长", "chang2", "long", 90000),
            word("长", "zhang3", "chief/to grow", 90000),
            word("行", "xing2", "to walk/OK", 50000),
            word("行", "hang2", "row/profession", 50000),
            word("还", "hai2", "still/yet", 200000),
            word("还", "huan2", "to return", 200000),
            word("得", "de2", "to obtain", 300000),
            word("得", "de5", "structural particle", 300000),
            word("一", "yi1", "one", 500000),
            word("不", "bu4", "not", 500000),
            word("个", "ge4", "measure word", 400000),
            word("是", "shi4", "is", 800000),
            word("我", "wo3", "I", 900000),
            word("书", "shu1", "book", 40000),
            word("大", "da4", "big", 300000),
            word("天", "tian1", "day", 100000),
            word("他", "ta1", "he", 500000),
        },
        QStringLiteral("test")));
    return d;
}

struct Case {
    const char* input;
    const char* plain;   // tone changes off
    const char* changed; // tone changes on (null: as plain)
};

} // namespace

TEST(WordPinyin, ReadsWordsParticlesAndPolyphonesByTheirNeighbours) {
    const PinyinConverter characters(kPy);
    const WordPinyin conv(characters, &dictionary());
    const Case cases[] = {
        // words settle the reading
        {"我觉得", "wǒ jué de ", nullptr},
        {"银行", "yín háng ", nullptr},
        {"长大", "zhǎng dà ", nullptr},
        {"重新", "chóng xīn ", nullptr},
        {"头发", "tóu fa ", nullptr},
        {"爱好", "ài hào ", nullptr},
        {"正月", "zhēng yuè ", nullptr},
        {"看家", "kān jiā ", nullptr},
        // neutral tones as the dictionary gives them; of two readings the common one
        {"桌子", "zhuō zi ", nullptr},
        {"东西", "dōng xi ", nullptr},
        {"什么", "shén me ", nullptr},
        {"我们", "wǒ men ", nullptr},
        // a rare word (here a name) loses to two common characters
        {"大一", "dà yī ", "dà yī "},
        // characters on their own, read by their neighbours
        {"还书", "huán shū ", nullptr},
        {"我还是", "wǒ hái shì ", nullptr},
        {"他走了", "tā zǒu le ", nullptr},
        {"受不了", "shòu bù liǎo ", "shòu bu liǎo "},
        {"你得去", "nǐ děi qù ", nullptr},
        {"他得了", "tā dé le ", nullptr},
        {"看着", "kàn zhe ", nullptr},
        {"睡着", "shuì zháo ", nullptr},
        {"睡觉", "shuì jiào ", nullptr},
        {"慢慢地走", "màn màn de zǒu ", nullptr},
        {"在地上", "zài dì shang ", nullptr},
        {"上书", "shàng shū ", nullptr},
        {"在家里", "zài jiā li ", nullptr},
        {"走进去", "zǒu jìn qu ", nullptr},
        {"出来", "chū lai ", nullptr},
        {"多少钱", "duō shao qián ", nullptr},
        {"两个", "liǎng gè ", nullptr},
        {"听不懂", "tīng bù dǒng ", "tīng bu dǒng "},
        {"我的", "wǒ de ", nullptr},
        {"三只", "sān zhī ", nullptr},
        {"只是", "zhǐ shì ", nullptr},
        {"成为", "chéng wéi ", nullptr},
        {"为你", "wèi nǐ ", nullptr},
        {"很重", "hěn zhòng ", nullptr},
        {"十行", "shí háng ", nullptr},
        {"行", "xíng ", nullptr},
        {"都是", "dōu shì ", nullptr},
        {"教你", "jiāo nǐ ", nullptr},
        {"种树", "zhòng shù ", nullptr},
        {"三种", "sān zhǒng ", nullptr},
        {"少", "shǎo ", nullptr},
        {"数钱", "shǔ qián ", nullptr},
        {"长", "cháng ", nullptr},
        {"你好吗", "nǐ hǎo ma ", nullptr},
        // 一 and 不
        {"不是", "bù shì ", "bú shì "},
        {"不好", "bù hǎo ", nullptr},
        {"一个", "yī gè ", "yí gè "},
        {"一天", "yī tiān ", "yì tiān "},
        {"一年", "yī nián ", "yì nián "},
        {"一种", "yī zhǒng ", "yì zhǒng "},
        {"第一", "dì yī ", nullptr},
        {"十一", "shí yī ", nullptr},
        {"一月", "yī yuè ", nullptr},
        {"一号", "yī hào ", nullptr},
        {"一百", "yī bǎi ", "yì bǎi "},
        {"一千", "yī qiān ", "yì qiān "},
        {"一万", "yī wàn ", "yí wàn "},
        {"一半", "yī bàn ", "yí bàn "},
        {"十一万", "shí yī wàn ", nullptr},
        {"第一百", "dì yī bǎi ", nullptr},
        {"每一天", "měi yī tiān ", "měi yì tiān "},
        {"看一看", "kàn yī kàn ", "kàn yi kàn "},
        {"去不去", "qù bù qù ", "qù bu qù "},
        {"一", "yī ", nullptr},
        {"不", "bù ", nullptr},
        {"你好不好", "nǐ hǎo bù hǎo ", "nǐ hǎo bu hǎo "},
        // third tone before third tone keeps its mark
        {"你好", "nǐ hǎo ", nullptr},
        // Latin letters, digits, punctuation and unknown characters are copied as the character rule does
        {"Hello 你好, 123 OK！", "Hello nǐ hǎo , 123 OK！", nullptr},
        {"银行ATM机", "yín háng ATM机", nullptr},
        {"第1天\r\n银行", "dì 1tiān \r\nyín háng ", nullptr},
        // a character beyond the Basic Multilingual Plane is one character, inside a word run too
        {"𠮶你", "gě nǐ ", nullptr},
        {"银𠮶行", "yín gě xíng ", nullptr},
    };
    for (const Case& c : cases) {
        const QString in = QString::fromUtf8(c.input);
        EXPECT_EQ(conv.convertAll(in, Mode::PinyinOnly, false), QString::fromUtf8(c.plain)) << c.input;
        EXPECT_EQ(conv.convertAll(in, Mode::PinyinOnly, true),
                  QString::fromUtf8(c.changed ? c.changed : c.plain))
            << c.input << " (tone changes)";
    }
}

TEST(WordPinyin, CharactersWithPinyinKeepTheShapeOfTheCharacterRule) {
    const PinyinConverter characters(kPy);
    const WordPinyin conv(characters, &dictionary());
    EXPECT_EQ(conv.convertAll(QStringLiteral("银行 A1。\r\n𠮶"), Mode::CharactersWithPinyin, true),
              QStringLiteral("银yín 行háng  A1。\r\n𠮶gě "));
    // Where the reading is the character rule's own, its bytes are the character rule's, script g and all
    // until the end.
    QString out;
    conv.convert(QStringLiteral("个"), 0, 1, Mode::PinyinOnly, false, out);
    EXPECT_EQ(out, QStringLiteral("ɡè "));
}

TEST(WordPinyin, ConvertsWholeRunsAcrossTheEndOfARound) {
    const PinyinConverter characters(kPy);
    const WordPinyin conv(characters, &dictionary());
    const QString text = QStringLiteral("我觉得银行");
    QString out;
    // A round that ends inside 觉得 goes on to the end of the run, so the word is not cut.
    const qsizetype next = conv.convert(text, 0, 2, Mode::PinyinOnly, false, out);
    EXPECT_EQ(next, text.size());
    EXPECT_EQ(out, QStringLiteral("wǒ jué de yín háng "));
    // A round that starts after a run reads the run's last character as context only.
    const QString mixed = QStringLiteral("不, 是");
    out.clear();
    conv.convert(mixed, 1, mixed.size(), Mode::PinyinOnly, true, out);
    EXPECT_EQ(out, QStringLiteral(", shì "));
}

TEST(WordPinyin, WithoutADictionaryReadsCharactersByTheirRuleAndNeighbours) {
    const PinyinConverter characters(kPy);
    const WordPinyin conv(characters, nullptr);
    EXPECT_EQ(conv.convertAll(QStringLiteral("还书"), Mode::PinyinOnly, false), QStringLiteral("huán shū "));
    // With no rule for any character the output is the character rule's, byte for byte.
    const QString plain = QStringLiteral("我是Tom, 你好!\r\n𠮶 𪚥");
    for (Mode mode : {Mode::PinyinOnly, Mode::CharactersWithPinyin})
        EXPECT_EQ(conv.convertAll(plain, mode, true), characters.convertAll(plain, mode));
}

TEST(WordPinyin, ReadingsGiveOneEntryACharacter) {
    const PinyinConverter characters(kPy);
    const WordPinyin conv(characters, &dictionary());
    const QStringList r = conv.readings(QStringLiteral("一个A𠮶东西"), true);
    EXPECT_EQ(r, (QStringList{QStringLiteral("yí"), QStringLiteral("gè"), QString(), QStringLiteral("gě"),
                              QStringLiteral("dōng"), QStringLiteral("xi")}));
    EXPECT_EQ(WordPinyin::toneOf(u"lǜ"), 4);
    EXPECT_EQ(WordPinyin::toneOf(u"Ān"), 1);
    EXPECT_EQ(WordPinyin::toneOf(u"ma"), 0);
}

namespace {

QByteArray fixture(const char* name) {
    QFile f(QStringLiteral(ZARUVI_FIXTURES_DIR "/wordpinyin/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The Chinese lines of the 54 lessons (the second of each three), in the order of their paths.
QString lessonSentences() {
    QStringList paths;
    QDirIterator it(QStringLiteral(ZARUVI_SOURCE_DIR "/course/lessons"), {QStringLiteral("*.txt")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.contains(u'_'))
            paths.append(path);
    }
    std::sort(paths.begin(), paths.end());
    QString text;
    for (const QString& path : paths) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QStringList lines = QString::fromUtf8(f.readAll()).remove(u'\r').split(u'\n');
        for (qsizetype i = 1; i < lines.size(); i += 3)
            text += lines[i] + QStringLiteral("\r\n");
    }
    return text;
}

} // namespace

// The lessons read with the dictionary words they hold give, in every mode, the output recorded from the
// first version of the word reader: making it faster changes no byte. Converting in small rounds, as the
// page does, gives the same text.
TEST(WordPinyin, LessonSentencesReadAsRecorded) {
    const QString text = lessonSentences();
    ASSERT_GT(text.size(), 10000);
    const PinyinConverter characters(QString::fromUtf8(fixture("py.txt")));
    const std::optional<OfflineDictionary> words =
        OfflineDictionary::fromBytes(fixture("cedict-lessons.dat"));
    ASSERT_TRUE(words);
    const WordPinyin conv(characters, &*words);
    QString all;
    for (bool toneChanges : {false, true})
        for (Mode mode : {Mode::PinyinOnly, Mode::CharactersWithPinyin}) {
            all += conv.convertAll(text, mode, toneChanges);
            QString rounds;
            for (qsizetype i = 0; i < text.size();)
                i = std::max(conv.convert(text, i, i + 64, mode, toneChanges, rounds), i + 1);
            EXPECT_EQ(ReplaceScriptG(rounds), conv.convertAll(text, mode, toneChanges))
                << int(mode) << toneChanges;
        }
    const QString expected = QString::fromUtf8(fixture("expected.txt"));
    ASSERT_GT(expected.size(), 100000);
    // The first differing line, rather than two texts of 400 KB.
    const QStringList got = all.split(u'\n'), want = expected.split(u'\n');
    for (qsizetype i = 0; i < want.size(); ++i)
        ASSERT_EQ(got.value(i), want[i]) << "line " << i + 1;
    EXPECT_EQ(got.size(), want.size());
}
