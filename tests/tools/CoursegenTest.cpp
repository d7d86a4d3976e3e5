// The course-data generator: what it writes reads back through the program's text readers and the pages'
// lookups (characters/, course_data/). The formats are checked on hand-made rows; one test runs the whole
// generator on a small subset.

#include "ContentChecks.h"
#include "Formats.h"
#include "Lookups.h"
#include "PinyinAgreement.h"
#include "SpokenPinyin.h"
#include "StrokeJson.h"

#include "characters/StrokeData.h"
#include "course_data/TextFiles.h"
#include "dictionary/OfflineDictionary.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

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

// A shown gloss may drop clauses of its source or end early, but only where a clause (or a part of one)
// ended: the three glosses cut inside a word (呀, 晌, 乾) are the faults this catches.
TEST(CoursegenContent, GlossesEndWhereTheirSourceHadABoundary) {
    const QString qian =
        "dry; first hexagram; warming principle of the sun, penetrating and fertilizing, heavenly "
        "generative principle (male)";
    const struct {
        const char* shown;
        QString source;
        bool whole;
    } cases[] = {
        {"gold; metals in general; money", "gold; metals in general; money; Kangxi radical 167", true},
        {"noon, midday; moment", "noon, midday; moment; unit land measurement equal to seven mou (U+755D 畝)",
         true},
        {"noon", "noon, midday; moment", true},
        {"dry; first hexagram; warming principle of the sun, penetrating and fertilizing, heavenly g", qian,
         false},
        {"particle used to express surprise or mild emphasis; (Cant.) slurred form of the number te",
         "particle used to express surprise or mild emphasis; (Cant.) slurred form of the number ten", false},
        {"to row or paddle", "to row or paddle boat; to scratch", false},
        {"", "to row or paddle boat; to scratch", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MadeOfWholePieces(c.shown, c.source), c.whole) << c.shown;
}

TEST(CoursegenContent, DatabaseNotesAreFoundInGlosses) {
    const struct {
        const char* gloss;
        const char* note;
    } cases[] = {
        {"kerchief; towel; turban; Kangxi radical 50", "Kangxi radical 50"},
        {"mortar; bone joint socket; Kangzi radical 134", "Kangzi radical 134"},
        {"wide, extensive, broad; rad. 53", "rad. 53"},
        {"shallow container; rad. no. 108", "rad. no. 108"},
        {"dog; radical number 94", "radical number 94"},
        {"profession, business; GB radical 111", "GB radical 111"},
        {"used with \u201cpong\u201d (U+4E53 乓)", "U+4E53"},
        {"thousand; (Cant.) a cheater, swindler", "(Cant.)"},
        {"level ground; Japanese measure", "Japanese"},
        {"queen, empress; (simp. for 後) behind", "simp. for"},
        {"gold; metals in general; money", ""},
        {"extreme; radical change", ""},
        {"mercury (element 80, Hg)", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DatabaseNote(QString::fromUtf8(c.gloss)), QString::fromUtf8(c.note)) << c.gloss;
}

// Word lists take common words first; rare words and names only serve characters without better ones, and
// a reviewed list replaces the rule.
TEST(CoursegenContent, WordListsFollowTheWordRule) {
    ContentExpectations c;
    c.wordTier = {{"蘑菇", 0}, {"香菇", 0}, {"春菇", 1}, {"她们", 0}, {"很是", 1}};
    c.characterTier = {{"菇", 0}, {"她", 0}, {"很", 1}, {"艘", 3}};
    c.reviewedWords.insert("很", {"很多"});
    EXPECT_TRUE(WordAllowed(c, "菇", "蘑菇"));
    EXPECT_FALSE(WordAllowed(c, "菇", "春菇")); // rare while the character has common words
    EXPECT_FALSE(WordAllowed(c, "菇", "磨菇")); // a variant spelling: not accepted at all
    EXPECT_FALSE(WordAllowed(c, "她", "她经济"));
    EXPECT_TRUE(WordAllowed(c, "很", "很是"));
    EXPECT_TRUE(WordAllowed(c, "很", "很多")); // reviewed
    EXPECT_FALSE(WordAllowed(c, "艘", "艘船"));
}

TEST(CoursegenContent, ExpectationRowsReadBackAndBadRowsAreReported) {
    zaruvi::test::TempFolder dir;
    const QString path = dir.path() + "content.tsv";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("gloss\t金\tgold; Kangxi radical 167\t0\n"
            "structure\t金\t独体结构\t1\t1\n"
            "word\t黄金\t0\n"
            "tier\t金\t0\n"
            "words\t很\t很多、很好\n"
            "hsk\t976\t元\tyuan (unit of Chinese money)\n"
            "card\tfruit\t1\t苹果\tApple\tpíng guǒ\n"
            "stroke\t右\tfixed\t\n");
    f.close();
    QString error;
    const auto c = ReadContentExpectations(path, &error);
    ASSERT_TRUE(c) << error.toStdString();
    EXPECT_EQ(c->glossOrder, QStringList{"金"});
    EXPECT_TRUE(c->structures["金"].reviewed);
    EXPECT_EQ(c->hsk[976].second, "yuan (unit of Chinese money)");
    ASSERT_EQ(c->cards.size(), 1);
    EXPECT_EQ(c->cards[0].pinyin, "píng guǒ");
    EXPECT_TRUE(c->reviewedWords["很"].contains("很好"));
    ASSERT_EQ(c->strokes.size(), 1);
    EXPECT_EQ(c->strokes[0].status, "fixed");

    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
    f.write("gloss\t乾\n");
    f.close();
    EXPECT_FALSE(ReadContentExpectations(path, &error));
    EXPECT_TRUE(error.contains(":9:")) << error.toStdString();
    EXPECT_FALSE(ReadContentExpectations(dir.path() + "missing.tsv", &error));
}

QSet<QString> keySyllables() {
    QFile key(ZARUVI_SOURCE_DIR "/resources/text/pinyin/syllable_key.txt");
    EXPECT_TRUE(key.open(QIODevice::ReadOnly));
    return KeySyllables(QString::fromUtf8(key.readAll()).replace(u'\n', u' '));
}

// Recordings speak the pinyin the page shows, as written: the neutral tones and 一/不 of the text, not what
// a converter guesses from the characters (多少 duō shǎo, 教 jiào, 得 dé were heard before).
TEST(CoursegenSpeech, ShownPinyinBecomesWhatTheVoiceReads) {
    const QSet<QString> syllables = keySyllables();
    const struct {
        const char* shown;
        const char* numbered;
    } cases[] = {
        {"Nǐ hǎo! Nǐ yào huàn qián ma?", "ni3 hao3! ni3 yao4 huan4 qian2 ma5?"},
        {"Měiyuán. Jīntiān yì měiyuán huàn duōshao Rénmínbì?",
         "mei3 yuan2. jin1 tian1 yi4 mei3 yuan2 huan4 duo1 shao5 ren2 min2 bi4?"},
        {"Qǐng xiě yíxià nǐ de míngzi.", "qing3 xie3 yi2 xia4 ni3 de5 ming2 zi5."},
        {"Bú kèqi. Zàijiàn!", "bu2 ke4 qi5. zai4 jian4!"},
        {"Tā jiāo shùxué, wǒ děi zǒu le.", "ta1 jiao1 shu4 xue2, wo3 dei3 zou3 le5."},
        // Apostrophes and hyphens part syllables; a syllable after the first never starts with a, o, e.
        {"Xī'ān, Tiān’ānmén", "xi1 an1, tian1 an1 men2"},
        {"chángmìng-bǎisuì", "chang2 ming4 bai3 sui4"},
        {"Fángjiān dàngē shēngrì", "fang2 jian1 dan4 ge1 sheng1 ri4"},
        // Erhua: the r after the tone digit; èr is a syllable of its own.
        {"Zhèr yǒudiǎnr yuǎn, zài zuò yíhuìr ba.", "zhe4r you3 dian3r yuan3, zai4 zuo4 yi2 hui4r ba5."},
        {"èr", "er4"},
        {"nǚ lǜ lüè nü", "nv3 lv4 lve4 nv5"},
        // Full-width ends and breaks; a comma gives way to a sentence end; quotes and brackets dropped.
        {"Hǎo。Duì，“duì”……", "hao3. dui4, dui4,"},
        {"chúle……yǐwài", "chu2 le5, yi3 wai4"},
        {"Hǎo,!", "hao3!"},
        {"Zhēn de?!", "zhen1 de5?"},
        // The page's script g.
        {"h\u00E1n\u0261", "hang2"},
    };
    for (const auto& c : cases) {
        QString error;
        const auto n = SpokenPinyin(QString::fromUtf8(c.shown), syllables, &error);
        ASSERT_TRUE(n) << c.shown << ": " << error.toStdString();
        EXPECT_EQ(*n, QString::fromUtf8(c.numbered)) << c.shown;
    }
}

TEST(CoursegenSpeech, WhatIsNotPinyinIsRefused) {
    const QSet<QString> syllables = keySyllables();
    const char* cases[] = {
        "Xīan",       // the mark on i: this is xī'ān written without its apostrophe
        "xiāng 2008", // digits
        "Wǒ ài WiFi", // not a syllable
        "hǎǒ",        // two marks
        "nv3",        // already numbered
    };
    for (const char* shown : cases) {
        QString error;
        EXPECT_FALSE(SpokenPinyin(QString::fromUtf8(shown), syllables, &error)) << shown;
        EXPECT_FALSE(error.isEmpty()) << shown;
    }
    // Mark placement is the spelling's: xiān, guō, liù, not xīan, gūo.
    EXPECT_TRUE(SpokenPinyin("xiān guō liù", syllables, nullptr));
    EXPECT_FALSE(SpokenPinyin("gūo", syllables, nullptr));
}

TEST(CoursegenSpeech, SyllablesAndCharactersAreCountedAlike) {
    EXPECT_EQ(CharactersSpoken("zhe4r you3 dian3r yuan3, zai4 zuo4."), 8);
    EXPECT_EQ(CharactersSpoken("er4 nv3"), 2);
    EXPECT_EQ(HanCount(QString::fromUtf8("这儿有点儿远，再坐。")), 8);
    EXPECT_EQ(HanCount(QString::fromUtf8("一三九一〇二")), 6);
    EXPECT_EQ(HanCount(QString::fromUtf8("1.换钱 SIM卡 \U00020000")), 4);
}

// The audit of a lesson: a writing item that is not a character of the new word whose recording it plays,
// a recording made from other text than the page shows, and pinyin that leaves out a character.
TEST(CoursegenSpeech, AuditReportsMismatchedItemsAndRecordings) {
    zaruvi::test::TempFolder dir;
    const QString data = dir.path() + "data";
    dir.write("data/lesson/1/1.txt",
              Utf8LineList({"Huàn qián", "换钱", "Exchanging Money", "Mǎlì: Nǐ hǎo!", "玛丽：你好！",
                            "Mary: Hello!", "Duì. Xièxie!", "对。谢谢你！", "Yes. Thanks!"}));
    dir.write("data/lesson/1/1_bj.txt", Utf8LineList({"Notes"}));
    dir.write("data/lesson/1/1_sc.txt",
              Utf8LineList({"1.换钱 huàn qián v. to exchange money", "2.你好 nǐ hǎo ph. hello",
                            "3.多少 duōshao q.w. how much"}));
    dir.write("data/lesson/1/1_sz.txt", Utf8LineList({"1.换 huan4", "2.钱 qian2", "3.少 shao3"}));
    const QList<std::pair<const char*, const char*>> memos = {
        {"1-0", "huan4 qian2"},  {"1-1", "ni3 hao3!"}, {"1-2", "dui4. xie4 xie5!"},
        {"1-c0", "huan4 qian2"}, {"1-c1", "ni3 hao3"}, {"1-c2", "duo1 shao3"}};
    for (const auto& [name, text] : memos) {
        dir.write(QStringLiteral("data/lesson/1/%1.mp3").arg(name), "ID3");
        dir.write(QStringLiteral("data.cache/lesson/1/%1.mp3.txt").arg(name), text);
    }
    QProcess audit;
    audit.start(COURSEGEN_WRITER, {"audit", data, ZARUVI_SOURCE_DIR "/resources/text/pinyin/syllable_key.txt",
                                   "--movies-optional", "--structure"});
    ASSERT_TRUE(audit.waitForFinished(60 * 1000));
    const QString out = QString::fromUtf8(audit.readAllStandardOutput());
    EXPECT_NE(audit.exitCode(), 0);
    EXPECT_TRUE(out.contains(QString::fromUtf8("1_sz.txt: item 2 \"钱\", new word 2 \"你好\"")))
        << qPrintable(out);
    EXPECT_FALSE(out.contains(QString::fromUtf8("item 1 \"换\""))) << qPrintable(out);
    EXPECT_FALSE(out.contains(QString::fromUtf8("item 3 \"少\""))) << qPrintable(out);
    EXPECT_TRUE(out.contains("1-c2.mp3: speaks \"duo1 shao3\", the page shows \"duo1 shao5\""))
        << qPrintable(out);
    EXPECT_TRUE(out.contains("1-2.mp3: 4 characters, 3 syllables")) << qPrintable(out);
    EXPECT_FALSE(out.contains("1-1.mp3")) << qPrintable(out);
}

TEST(CoursegenReadings, ShownSyllablesLineUpWithTheCharacters) {
    EXPECT_EQ(SyllablesPerCharacter("zhe4r you3 dian3r yuan3, zai4 zuo4."),
              QStringList({"zhe4", "r", "you3", "dian3", "r", "yuan3", "zai4", "zuo4"}));
    EXPECT_EQ(SyllablesPerCharacter("er4 nv3!"), QStringList({"er4", "nv3"}));
    const struct {
        const char* marked;
        const char* numbered;
    } cases[] = {{"hǎo", "hao3"}, {"Nǚ", "nv3"}, {"de", "de5"}, {"lü", "lv5"}, {"r", "r"}, {"lüè", "lve4"}};
    for (const auto& c : cases)
        EXPECT_EQ(NumberedReading(QString::fromUtf8(c.marked)), QString::fromUtf8(c.numbered)) << c.marked;
}

// The audit row that holds the course's pinyin to the conversion page's word mode: a difference no row of
// pinyin-reviewed.tsv lists fails it; listed, it passes, and a row nothing needs is reported for tidying.
TEST(CoursegenReadings, AuditFailsOnADifferenceNoRowLists) {
    zaruvi::test::TempFolder dir;
    const QString data = dir.path() + "data";
    const QVector<CharRow> chars = {{1, "我", "wǒ", "wo3", "", "", "", "", "", ""},
                                    {2, "是", "shì", "shi4", "", "", "", "", "", ""},
                                    {3, "学", "xué", "xue2", "", "", "", "", "", ""},
                                    {4, "生", "shēng", "sheng1", "", "", "", "", "", ""}};
    ASSERT_TRUE(QDir().mkpath(data + "/py"));
    ASSERT_TRUE(zaruvi::WriteTextFile(data + "/py/py.txt", PyText(chars), true));
    dir.write("dict.tsv", "學生\t学生\txue2 sheng5\tstudent\t5000\n我\t我\two3\tI; me\t90000\n"
                          "是\t是\tshi4\tto be\t90000\n");
    dir.write("about.txt", "test words\n");
    QProcess writer;
    writer.start(COURSEGEN_WRITER, {"dict", dir.path() + "dict.tsv", dir.path() + "about.txt", data});
    ASSERT_TRUE(writer.waitForFinished(60 * 1000));
    ASSERT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
    // The course writes 学生 with a full tone, the dictionary with a neutral one.
    dir.write("data/lesson/1/1.txt", Utf8LineList({"Wǒ", "我", "Me", "Tāngmǔ: Wǒ shì xuéshēng.",
                                                   "汤姆：我是学生。", "Tom: I am a student."}));

    const auto audit = [&](const QByteArray& rows) {
        dir.write("content.tsv", rows);
        QProcess p;
        p.start(COURSEGEN_WRITER,
                {"audit", data, ZARUVI_SOURCE_DIR "/resources/text/pinyin/syllable_key.txt",
                 "--movies-optional", "--structure", "--content", dir.path() + "content.tsv"});
        EXPECT_TRUE(p.waitForFinished(60 * 1000));
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QRegularExpression row("shipped pinyin agrees with the word engine +(\\d+) +(\\d+) +(\\w+)");

    QString out = audit("");
    QRegularExpressionMatch m = row.match(out);
    ASSERT_TRUE(m.hasMatch()) << qPrintable(out);
    EXPECT_EQ(m.captured(1), "1") << qPrintable(out); // the title agrees
    EXPECT_EQ(m.captured(2), "2") << qPrintable(out);
    EXPECT_EQ(m.captured(3), "GAP") << qPrintable(out);
    EXPECT_TRUE(out.contains(QString::fromUtf8("学生\txue2 sheng1\txue2 sheng5\t(lesson/1/1-1.mp3")))
        << qPrintable(out);

    out = audit("reading\t学生\txue2 sheng1\txue2 sheng5\tcourse writes full tone\n"
                "reading\t学生\txue2 sheng5\txue2 sheng1\tthe other way round\n");
    m = row.match(out);
    ASSERT_TRUE(m.hasMatch()) << qPrintable(out);
    EXPECT_EQ(m.captured(1), "2") << qPrintable(out);
    EXPECT_EQ(m.captured(3), "ok") << qPrintable(out);
    EXPECT_TRUE(
        QRegularExpression("pinyin-reviewed.tsv: rows still needed +1 +2 +warning\\s+- 学生 xue2 sheng5")
            .match(out)
            .hasMatch())
        << qPrintable(out);

    // A listed row covers only the readings it names.
    out = audit("reading\t学生\txue2 sheng1\txue2 sheng1\twrong engine reading\n");
    EXPECT_EQ(row.match(out).captured(3), "GAP") << qPrintable(out);
}

// The voice reads "hao3." as a number with a full stop: no pause, and its third-tone change runs on into the
// next sentence (ni3 hao3. ni3 hao3 said with the first hao3 rising). say-text.sh hands it one sentence at a
// time. A stand-in espeak-ng on PATH logs each text it is given and passes it on; the real voice's phonemes
// of those texts keep every sentence's last third tone low-rising (214).
TEST(CoursegenSpeech, ThirdToneChangeStopsAtASentenceEnd) {
    const QString espeak = QStandardPaths::findExecutable("espeak-ng");
    ASSERT_FALSE(espeak.isEmpty()) << "espeak-ng is installed by the data tool's setup";
    zaruvi::test::TempFolder dir;
    const QString log = dir.path() + "espeak.log";
    const QString wrapper = dir.write(
        "bin/espeak-ng",
        QStringLiteral(
            "#!/bin/sh\nfor a; do last=$a; done\nprintf '%s\\n' \"$last\" >> '%1'\nexec '%2' \"$@\"\n")
            .arg(log, espeak)
            .toUtf8());
    QFile::setPermissions(wrapper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QString text = "ni3 hao3. ni3 hao3! hen3 hao3";
    QProcess say;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", dir.path() + "bin:" + env.value("PATH"));
    say.setProcessEnvironment(env);
    say.setProcessChannelMode(QProcess::MergedChannels);
    say.start(ZARUVI_SOURCE_DIR "/tools/coursegen/say-text.sh",
              {dir.path() + "data", "lesson/1/1-1.mp3\t" + text});
    ASSERT_TRUE(say.waitForFinished(60 * 1000));
    ASSERT_EQ(say.exitCode(), 0) << say.readAll().toStdString();
    EXPECT_TRUE(dir.exists("data/lesson/1/1-1.mp3"));
    EXPECT_EQ(QString::fromUtf8(dir.read("data.cache/lesson/1/1-1.mp3.txt")), text);

    const QStringList given = QString::fromUtf8(dir.read("espeak.log")).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(given.join(" | "), QString("ni3 hao3. | ni3 hao3! | hen3 hao3"));
    int lowRising = 0;
    for (const QString& t : given) {
        QProcess phonemes;
        phonemes.start(espeak, {"-v", "cmn-latn-pinyin", "-q", "-x", t});
        ASSERT_TRUE(phonemes.waitForFinished(30 * 1000));
        const QString x = QString::fromUtf8(phonemes.readAllStandardOutput());
        lowRising += x.count("214");
        EXPECT_TRUE(x.trimmed().endsWith("214_|")) << t.toStdString() << ": " << x.toStdString();
    }
    EXPECT_EQ(lowRising, 3);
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

    // The offline dictionary: the subset's words, tone-marked, with the source named.
    QString error;
    const std::optional<zaruvi::OfflineDictionary> dictionary =
        zaruvi::OfflineDictionary::load(data + "/dict/cedict.dat", &error);
    ASSERT_TRUE(dictionary) << error.toStdString();
    EXPECT_TRUE(dictionary->about().startsWith("CC-CEDICT ")) << dictionary->about().toStdString();
    QStringList readings;
    for (const int i : dictionary->entriesFor(u"一"))
        readings << dictionary->entry(i).pinyin;
    EXPECT_TRUE(readings.contains(QString("yī"))) << readings.join(',').toStdString();
    EXPECT_EQ(dictionary->longestAt(u"十一", 0), 2);
    // The animation lessons and the viewer's blank page.
    for (const char* movie : {"b", "zh", "v", "ve", "vn", "ang"}) {
        QFile f(data + "/pinyin/" + movie + ".swf");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << movie;
        EXPECT_TRUE(f.read(3) == "CWS") << movie;
    }
    EXPECT_TRUE(QFile::exists(data + "/pinyin/k.txt"));
    // Stroke data of the first writing lesson, with the reviewed order: 右 starts with its 丿, which
    // runs down to the left.
    error.clear();
    const auto strokes = zaruvi::StrokeDataFile::read(data + "/swf/strokes.dat", &error);
    ASSERT_TRUE(strokes) << error.toStdString();
    EXPECT_EQ(strokes->size(), 28);
    ASSERT_TRUE(strokes->find(QStringLiteral("一")));
    EXPECT_EQ(strokes->find(QStringLiteral("一"))->strokes.size(), 1);
    const auto you = strokes->find(QStringLiteral("右"));
    ASSERT_TRUE(you);
    ASSERT_EQ(you->strokes.size(), 5);
    const QList<QPoint>& pie = you->strokes[0].median;
    EXPECT_LT(pie.back().x(), pie.front().x());
    EXPECT_LT(pie.back().y(), pie.front().y());
}

TEST(StrokeJson, OutlinesAndMediansOfTheStrokeSource) {
    const auto outline = ParseStrokePath("M 254 596 Q 244 603 202 608 L 306.6 381,C 1 2 3 4 5 6 Z");
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->commands, QByteArray("MQLCZ"));
    EXPECT_EQ(outline->points,
              (QList<QPoint>{{254, 596}, {244, 603}, {202, 608}, {307, 381}, {1, 2}, {3, 4}, {5, 6}}));
    for (const char* bad : {"", "L 1 2 Z", "M 1", "M 1 2 A 3 4", "M 1 x", "M 1 2 QQ 3 4 5 6"})
        EXPECT_FALSE(ParseStrokePath(bad)) << bad;

    QString error;
    const auto two = ParseStrokeJson(
        "十", R"({"strokes":["M 1 2 Z","M 3 4 L 5 6 Z"],"medians":[[[1,2],[9,2]],[[3,4],[3,-9]]]})", &error);
    ASSERT_TRUE(two) << error.toStdString();
    ASSERT_EQ(two->strokes.size(), 2);
    EXPECT_EQ(two->strokes[1].median, (QList<QPoint>{{3, 4}, {3, -9}}));
    for (const char* bad :
         {R"({"strokes":["M 1 2 Z"],"medians":[]})", R"({"strokes":["M 1 2 Z"],"medians":[[]]})",
          R"({"strokes":["M 1 2 Z"],"medians":[[[1]]]})", "{", R"({"strokes":[],"medians":[]})"}) {
        EXPECT_FALSE(ParseStrokeJson("十", bad, &error)) << bad;
        EXPECT_TRUE(error.startsWith("十")) << bad;
    }
}

} // namespace
