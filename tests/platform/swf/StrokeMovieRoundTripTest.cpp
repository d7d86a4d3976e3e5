#include "SwfTestSupport.h"

#include "StrokeMovie.h"

#include <QFile>

#include <gtest/gtest.h>

namespace zaruvi::swf {
namespace {

using namespace test;

swfwrite::StrokeData fixture() {
    QFile f(sourcePath("tests/fixtures/swf/gong.json"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QString error;
    const auto data = swfwrite::parseStrokeJson(f.readAll(), &error);
    EXPECT_TRUE(data) << error.toStdString();
    return data.value_or(swfwrite::StrokeData{});
}

// A glyph point (1024-unit box, y up) on the 160 px stage.
QPoint onStage(QPointF glyph) {
    return QPoint(qRound(8 + glyph.x() * 144 / 1024), qRound(8 + (900 - glyph.y()) * 144 / 1024));
}

enum class Ink { Grey, Red, Dark };

void expectStroke(const QImage& img, const std::vector<QPointF>& median, Ink ink, const char* what) {
    // Points on the centre line, away from the ends and from the crossings of this character.
    for (double t : {0.2, 0.35, 0.8}) {
        const QPointF p = median.front() + (median.back() - median.front()) * t;
        const QRgb c = img.pixel(onStage(p));
        if (ink == Ink::Grey)
            EXPECT_TRUE(near(c, 0xDD, 0xDD, 0xDD)) << what << " t=" << t;
        else if (ink == Ink::Red)
            EXPECT_TRUE(near(c, 0xD0, 0x20, 0x20)) << what << " t=" << t;
        else
            EXPECT_TRUE(near(c, 0x22, 0x22, 0x22)) << what << " t=" << t;
    }
}

TEST(StrokeMovieRoundTrip, FramesLabelsAndPixelsOnCentreLines) {
    const swfwrite::StrokeData data = fixture();
    ASSERT_EQ(data.strokes.size(), 3);
    QString error;
    const auto made = swfwrite::makeStrokeMovie(data, {}, &error);
    ASSERT_TRUE(made) << error.toStdString();
    int expected = 1 + 48;
    for (int f : made->strokeFrames)
        expected += f + 7;
    EXPECT_EQ(made->frames, expected);

    const auto movie = parseOrNull(made->bytes);
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->root.frames(), expected);
    EXPECT_EQ(movie->stage, QRect(0, 0, 3200, 3200));
    EXPECT_DOUBLE_EQ(movie->frameRate, 24.0);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(movie->root.labels.value("s" + QByteArray::number(k + 1), -1), made->strokeFirstFrame[k]);

    Player player(movie);
    QImage img = renderFrame(player, 160, 160);
    for (int k = 0; k < 3; ++k)
        expectStroke(img, data.medians[k], Ink::Grey, "first frame");
    EXPECT_TRUE(near(img.pixel(80, 4), 0xF0, 0xB0, 0xB0, 30)); // grid border line at 4 px

    player.gotoFrame(made->strokeFirstFrame[1] + made->strokeFrames[1] - 1);
    img = renderFrame(player, 160, 160);
    expectStroke(img, data.medians[0], Ink::Dark, "stroke 1 finished");
    expectStroke(img, data.medians[1], Ink::Red, "stroke 2 written");
    expectStroke(img, data.medians[2], Ink::Grey, "stroke 3 waiting");

    player.gotoFrame(expected - 1);
    img = renderFrame(player, 160, 160);
    for (int k = 0; k < 3; ++k)
        expectStroke(img, data.medians[k], Ink::Dark, "last frame");
}

TEST(StrokeMovieRoundTrip, CompressedAndUncompressedAgreeAndOutputIsDeterministic) {
    const swfwrite::StrokeData data = fixture();
    QString error;
    swfwrite::StrokeMovieOptions fws;
    fws.compress = false;
    const auto a = swfwrite::makeStrokeMovie(data, {}, &error);
    const auto b = swfwrite::makeStrokeMovie(data, {}, &error);
    const auto c = swfwrite::makeStrokeMovie(data, fws, &error);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->bytes, b->bytes);
    EXPECT_TRUE(a->bytes.startsWith("CWS\x06"));
    EXPECT_TRUE(c->bytes.startsWith("FWS\x06"));
    Player pa(parseOrNull(a->bytes)), pc(parseOrNull(c->bytes));
    EXPECT_EQ(pa.frameCount(), pc.frameCount());
    pa.gotoFrame(20);
    pc.gotoFrame(20);
    EXPECT_EQ(renderFrame(pa, 80, 80), renderFrame(pc, 80, 80));
}

TEST(StrokeMovieRoundTrip, OutlinesTakeTheFillSideOfTheirOrientation) {
    // Stroke 1 runs clockwise in glyph space (negative shoelace sum), stroke 2 counter-clockwise.
    const auto made = swfwrite::makeStrokeMovie(fixture(), {}, nullptr);
    ASSERT_TRUE(made);
    const auto movie = parseOrNull(made->bytes);
    const struct {
        std::uint16_t id;
        bool fill1;
    } cases[] = {{2, false}, {3, true}, {4, false}};
    for (const auto& c : cases) {
        const auto* shape = static_cast<const Shape*>(movie->dictionary.at(c.id).get());
        ASSERT_FALSE(shape->records.empty());
        const ShapeRecord& first = shape->records.front();
        EXPECT_EQ(first.hasFill1, c.fill1) << c.id;
        EXPECT_EQ(first.hasFill0, !c.fill1) << c.id;
    }
}

TEST(StrokeMovieRoundTrip, RefusesUnusableCharacterFiles) {
    const QByteArray cases[] = {"", "[]", R"({"strokes":["M 0 0 L 1 1 Z"],"medians":[]})",
                                R"({"strokes":["M 0 0 l 1 1 Z"],"medians":[[[0,0],[1,1]]]})"};
    for (const QByteArray& json : cases) {
        QString error;
        const auto data = swfwrite::parseStrokeJson(json, &error);
        const auto movie = data ? swfwrite::makeStrokeMovie(*data, {}, &error) : std::nullopt;
        EXPECT_FALSE(movie) << json.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

} // namespace
} // namespace zaruvi::swf
