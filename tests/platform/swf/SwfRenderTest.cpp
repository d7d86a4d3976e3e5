#include "SwfTestSupport.h"

#include <gtest/gtest.h>

namespace zaruvi::swf {
namespace {

using namespace test;
using swfwrite::Color;
using swfwrite::MovieWriter;
using swfwrite::ShapeWriter;

constexpr Color kRed{255, 0, 0};
constexpr Color kBlue{0, 0, 255};

QImage renderMovie(const QByteArray& bytes, int w = 100, int h = 100) {
    const auto movie = parseOrNull(bytes);
    EXPECT_TRUE(movie);
    if (!movie)
        return {};
    Player player(movie);
    return renderFrame(player, w, h);
}

TEST(SwfRender, FillSideFollowsDirection) {
    // Clockwise with the fill on the right (FillStyle1) and counter-clockwise with it on the left
    // (FillStyle0) are the same square.
    for (const bool clockwise : {true, false}) {
        ShapeWriter s;
        const int f = s.addSolidFill(kRed);
        square(s, 20, 20, 80, 80, clockwise, clockwise ? -1 : f, clockwise ? f : -1);
        const QImage img = renderMovie(oneShapeMovie(s));
        EXPECT_TRUE(near(img.pixel(50, 50), 255, 0, 0)) << clockwise;
        EXPECT_TRUE(near(img.pixel(10, 50), 255, 255, 255)) << clockwise;
    }
}

TEST(SwfRender, HoleStaysEmptyForBothFillRules) {
    for (const bool winding : {false, true}) {
        ShapeWriter s(4);
        const int f = s.addSolidFill(kRed);
        square(s, 10, 10, 90, 90, true, -1, f);
        square(s, 35, 35, 65, 65, true, f, 0); // the hole: its inside is on the left
        const QImage img = renderMovie(oneShapeMovie(s, 83, winding));
        EXPECT_TRUE(near(img.pixel(50, 50), 255, 255, 255)) << winding;
        EXPECT_TRUE(near(img.pixel(20, 50), 255, 0, 0)) << winding;
    }
}

TEST(SwfRender, SharedEdgeAndScrambledEdgesAreLinked) {
    ShapeWriter s;
    const int a = s.addSolidFill(kRed), b = s.addSolidFill(kBlue);
    // Left rectangle A, right rectangle B, the middle edge carries both; each edge after its own MoveTo.
    const auto edge = [&](int x0, int y0, int x1, int y1, int f0, int f1) {
        s.moveTo(x0 * 20, y0 * 20);
        s.setStyles(f0, f1);
        s.lineTo(x1 * 20, y1 * 20);
    };
    edge(50, 10, 50, 90, b, a); // downwards: A (left on screen) is on the right of the direction
    edge(10, 90, 10, 10, 0, a);
    edge(50, 90, 10, 90, 0, a);
    edge(10, 10, 50, 10, 0, a);
    edge(90, 10, 90, 90, 0, b);
    edge(50, 10, 90, 10, b, 0); // reversed direction with the fill on the left
    edge(90, 90, 50, 90, 0, b);
    const QImage img = renderMovie(oneShapeMovie(s));
    EXPECT_TRUE(near(img.pixel(30, 50), 255, 0, 0));
    EXPECT_TRUE(near(img.pixel(70, 50), 0, 0, 255));
    EXPECT_FALSE(near(img.pixel(50, 50), 255, 255, 255, 40));
}

TEST(SwfRender, LinesAndGradients) {
    ShapeWriter s;
    swfwrite::Matrix gm;
    gm.scaleX = gm.scaleY = 2000.0 / 32768; // gradient square mapped onto 100 px
    gm.translateX = gm.translateY = 1000;
    const int g = s.addGradientFill(0x10, gm, {{0, kRed}, {255, kBlue}});
    square(s, 0, 0, 100, 50, true, -1, g);
    const int line = s.addLineStyle(100, Color{0, 160, 0});
    s.moveTo(0, 1600);
    s.setStyles(0, 0, line);
    s.lineTo(2000, 1600);
    const QImage img = renderMovie(oneShapeMovie(s));
    EXPECT_GT(qRed(img.pixel(5, 25)), 200);
    EXPECT_GT(qBlue(img.pixel(95, 25)), 200);
    EXPECT_TRUE(near(img.pixel(50, 80), 0, 160, 0));
    EXPECT_TRUE(near(img.pixel(50, 85), 255, 255, 255));
}

TEST(SwfRender, ColorTransformAndMatrix) {
    ShapeWriter s;
    square(s, 0, 0, 10, 10, true, -1, s.addSolidFill(kRed));
    MovieWriter m(6, 2000, 2000, 12);
    m.tag(32, s.defineBody(1));
    swfwrite::Matrix scale;
    scale.scaleX = scale.scaleY = 2;
    scale.translateX = 1000;
    swfwrite::ColorTransform green;
    green.hasMult = green.hasAdd = true;
    green.mult[0] = green.mult[1] = green.mult[2] = 0;
    green.add[1] = 255;
    m.placeObject2(1, 1, &scale, &green);
    m.showFrame();
    const QImage img = renderMovie(m.finish(true));
    EXPECT_TRUE(near(img.pixel(65, 15), 0, 255, 0));
    EXPECT_TRUE(near(img.pixel(5, 5), 255, 255, 255));
    EXPECT_TRUE(near(img.pixel(75, 15), 255, 255, 255));
}

TEST(SwfRender, MaskClipsOnlyItsDepthRange) {
    ShapeWriter big, small, bar;
    square(big, 0, 0, 100, 50, true, -1, big.addSolidFill(kRed));
    square(small, 40, 10, 60, 30, true, -1, small.addSolidFill(kBlue));
    square(bar, 0, 60, 100, 90, true, -1, bar.addSolidFill(kBlue));
    MovieWriter m(6, 2000, 2000, 12);
    m.tag(32, small.defineBody(1));
    m.tag(32, big.defineBody(2));
    m.tag(32, bar.defineBody(3));
    m.placeObject2(1, 1, nullptr, nullptr, -1, 2); // mask over depth 2
    m.placeObject2(2, 2);
    m.placeObject2(3, 3); // above the range: unmasked
    m.showFrame();
    const QImage img = renderMovie(m.finish(false));
    EXPECT_TRUE(near(img.pixel(50, 20), 255, 0, 0));     // red inside the mask (the mask is not drawn)
    EXPECT_TRUE(near(img.pixel(10, 20), 255, 255, 255)); // red clipped away outside
    EXPECT_TRUE(near(img.pixel(10, 75), 0, 0, 255));     // unmasked object
}

QByteArray morphMovie() {
    // A 20 px square moving from x 0 to x 80 px.
    ShapeWriter start, end;
    start.addSolidFill(kRed);
    square(start, 0, 40, 20, 60, true, -1, 1);
    square(end, 80, 40, 100, 60, true, -1, -1);
    swfwrite::BitWriter w;
    w.u16(1);
    w.rect(0, 2000, 800, 1200);
    w.rect(0, 2000, 800, 1200);
    const QByteArray startEdges = start.shapeRecords();
    const QByteArray endEdges = end.shapeRecords(false);
    w.u32(std::uint32_t(2 + startEdges.size()));
    w.u8(1);
    w.u8(0);
    w.rgba(kRed);
    w.rgba(kBlue);
    w.u8(0);
    w.bytes(startEdges);
    w.bytes(endEdges);
    MovieWriter m(6, 2000, 2000, 12);
    m.tag(46, w.data());
    m.placeObject2(1, 1, nullptr, nullptr, 0);
    m.showFrame();
    m.placeObject2(1, -1, nullptr, nullptr, 32768, -1, true);
    m.showFrame();
    m.placeObject2(1, -1, nullptr, nullptr, 65535, -1, true);
    m.showFrame();
    return m.finish(false);
}

TEST(SwfRender, MorphFollowsRatio) {
    Player player(parseOrNull(morphMovie()));
    const struct {
        int x;
        int r, b;
    } frames[] = {{10, 255, 0}, {50, 128, 127}, {90, 0, 255}};
    for (int f = 0; f < 3; ++f) {
        player.gotoFrame(f);
        const QImage img = renderFrame(player, 100, 100);
        EXPECT_TRUE(near(img.pixel(frames[f].x, 50), frames[f].r, 0, frames[f].b, 20)) << f;
        EXPECT_TRUE(near(img.pixel(frames[(f + 1) % 3].x, 50), 255, 255, 255)) << f;
    }
}

TEST(SwfRender, SpriteAnimatesInsideOneFrameRoot) {
    ShapeWriter red, blue;
    square(red, 0, 0, 100, 100, true, -1, red.addSolidFill(kRed));
    square(blue, 0, 0, 100, 100, true, -1, blue.addSolidFill(kBlue));
    MovieWriter m(6, 2000, 2000, 12);
    m.tag(32, red.defineBody(1));
    m.tag(32, blue.defineBody(2));
    MovieWriter inner(6, 0, 0, 0);
    inner.placeObject2(1, 1);
    inner.showFrame();
    inner.placeObject2(1, 2, nullptr, nullptr, -1, -1, true);
    inner.showFrame();
    m.tag(39, inner.spriteBody(3));
    m.placeObject2(1, 3);
    m.showFrame();
    Player player(parseOrNull(m.finish(false)));
    EXPECT_TRUE(player.isAnimating());
    EXPECT_TRUE(near(renderFrame(player, 20, 20).pixel(10, 10), 255, 0, 0));
    player.tick();
    EXPECT_TRUE(near(renderFrame(player, 20, 20).pixel(10, 10), 0, 0, 255));
    player.tick();
    EXPECT_TRUE(near(renderFrame(player, 20, 20).pixel(10, 10), 255, 0, 0));
}

TEST(SwfRender, TimelineActionsAndLabels) {
    ShapeWriter s;
    square(s, 0, 0, 100, 100, true, -1, s.addSolidFill(kRed));
    MovieWriter m(6, 2000, 2000, 12);
    m.tag(32, s.defineBody(1));
    m.placeObject2(1, 1);
    m.showFrame(); // frame 0
    m.frameLabel("Middle");
    m.removeObject2(1);
    m.showFrame(); // frame 1: empty
    m.placeObject2(1, 1);
    m.placeObject2(1, 1); // occupied depth: ignored
    m.doAction(QByteArray(1, '\x07'));
    m.showFrame(); // frame 2: stop
    m.showFrame(); // frame 3
    Player player(parseOrNull(m.finish(false)));
    EXPECT_EQ(player.frameCount(), 4);
    player.tick();
    EXPECT_TRUE(near(renderFrame(player, 10, 10).pixel(5, 5), 255, 255, 255));
    player.tick();
    EXPECT_EQ(player.currentFrame(), 2);
    EXPECT_FALSE(player.isPlaying());
    player.tick();
    EXPECT_EQ(player.currentFrame(), 2);
    EXPECT_TRUE(player.gotoLabel(QStringLiteral("middle")));
    EXPECT_EQ(player.currentFrame(), 1);
    EXPECT_FALSE(player.gotoLabel(QStringLiteral("nowhere")));
    player.play();
    player.tick(); // frame 2 stops again
    EXPECT_EQ(player.currentFrame(), 2);
    EXPECT_FALSE(player.isPlaying());
    player.gotoFrame(3);
    player.play();
    player.tick(); // loops back to frame 0
    EXPECT_EQ(player.currentFrame(), 0);
    EXPECT_TRUE(near(renderFrame(player, 10, 10).pixel(5, 5), 255, 0, 0));
}

TEST(SwfRender, ShowAllLetterboxesInBackground) {
    ShapeWriter s;
    square(s, 0, 0, 100, 50, true, -1, s.addSolidFill(kRed));
    MovieWriter m(6, 2000, 1000, 12);
    m.backgroundColor({0, 255, 0});
    m.tag(32, s.defineBody(1));
    m.placeObject2(1, 1);
    m.showFrame();
    const QImage img = renderMovie(m.finish(false), 200, 200);
    EXPECT_TRUE(near(img.pixel(100, 20), 0, 255, 0));  // letterbox row
    EXPECT_TRUE(near(img.pixel(100, 100), 255, 0, 0)); // stage scaled x2, centred (rows 50..150)
    EXPECT_TRUE(near(img.pixel(100, 180), 0, 255, 0));
}

} // namespace
} // namespace zaruvi::swf
