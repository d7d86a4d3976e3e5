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

TEST(SwfParser, GradientModesAndLineStyle2FlagsOfADefineShape4) {
    // Written out by hand: id 1, empty bounds and edge bounds, no flags; one linear gradient (identity
    // matrix; flags 0x92 = repeat, linear RGB, two records, given as 255 then 0); one LINESTYLE2 of
    // 20 twips with flags 0x05 (round caps and joins, NoHScale, PixelHinting) and 0x04 (NoClose), black;
    // bit counts 1/1; the end record.
    const QByteArray body = QByteArray::fromHex("0100 00 00 00 "
                                                "01 10 00 92 ff ff0000ff 00 0000ffff "
                                                "01 1400 05 04 000000ff 11 00");
    // FWS version 8 (length filled in below), an empty stage, 12 fps, one frame; the tag with a long header.
    QByteArray file = QByteArray::fromHex("465753 08 00000000 00 000c 0100");
    file += char((83 << 6 | 0x3F) & 0xFF);
    file += char((83 << 6 | 0x3F) >> 8);
    const std::uint32_t length = std::uint32_t(body.size());
    file += QByteArray(reinterpret_cast<const char*>(&length), 4) + body + QByteArray::fromHex("0000");
    const std::uint32_t total = std::uint32_t(file.size());
    file.replace(4, 4, QByteArray(reinterpret_cast<const char*>(&total), 4));
    const ParseResult res = parseMovie(file);
    ASSERT_TRUE(res.movie) << res.error.toStdString();
    ASSERT_EQ(res.movie->dictionary.count(1), 1u);
    const auto* shape = static_cast<const Shape*>(res.movie->dictionary.at(1).get());
    ASSERT_EQ(shape->styles->fills.size(), 1u);
    const FillStyle& f = shape->styles->fills[0];
    EXPECT_EQ(f.type, FillStyle::Type::Linear);
    EXPECT_EQ(f.spread, 2);
    EXPECT_TRUE(f.linearRgb);
    ASSERT_EQ(f.stops.size(), 2u);
    EXPECT_EQ(f.stops[0].ratio, 255); // file order kept
    EXPECT_EQ(f.stops[0].color, (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(f.stops[1].ratio, 0);
    ASSERT_EQ(shape->styles->lines.size(), 1u);
    const LineStyle& l = shape->styles->lines[0];
    EXPECT_EQ(l.width, 20);
    EXPECT_TRUE(l.noHScale);
    EXPECT_FALSE(l.noVScale);
    EXPECT_TRUE(l.pixelHinting);
    EXPECT_TRUE(l.noClose);
    EXPECT_EQ(l.color, (Rgba{0, 0, 0, 255}));
}

} // namespace
} // namespace zaruvi::swf
