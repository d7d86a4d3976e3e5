#include "course_data/TextFiles.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace zaruvi;
using zaruvi::test::RunInChild;
using zaruvi::test::TempFolder;

namespace {
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}
} // namespace

TEST(ReadTextFile, DecodesUtf16LeAfterTheMark) {
    TempFolder dir;
    struct Case {
        QByteArray content;
        QString expected;
    } cases[] = {
        {bytes({0xFF, 0xFE}), QString()},                          // only the mark
        {bytes({0xFF, 0xFE, 0x41, 0x00, 0x42}), u"A"_qs},          // odd last byte dropped
        {bytes({0xFF, 0xFE, 0x7D, 0x59, 0x0D, 0x00}), u"好\r"_qs}, // code units as they are
        {bytes({0xEF, 0xBB, 0xBF, 0x41}), QString()},              // UTF-8 with mark: not this reader's
        {bytes({0x41, 0x00}), QString()},                          // no mark
        {bytes({0xFF}), QString()},                                // shorter than the mark
        {QByteArray(), QString()},
    };
    for (const Case& c : cases) {
        const QString path = dir.write(u"t.txt"_qs, c.content);
        EXPECT_EQ(ReadTextFile(path, true), c.expected) << c.content.toHex().constData();
    }
}

TEST(ReadTextFile, WithoutTheFlagKeepsTheMarkAsText) {
    TempFolder dir;
    const QString path = dir.write(u"t.txt"_qs, bytes({0xFF, 0xFE, 0x41, 0x00, 0x42}));
    EXPECT_EQ(ReadTextFile(path, false), QString(QChar(0xFEFF)) + u"A"_qs);
}

