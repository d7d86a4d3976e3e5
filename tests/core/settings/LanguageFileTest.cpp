#include "settings/LanguageFile.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::TempFolder;

TEST(LanguageFile, FindsCaptionsAsTheFormatSays) {
    struct Case {
        const char* what;
        QString text;
        QString component;
        std::optional<QString> caption;
    } cases[] = {
        {"leading space kept", u"lbl_hint.Caption = Hello\r\n"_qs, u"lbl_hint"_qs, u" Hello"_qs},
        {"trailing spaces kept", u"a.Caption =x  \r\n"_qs, u"a"_qs, u"x  "_qs},
        {"no break after the entry", u"Image1.Caption =x"_qs, u"Image1"_qs, QString()},
        {"empty caption", u"a.Caption =\r\nb.Caption =y\r\n"_qs, u"a"_qs, QString()},
        {"an earlier longer name answers", u"TntLabel1.Caption =A\r\nLabel1.Caption =B\r\n"_qs, u"Label1"_qs,
         u"A"_qs},
        {"its own entry first", u"Label1.Caption =B\r\nTntLabel1.Caption =A\r\n"_qs, u"TntLabel1"_qs,
         u"A"_qs},
        {"first of two entries", u"a.Caption =1\r\na.Caption =2\r\n"_qs, u"a"_qs, u"1"_qs},
        {"key inside a line", u"; see x.Caption =inline\r\n"_qs, u"x"_qs, u"inline"_qs},
        {"key in a section", u"[TForm1]\r\nlbl_cj.Caption =初级\r\n"_qs, u"lbl_cj"_qs, u"初级"_qs},
        {"LF breaks", u"a.Caption =1\nb.Caption =2\n"_qs, u"a"_qs, u"1"_qs},
        {"CR breaks", u"a.Caption =1\rb.Caption =2\r"_qs, u"b"_qs, u"2"_qs},
        {"LF CR is two breaks", u"a.Caption =1\n\rb.Caption =2\r\n"_qs, u"a"_qs, u"1"_qs},
        {"name is case-sensitive", u"LBL.Caption =x\r\n"_qs, u"lbl"_qs, std::nullopt},
        {"only Caption counts", u"a.Hint =x\r\na.caption =y\r\na.Caption=z\r\n"_qs, u"a"_qs, std::nullopt},
        {"absent", u"b.Caption =x\r\n"_qs, u"a"_qs, std::nullopt},
        {"empty file", QString(), u"a"_qs, std::nullopt},
        {"a NUL ends the text", QString(u"a.Caption =1\r\n\0b.Caption =2\r\n"_qs), u"b"_qs, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageFile(c.text).caption(c.component), c.caption) << c.what;
}

TEST(LanguageFile, FindsNamesOnlyAtTheStartOfALine) {
    struct Case {
        const char* what;
        QString text;
        QString kind;
        std::optional<QString> name;
    } cases[] = {
        {"own line", u"[Names]\r\nspeaker.Name =Play example\r\n"_qs, u"speaker"_qs, u"Play example"_qs},
        {"first line", u"speaker.Name =Play"_qs, u"speaker"_qs, u"Play"_qs},
        {"a longer kind does not answer", u"example_speaker.Name =A\r\nspeaker.Name =B\r\n"_qs, u"speaker"_qs,
         u"B"_qs},
        {"only a longer kind", u"example_speaker.Name =A\r\n"_qs, u"speaker"_qs, std::nullopt},
        {"inside a caption", u"a.Caption =speaker.Name =x\r\n"_qs, u"speaker"_qs, std::nullopt},
        {"a caption is no name", u"speaker.Caption =x\r\n"_qs, u"speaker"_qs, std::nullopt},
        {"empty name", u"speaker.Name =\r\n"_qs, u"speaker"_qs, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageFile(c.text).accessibleName(c.kind), c.name) << c.what;
}

TEST(LanguageFile, EveryBreakBecomesCrLf) {
    EXPECT_EQ(LanguageFile(u"a\nb\rc\r\nd"_qs).text(), u"a\r\nb\r\nc\r\nd"_qs);
    EXPECT_EQ(LanguageFile(u"\r\r\n\n"_qs).text(), u"\r\n\r\n\r\n"_qs);
}

TEST(LanguageFile, DecodesByByteOrderMarkElseTheLocaleCharset) {
    const QString text = u"lbl_cj.Caption =初級\r\nlbl_zj.Caption = 中級 \r\n"_qs;
    QByteArray le("\xFF\xFE");
    le += QStringEncoder(QStringConverter::Utf16LE).encode(text);
    QByteArray be("\xFE\xFF");
    be += QStringEncoder(QStringConverter::Utf16BE).encode(text);
    QByteArray system = QStringEncoder(QStringConverter::System).encode(text);
    const QByteArray variants[] = {"\xEF\xBB\xBF" + text.toUtf8(), le, be, system};
    for (const QByteArray& bytes : variants) {
        const LanguageFile file = LanguageFile::fromBytes(bytes);
        EXPECT_EQ(file.caption(u"lbl_cj"_qs), u"初級"_qs) << bytes.toHex().constData();
        EXPECT_EQ(file.caption(u"lbl_zj"_qs), u" 中級 "_qs);
    }
    // A mark alone, and an odd UTF-16 byte, read without harm.
    EXPECT_EQ(LanguageFile::fromBytes("\xFF\xFE").text(), QString());
    EXPECT_EQ(LanguageFile::fromBytes("\xFF\xFE"
                                      "a")
                  .caption(u"a"_qs),
              std::nullopt);
}

TEST(LanguageFile, LoadsByNameWithoutRegardToCase) {
    TempFolder dir;
    dir.write(u"language/English.ini"_qs, "\xEF\xBB\xBF"
                                          "lbl_cj.Caption =Beginner\r\n");
    dir.write(u"language/Simplified Chinese.ini"_qs, "lbl_cj.Caption =x\r\n");
    const AppFolder folder(dir.path());
    for (const QString& name : {u"English"_qs, u"english"_qs, u"ENGLISH"_qs}) {
        const LanguageFile::Loaded loaded = LanguageFile::load(folder, name);
        ASSERT_TRUE(loaded.file) << name.toStdString();
        EXPECT_EQ(loaded.file->caption(u"lbl_cj"_qs), u"Beginner"_qs);
        EXPECT_EQ(loaded.path, dir.path() + u"language/English.ini"_qs);
    }
    EXPECT_TRUE(LanguageFile::load(folder, u"simplified chinese"_qs).file);
}

TEST(LanguageFile, AFileThatCannotBeReadGivesThePathAndTheReason) {
    TempFolder dir;
    QDir().mkpath(dir.path() + u"language/Japanese.ini"_qs); // a folder where the file should be
    const AppFolder folder(dir.path());
    const LanguageFile::Loaded missing = LanguageFile::load(folder, u"Traditional Chinese"_qs);
    EXPECT_FALSE(missing.file);
    EXPECT_EQ(missing.path, dir.path() + u"language/Traditional Chinese.ini"_qs);
    EXPECT_EQ(missing.error, u"No such file or directory"_qs);
    const LanguageFile::Loaded folderInstead = LanguageFile::load(folder, u"Japanese"_qs);
    EXPECT_FALSE(folderInstead.file);
    EXPECT_FALSE(folderInstead.error.isEmpty());
}
