// The course-data generator: what it writes reads back through the program's text readers and the pages'
// lookups (characters/, course_data/). The formats are checked on hand-made rows; one test runs the whole
// generator on a small subset.

#include "Formats.h"
#include "Lookups.h"

#include "course_data/TextFiles.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace coursegen;
using zaruvi::ReadTextFile;
using zaruvi::Unscramble;

namespace {

QVector<CharRow> sampleChars() {
    return {
        {1, "一", "yī", "yi1", "", "一", "1", "独体结构", "one; a, an; alone", "一个、一些"},
        {2, "乙", "yǐ", "yi3", "", "乙", "1", "独体结构", "second", "乙方"},
        {3, "行", "xíng", "xing2", "háng、xíng", "彳", "6", "左中右结构", "go; walk; travel", "银行"},
        {3501, "䶮", "yǎn", "yan3", "", "龙", "22", "上下结构", "", ""},
    };
}

TEST(CoursegenFormats, CharacterTextsReadBackThroughTheLookups) {
    const QVector<CharRow> rows = sampleChars();
    zaruvi::test::TempFolder dir;
    ASSERT_TRUE(zaruvi::WriteTextFile(dir.path() + "py.txt", PyText(rows), true));
    const QString py = Unscramble(ReadTextFile(dir.path() + "py.txt"));
    EXPECT_EQ(EntryAfter(py, "一"), QString("yī"));
    EXPECT_EQ(EntryAfter(py, "行"), QString("xíng"));
    // The course writes g as script g; the reader turns it back.
    EXPECT_TRUE(py.contains(QString::fromUtf16(u"x\u00EDn\u0261")));
    EXPECT_EQ(EntryAfter(Unscramble(Unscramble(WsText(rows))), "行"), QString("xing2"));

    const QString hz = Hz3500Text(rows);
    EXPECT_EQ(hz.size(), 6); // three characters of level one, one separator each
    EXPECT_EQ(hz.mid(0, 1), "一");
    EXPECT_EQ(hz.mid(4, 1), "行");

    const auto facts = HzjmLookup(HzjmText(rows), "行");
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->radical, "彳");
    EXPECT_EQ(facts->strokes, "6");
    EXPECT_EQ(facts->structure, "左中右结构");
    EXPECT_EQ(facts->gloss, "go; walk; travel");
    EXPECT_EQ(facts->words, "银行");
    EXPECT_FALSE(HzjmLookup(HzjmText(rows), "䶮")); // only level one has facts

    EXPECT_EQ(DzjmLookup(DzjmText(rows), "行"), "háng、xíng");
    EXPECT_EQ(DzjmLookup(DzjmText(rows), "一"), "");
}

TEST(CoursegenFormats, HskEntriesShowPartOfSpeechWithAbbreviations) {
    const QVector<WordRow> rows = {{1, "学习", "动,名", "xué xí", "learn; study", "v.,n."},
                                   {2, "啊", "语气", "a", "ah", "part."},
                                   {12, "爸爸", "名", "bà ba", "father", "n."}};
    const QString cs = CsText(rows);
    const auto first = CsLookup(cs, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->word, "学习");
    EXPECT_EQ(first->pinyin, "xué xí");
    EXPECT_EQ(first->english, "learn; study");
    // The page shows 词性 + "(" + abbreviations + ")".
    EXPECT_EQ(first->partOfSpeech, "动、名 ( v. 、n. )");
    ASSERT_TRUE(CsLookup(cs, 12));
    EXPECT_EQ(CsLookup(cs, 12)->word, "爸爸");
}

TEST(CoursegenFormats, PoemAndJokeKeysFindEveryText) {
    QVector<KeyedText> poems;
    for (int k = 1; k <= 12; ++k)
        poems.append({k, "李白", QString("诗%1").arg(QChar(0x4E00 + k)), {"床前明月光，", "疑是地上霜。"}});
    const QString p = PoemsText(poems);
    EXPECT_TRUE(p.startsWith("001 "));
    EXPECT_TRUE(p.contains("10  "));
    EXPECT_TRUE(p.endsWith("13\r\n"));
    for (int k = 1; k <= 12; ++k) {
        const auto text = PoemLookup(p, k);
        ASSERT_TRUE(text) << k;
        EXPECT_TRUE(text->startsWith(poems[k - 1].title + "\r\n李白\r\n")) << k;
        EXPECT_TRUE(text->endsWith("疑是地上霜。\r\n")) << k;
    }

    QVector<KeyedText> jokes;
    for (int i = 0; i <= 101; ++i)
        jokes.append({i, "", "题", {"第一行", "第二行"}});
    const QString j = JokesText(jokes);
    for (int i : {0, 9, 10, 99, 100, 101})
        EXPECT_EQ(JokeLookup(j, i), QString("第一行\r\n第二行\r\n")) << i;
}

