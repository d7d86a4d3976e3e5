#include "SwfTestSupport.h"

#include "swf/Reader.h"

#include <gtest/gtest.h>

#include <zlib.h>

namespace zaruvi::swf {
namespace {

using namespace test;

QByteArray golden() {
    return QByteArray::fromHex("465753064500000060003e80003e80000c01004302ffffff9f00010060643840643840"
                               "0100ff0000001015"
                               "2c8647a1903a5903a2703a670000"
                               "86060601000100004000"
                               "0000");
}

QByteArray toCws(const QByteArray& fws) {
    uLongf size = compressBound(uLong(fws.size()));
    QByteArray z(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef*>(z.data()), &size, reinterpret_cast<const Bytef*>(fws.constData()) + 8,
              uLong(fws.size() - 8), 9);
    z.resize(qsizetype(size));
    QByteArray out = fws.left(8);
    out[0] = 'C';
    return out + z;
}

TEST(SwfReader, BitFieldsOfEveryWidth) {
    struct Case {
        int bits;
        std::int32_t value;
    };
    const Case cases[] = {{0, 0},       {1, -1},     {2, 1},           {2, -2},
                          {17, -65536}, {17, 65535}, {31, -(1 << 30)}, {32, -5}};
    swfwrite::BitWriter w;
    for (const Case& c : cases)
        w.sb(c.value, c.bits);
    w.ub(0xFFFFFFFFu, 32);
    const QByteArray bytes = w.data();
    Reader r(reinterpret_cast<const uchar*>(bytes.constData()),
             reinterpret_cast<const uchar*>(bytes.constData()) + bytes.size());
    for (const Case& c : cases)
        EXPECT_EQ(r.sb(c.bits), c.value) << c.bits;
    EXPECT_EQ(r.ub(32), 0xFFFFFFFFu);
    EXPECT_FALSE(r.failed());
    EXPECT_EQ(r.ub(8), 0u);
    EXPECT_TRUE(r.failed());
}

TEST(SwfParser, GoldenFileByteForByte) {
    const QByteArray file = golden();
    ASSERT_EQ(file.size(), 69);
    const ParseResult res = parseMovie(file);
    ASSERT_TRUE(res.movie) << res.error.toStdString();
    const Movie& m = *res.movie;
    EXPECT_EQ(m.version, 6);
    EXPECT_EQ(m.stage, QRect(0, 0, 2000, 2000));
    EXPECT_DOUBLE_EQ(m.frameRate, 12.0);
    EXPECT_EQ(m.root.frames(), 1);
    ASSERT_EQ(m.dictionary.count(1), 1u);
    const auto* shape = static_cast<const Shape*>(m.dictionary.at(1).get());
    ASSERT_EQ(shape->styles->fills.size(), 1u);
    EXPECT_EQ(shape->styles->fills[0].color, (Rgba{255, 0, 0, 255}));
    ASSERT_EQ(shape->records.size(), 5u);
    EXPECT_EQ(shape->records[0].x, 200);
    EXPECT_EQ(shape->records[1].x, 1600);
    EXPECT_EQ(shape->records[2].y, 1600);
    EXPECT_EQ(shape->records[3].x, -1600);
    EXPECT_EQ(shape->records[4].y, -1600);

    Player player(res.movie);
    const QImage img = renderFrame(player, 100, 100);
    EXPECT_TRUE(near(img.pixel(50, 50), 255, 0, 0));
    EXPECT_TRUE(near(img.pixel(5, 5), 255, 255, 255));
    EXPECT_TRUE(near(img.pixel(95, 50), 255, 255, 255));
}

TEST(SwfParser, CompressedMovieEqualsUncompressed) {
    const ParseResult res = parseMovie(toCws(golden()));
    ASSERT_TRUE(res.movie) << res.error.toStdString();
    Player player(res.movie);
    EXPECT_TRUE(near(renderFrame(player, 100, 100).pixel(50, 50), 255, 0, 0));
}

TEST(SwfParser, RefusesWhatIsNotAMovie) {
    QByteArray zws = golden();
    zws[0] = 'Z';
    QByteArray version0 = golden();
    version0[3] = 0;
    const struct {
        QByteArray bytes;
        const char* error;
    } cases[] = {
        {zws, "LZMA"},
        {QByteArray("GIF89a..........."), "not a Flash movie"},
        {QByteArray("FWS"), "too short"},
        {version0, "version"},
        {golden().left(10), "header"},
    };
    for (const auto& c : cases) {
        const ParseResult res = parseMovie(c.bytes);
        EXPECT_FALSE(res.movie);
        EXPECT_TRUE(res.error.contains(QLatin1String(c.error))) << res.error.toStdString();
    }
}

TEST(SwfParser, DamagedFilesStillLoad) {
    const QByteArray cws = toCws(golden());
    QByteArray longTag = golden().left(60);
    longTag += QByteArray::fromHex("ff0fffffffff"); // unknown tag 63 claiming 4 GiB
    QByteArray unknownTags = golden();
    unknownTags.insert(24, QByteArray::fromHex("c3ee010203")); // unknown tag 955, 3 bytes
    const QByteArray cases[] = {
        cws.left(cws.size() - 6), // truncated zlib stream
        cws + "garbage after the stream",
        golden().left(golden().size() - 2), // no End
        longTag,
        unknownTags,
    };
    for (const QByteArray& c : cases) {
        const ParseResult res = parseMovie(c);
        ASSERT_TRUE(res.movie) << res.error.toStdString();
        Player player(res.movie);
        renderFrame(player, 20, 20);
    }
    const ParseResult skipped = parseMovie(unknownTags);
    EXPECT_EQ(skipped.movie->dictionary.size(), 1u);
}

} // namespace
} // namespace zaruvi::swf
