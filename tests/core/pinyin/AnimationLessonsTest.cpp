#include "pinyin/AnimationLessons.h"

#include <gtest/gtest.h>

using namespace zaruvi;

TEST(AnimationLessons, MovieNamesWriteUmlautAsV) {
    const struct {
        const char* sound;
        const char* path;
    } cases[] = {
        {"b", "data/pinyin/b.swf"},     {"zh", "data/pinyin/zh.swf"}, {"ü", "data/pinyin/v.swf"},
        {"üe", "data/pinyin/ve.swf"},   {"ün", "data/pinyin/vn.swf"}, {"üan", "data/pinyin/van.swf"},
        {"ang", "data/pinyin/ang.swf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnimationLessons::moviePath(AnimationLessons::movieName(QString::fromUtf8(c.sound))),
                  QString::fromUtf8(c.path))
            << c.sound;
    EXPECT_EQ(AnimationLessons::blankPage(), QStringLiteral("data/pinyin/k.txt"));
}

namespace {
QByteArray header(const char* signature, quint32 length, char version = 6) {
    QByteArray b(signature, 3);
    b.append(version);
    for (int i = 0; i < 4; ++i)
        b.append(char(length >> (8 * i) & 0xFF));
    return b;
}
} // namespace

TEST(AnimationLessons, OnlyWholeFlashMoviesAreKept) {
    const QByteArray body(40, 'x');
    const struct {
        const char* what;
        QByteArray bytes;
        bool kept;
    } cases[] = {
        {"uncompressed, length as announced", header("FWS", 48) + body, true},
        {"compressed", header("CWS", 4000) + body, true},
        {"uncompressed, cut short", header("FWS", 480) + body, false},
        {"uncompressed, longer than announced", header("FWS", 20) + body, false},
        {"version 0", header("FWS", 48, 0) + body, false},
        {"LZMA", header("ZWS", 48) + body, false},
        {"an error page", QByteArray("<html><body>Not found</body></html>"), false},
        {"empty", QByteArray(), false},
        {"only a signature", QByteArray("CWS"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnimationLessons::isCompleteMovie(c.bytes), c.kept) << c.what;
}