TEST(CoursegenFormats, LineListsAreUtf8WithMarkAndCrLf) {
    const QByteArray bytes = Utf8LineList({"第1课 换钱", "", "b"});
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.endsWith("b\r\n"));
    EXPECT_EQ(zaruvi::DecodeLineList(bytes), QStringList({"第1课 换钱", "", "b"}));
}

TEST(CoursegenFormats, NumberedSyllablesFollowTheRecordingNames) {
    const QList<std::pair<QString, QString>> cases = {{"hǎo", "hao3"}, {"nǚ", "nv3"}, {"lüè", "lve4"},
                                                      {"lü", "lü0"},   {"ma", "ma0"}, {"ér", "er2"},
                                                      {"jué", "jue2"}, {"hm", ""}};
    for (const auto& [marked, numbered] : cases)
        EXPECT_EQ(NumberedSyllable(marked), numbered) << marked.toStdString();
}

// Runs the generator itself (its setup installs the packages once) on a handful of characters, words and
// syllables, and reads the result back.
TEST(CoursegenSubset, GeneratedFilesReadBackWithTheProgramsReaders) {
    zaruvi::test::TempFolder dir;
    const QString data = dir.path() + "data";
    QProcess gen;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("COURSEGEN_WRITER", COURSEGEN_WRITER);
    env.insert("COURSEGEN_MOUTH_TOOL", COURSEGEN_MOUTH_TOOL);
    gen.setProcessEnvironment(env);
    gen.setProcessChannelMode(QProcess::MergedChannels);
    gen.start(QStringLiteral(ZARUVI_SOURCE_DIR "/tools/coursegen/coursegen"), {"--subset", data});
    ASSERT_TRUE(gen.waitForFinished(10 * 60 * 1000));
    ASSERT_EQ(gen.exitCode(), 0) << gen.readAll().toStdString();

    const QString hz = ReadTextFile(data + "/xxnr/3500.txt");
    ASSERT_FALSE(hz.isEmpty());
    EXPECT_EQ(hz.mid(0, 1), "一");
    const QString py = Unscramble(ReadTextFile(data + "/py/py.txt"));
    const QString ws = Unscramble(ReadTextFile(data + "/py/ws.txt"));
    EXPECT_EQ(EntryAfter(py, "一"), QString("yī"));
    EXPECT_EQ(EntryAfter(ws, "一"), QString("yi1"));
    EXPECT_TRUE(QFile::exists(data + "/mp3/yi1.mp3"));

    const auto facts = HzjmLookup(Unscramble(ReadTextFile(data + "/py/hzjm.txt")), "一");
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->radical, "一");
    EXPECT_EQ(facts->strokes, "1");
    EXPECT_FALSE(facts->structure.isEmpty());
    EXPECT_FALSE(facts->gloss.isEmpty());
    EXPECT_FALSE(facts->words.isEmpty());

    const QString cs = Unscramble(ReadTextFile(data + "/hsk/cs.txt"));
    const auto first = CsLookup(cs, 1);
    const auto last = CsLookup(cs, 1033);
    ASSERT_TRUE(first);
    ASSERT_TRUE(last);
    EXPECT_EQ(first->word, "阿姨");
    EXPECT_EQ(first->pinyin, "ā yí");
    EXPECT_FALSE(last->english.isEmpty());
    for (const QString& s : last->pinyin.split(' '))
        EXPECT_TRUE(QFile::exists(data + "/mp3/" + NumberedSyllable(s) + ".mp3")) << s.toStdString();

    // The subset's part of the syllable key, in every tone.
    QFile key(ZARUVI_SOURCE_DIR "/resources/text/pinyin/syllable_key.txt");
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    int checked = 0;
    for (const QString& entry : QString::fromUtf8(key.readAll()).split(' ', Qt::SkipEmptyParts)) {
        if (checked == 12)
            break;
        const QString syllable = entry.left(entry.indexOf(QRegularExpression("[^a-zü]")));
        for (const char* tone : {"0", "1", "2", "3", "4"})
            EXPECT_TRUE(QFile::exists(data + "/mp3/" + syllable + tone + ".mp3"))
                << syllable.toStdString() << tone;
        ++checked;
    }
    EXPECT_EQ(checked, 12);
    EXPECT_TRUE(QFile::exists(data + "/mp3/sound1.wav"));
    EXPECT_TRUE(QFile::exists(data + "/mp3/sound2.wav"));

    // The animation lessons and the viewer's blank page.
    for (const char* movie : {"b", "zh", "v", "ve", "vn", "ang"}) {
        QFile f(data + "/pinyin/" + movie + ".swf");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << movie;
        EXPECT_TRUE(f.read(3) == "CWS") << movie;
    }
    EXPECT_TRUE(QFile::exists(data + "/pinyin/k.txt"));
}

} // namespace