TEST(ReadTextFile, MissingOrUnreadableFileGivesEmptyText) {
    const QByteArray text = bytes({0xFF, 0xFE, 0x41, 0x00});
    const struct {
        const char* name;
        std::function<QString(const TempFolder&)> prepare;
        bool unprivileged;
    } cases[] = {
        {"missing", [](const TempFolder& dir) { return dir.path() + u"none.txt"_qs; }, false},
        {"a folder", [&](const TempFolder& dir) { return dir.write(u"folder/inside"_qs, text).chopped(7); },
         false},
        {"under a regular file",
         [&](const TempFolder& dir) { return dir.write(u"plain"_qs, text) + u"/t.txt"_qs; }, false},
        {"no right to read it",
         [&](const TempFolder& dir) {
             QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner | QFileDevice::ExeOther);
             const QString path = dir.write(u"locked.txt"_qs, text);
             QFile::setPermissions(path, QFileDevice::WriteOwner);
             return path;
         },
         true},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        const QString path = c.prepare(dir);
        EXPECT_TRUE(RunInChild({-1, c.unprivileged}, [&] { return ReadTextFile(path).isEmpty(); })) << c.name;
        QFile::setPermissions(dir.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

TEST(Unscramble, IsItsOwnInverseAndStaysInTheBlock) {
    const QString text = u"好 hǎo\r\n一yī"_qs;
    const QString scrambled = Unscramble(text);
    EXPECT_EQ(scrambled.size(), text.size());
    EXPECT_NE(scrambled, text);
    EXPECT_EQ(Unscramble(scrambled), text);
    const char16_t hao = Unscramble(u"好"_qs).at(0).unicode();
    EXPECT_GE(hao, 0x5900);
    EXPECT_LE(hao, 0x597F);
    EXPECT_EQ(Unscramble(QString()), QString());
    static_assert(kScrambleMask < 0x80);
}

TEST(WriteTextFile, RoundTripsThroughTheReaders) {
    TempFolder dir;
    const QString path = dir.path() + u"s.txt"_qs;
    ASSERT_TRUE(WriteTextFile(path, u"一yī 乙yǐ"_qs, true));
    EXPECT_EQ(dir.read(u"s.txt"_qs).left(2), bytes({0xFF, 0xFE}));
    EXPECT_EQ(Unscramble(ReadTextFile(path)), u"一yī 乙yǐ"_qs);
    ASSERT_TRUE(WriteTextFile(path, u"plain"_qs, false));
    EXPECT_EQ(ReadTextFile(path), u"plain"_qs);
}

TEST(LineList, DecodesByMarkAndSplitsEveryKindOfBreak) {
    struct Case {
        const char* name;
        QByteArray content;
        QStringList expected;
    } cases[] = {
        {"crlf with empty line", "a\r\n\r\nb\r\n", {u"a"_qs, QString(), u"b"_qs}},
        {"lone cr and lf", "a\rb\nc", {u"a"_qs, u"b"_qs, u"c"_qs}},
        {"final break adds nothing", "a\n", {u"a"_qs}},
        {"empty file", "", {}},
        {"only a break", "\r\n", {QString()}},
        {"nul ends the text", QByteArray("a\nb\0c\nd", 7), {u"a"_qs, u"b"_qs}},
        {"utf-8 mark", bytes({0xEF, 0xBB, 0xBF, 0xE5, 0xA5, 0xBD, 0x0D, 0x0A}), {u"好"_qs}},
        {"utf-16 le mark", bytes({0xFF, 0xFE, 0x7D, 0x59, 0x0A, 0x00, 0x41, 0x00}), {u"好"_qs, u"A"_qs}},
        {"utf-16 be mark", bytes({0xFE, 0xFF, 0x59, 0x7D, 0x00, 0x0D, 0x00, 0x41}), {u"好"_qs, u"A"_qs}},
        {"utf-16 odd byte", bytes({0xFF, 0xFE, 0x41, 0x00, 0x42}), {u"A"_qs}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeLineList(c.content), c.expected) << c.name;
}

// A text the learner brings without a mark: UTF-8 when it is valid UTF-8, else GB18030.
TEST(LineList, LearnerTextIsUtf8OrElseGb18030) {
    const struct {
        const char* name;
        QByteArray content;
        QStringList expected;
    } cases[] = {
        {"gbk", bytes({0xC4, 0xE3, 0xBA, 0xC3, 0x0D, 0x0A, 0xD6, 0xD0}), {u"你好"_qs, u"中"_qs}},
        {"utf-8", "\xE4\xBD\xA0\xE5\xA5\xBD\r\nabc", {u"你好"_qs, u"abc"_qs}},
        {"gb18030 four bytes", bytes({0x98, 0x35, 0xEE, 0x37}), {u"𪚥"_qs}},
        {"ascii", "a\nb", {u"a"_qs, u"b"_qs}},
        {"utf-16 le mark", bytes({0xFF, 0xFE, 0x7D, 0x59}), {u"好"_qs}},
        {"utf-8 mark", bytes({0xEF, 0xBB, 0xBF, 0xE5, 0xA5, 0xBD}), {u"好"_qs}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeLearnerLineList(c.content), c.expected) << c.name;
    // Course data keep their own rule: no mark means UTF-8.
    EXPECT_NE(DecodeLineList(bytes({0xC4, 0xE3, 0xBA, 0xC3})), QStringList{u"你好"_qs});
}

TEST(LineList, ReadReportsAFileThatCannotBeOpened) {
    TempFolder dir;
    QString error;
    EXPECT_FALSE(ReadLineList(dir.path() + u"missing.txt"_qs, &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

TEST(LineList, WritesCrLfAfterEveryLineAndReadsBack) {
    TempFolder dir;
    const QString path = dir.path() + u"out.txt"_qs;
    const QStringList lines{u"nǐ hǎo"_qs, QString(), u"你好"_qs};
    ASSERT_TRUE(WriteLineList(path, lines));
    EXPECT_TRUE(dir.read(u"out.txt"_qs).endsWith("\r\n"));
    EXPECT_EQ(dir.read(u"out.txt"_qs).count("\r\n"), 3);
    EXPECT_EQ(ReadLineList(path).value(), lines);
}
