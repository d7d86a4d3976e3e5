#include "SwfTestSupport.h"

#include <gtest/gtest.h>

namespace zaruvi::swf {
namespace {

using namespace test;
using swfwrite::Color;
using swfwrite::MovieWriter;
using swfwrite::ShapeWriter;

TEST(SwfRender, NewStylesLayerHairlineAndHalfAlpha) {
    ShapeWriter s;
    square(s, 0, 0, 100, 100, true, -1, s.addSolidFill(Color{255, 0, 0}));
    s.newStyles();
    const int blue = s.addSolidFill(Color{0, 0, 255, 128}); // drawn above the first layer
    const int hair = s.addLineStyle(0, Color{0, 0, 0});
    square(s, 40, 40, 60, 60, true, -1, blue);
    s.moveTo(0, 1600);
    s.setStyles(0, 0, hair);
    s.lineTo(2000, 1600);
    Player player(parseOrNull(oneShapeMovie(s)));
    const QImage img = renderFrame(player, 100, 100);
    EXPECT_TRUE(near(img.pixel(50, 50), 127, 0, 128, 6)); // half blue over red
    EXPECT_TRUE(near(img.pixel(20, 20), 255, 0, 0));
    EXPECT_LT(qRed(img.pixel(50, 80)), 160); // a hairline is at least a pixel
    EXPECT_TRUE(near(img.pixel(50, 84), 255, 0, 0));
}

TEST(SwfRender, MirrorAndRotation) {
    ShapeWriter s;
    square(s, 0, 0, 20, 10, true, -1, s.addSolidFill(Color{255, 0, 0}));
    MovieWriter m(6, 2000, 2000, 12);
    m.tag(32, s.defineBody(1));
    swfwrite::Matrix mirror;
    mirror.scaleX = -1;
    mirror.translateX = 1000; // x 30..50 px after mirroring around x = 50 px
    swfwrite::Matrix rotate;
    rotate.scaleX = rotate.scaleY = 0;
    rotate.rotate0 = 1;
    rotate.rotate1 = -1; // 90 degrees: (x, y) -> (-y, x)
    rotate.translateX = 1600;
    rotate.translateY = 1200;
    m.placeObject2(1, 1, &mirror);
    m.placeObject2(2, 1, &rotate);
    m.showFrame();
    Player player(parseOrNull(m.finish(false)));
    const QImage img = renderFrame(player, 100, 100);
    EXPECT_TRUE(near(img.pixel(40, 5), 255, 0, 0));
    EXPECT_FALSE(near(img.pixel(60, 5), 255, 0, 0));
    EXPECT_TRUE(near(img.pixel(75, 75), 255, 0, 0)); // x 70..80, y 60..80
    EXPECT_FALSE(near(img.pixel(85, 75), 255, 0, 0));
}

TEST(SwfHazard, DeepAndWideSpriteChainsStayBounded) {
    // Sprite k places sprite k-1 twice, 40 levels: nesting and instance limits cut it down.
    ShapeWriter s;
    square(s, 0, 0, 10, 10, true, -1, s.addSolidFill(Color{255, 0, 0}));
    MovieWriter m(6, 2000, 2000, 12);
    m.tag(32, s.defineBody(1));
    for (int k = 2; k <= 41; ++k) {
        MovieWriter inner(6, 0, 0, 0);
        inner.placeObject2(1, k - 1);
        inner.placeObject2(2, k - 1);
        inner.showFrame();
        inner.showFrame(); // two frames: every level loops and replays each tick
        m.tag(39, inner.spriteBody(std::uint16_t(k)));
    }
    m.placeObject2(1, 41);
    m.showFrame();
    Player player(parseOrNull(m.finish(true)));
    for (int i = 0; i < 3; ++i) {
        renderFrame(player, 32, 32);
        player.tick();
    }
    SUCCEED();
}

TEST(SwfHazard, ActionsThatJumpEveryTickAndForeignTargetsAreHarmless) {
    ShapeWriter s;
    square(s, 0, 0, 100, 100, true, -1, s.addSolidFill(Color{255, 0, 0}));
    MovieWriter m(6, 2000, 2000, 0); // frame rate 0
    m.tag(32, s.defineBody(1));
    m.showFrame();
    m.placeObject2(1, 1);
    // GotoFrame 0 and play again, a SetTarget without reset, then a Stop that must be ignored.
    m.doAction(QByteArray::fromHex("810200000006") + QByteArray::fromHex("8b0200") + QByteArray("a\0", 2) +
               QByteArray::fromHex("07"));
    m.showFrame();
    m.showFrame();
    Player player(parseOrNull(m.finish(false)));
    for (int i = 0; i < 10; ++i)
        player.tick();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.currentFrame(), 0); // frame 1 jumps back every time

    MovieWriter far(6, 2000, 2000, 12);
    far.doAction(QByteArray::fromHex("810200ff7f")); // GotoFrame 32767: clamped
    far.showFrame();
    far.showFrame();
    Player clamped(parseOrNull(far.finish(false)));
    EXPECT_EQ(clamped.currentFrame(), 1);
    EXPECT_FALSE(clamped.isPlaying());
}

} // namespace
} // namespace zaruvi::swf
