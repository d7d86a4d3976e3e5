// Pictures checked against what the format defines: fills that share an edge, gradient records in file
// order, linear-light interpolation, strokes that do not scale, strokes under skew, quality.
#include "SwfTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zaruvi::swf {
namespace {

using namespace test;
using swfwrite::Color;
using swfwrite::LineFlags;
using swfwrite::Matrix;
using swfwrite::MovieWriter;
using swfwrite::ShapeWriter;

constexpr Color kRed{255, 0, 0};
constexpr Color kBlue{0, 0, 255};
constexpr Color kGreen{0, 255, 0};
constexpr Color kBlack{0, 0, 0};
constexpr Color kWhite{255, 255, 255};

QByteArray movieOf(ShapeWriter& shape, int shapeTag, int widthPx, int heightPx, Color background,
                   const Matrix* matrix = nullptr) {
    MovieWriter m(8, widthPx * 20, heightPx * 20, 12);
    m.backgroundColor(background);
    m.tag(shapeTag, shape.defineBody(1));
    m.placeObject2(1, 1, matrix);
    m.showFrame();
    return m.finish(false);
}

QImage render(const QByteArray& movie, int w, int h, Player::Quality quality = Player::Quality::High) {
    const auto parsed = parseOrNull(movie);
    EXPECT_TRUE(parsed);
    if (!parsed)
        return {};
    Player player(parsed);
    player.setQuality(quality);
    return renderFrame(player, w, h);
}

// Rectangle in twips, clockwise on screen, its inside on the right of every edge (FillStyle1).
void rect(ShapeWriter& s, int x0, int y0, int x1, int y1, int fill) {
    s.moveTo(x0, y0);
    s.setStyles(0, fill);
    s.lineTo(x1, y0);
    s.lineTo(x1, y1);
    s.lineTo(x0, y1);
    s.lineTo(x0, y0);
}

::testing::AssertionResult rgbNear(QRgb c, int r, int g, int b, int tol) {
    if (std::abs(qRed(c) - r) <= tol && std::abs(qGreen(c) - g) <= tol && std::abs(qBlue(c) - b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << qRed(c) << ", " << qGreen(c) << ", " << qBlue(c)
                                         << "), expected (" << r << ", " << g << ", " << b << ")";
}

// Two fills meet at x = 50.4 px (1008 twips); red left of it, blue right, rows 10..90, outer edges at
// 10.5 and 89.5 px. The pixel column 50 is 40 % red and 60 % blue; the green background must not show.
TEST(SwfFidelity, FillsSharingAnEdgeAtAFractionalPixelLeaveNoSeam) {
    enum class Layout { SharedEdge, TwoContours, TwoContoursRedOnTop };
    struct Case {
        Layout layout;
        std::uint8_t alpha;
    };
    const Case cases[] = {{Layout::SharedEdge, 255},
                          {Layout::TwoContours, 255},
                          {Layout::TwoContoursRedOnTop, 255},
                          {Layout::SharedEdge, 128}};
    for (const Case& c : cases) {
        ShapeWriter s(3);
        const Color red{255, 0, 0, c.alpha}, blue{0, 0, 255, c.alpha};
        int a = 0, b = 0;
        if (c.layout == Layout::TwoContoursRedOnTop) {
            b = s.addSolidFill(blue);
            a = s.addSolidFill(red);
        } else {
            a = s.addSolidFill(red);
            b = s.addSolidFill(blue);
        }
        if (c.layout == Layout::SharedEdge) {
            // One outline with the middle edge carrying both fills: downwards, red lies on its right.
            s.moveTo(210, 200);
            s.setStyles(0, a);
            s.lineTo(1008, 200);
            s.setStyles(b, a);
            s.lineTo(1008, 1800);
            s.setStyles(0, a);
            s.lineTo(210, 1800);
            s.lineTo(210, 200);
            s.moveTo(1008, 200);
            s.setStyles(0, b);
            s.lineTo(1790, 200);
            s.lineTo(1790, 1800);
            s.lineTo(1008, 1800);
        } else {
            rect(s, 210, 200, 1008, 1800, a);
            rect(s, 1008, 200, 1790, 1800, b);
        }
        const QImage img = render(movieOf(s, 32, 100, 100, kGreen), 100, 100);
        const double k = c.alpha / 255.0; // what the fills cover; the rest is background
        const auto mixed = [k](double r, double g, double bl) {
            return std::array<int, 3>{int(std::lround(k * r)), int(std::lround(k * g + (1 - k) * 255)),
                                      int(std::lround(k * bl))};
        };
        const auto seam = mixed(0.4 * 255, 0, 0.6 * 255);
        const auto outer = mixed(0.5 * 255, 0.5 * 255, 0);
        const auto redInside = mixed(255, 0, 0);
        SCOPED_TRACE(int(c.layout) * 1000 + c.alpha);
        EXPECT_TRUE(rgbNear(img.pixel(50, 50), seam[0], seam[1], seam[2], 3));
        EXPECT_TRUE(rgbNear(img.pixel(30, 50), redInside[0], redInside[1], redInside[2], 2));
        // The outer edges stay anti-aliased: half red, half background.
        EXPECT_TRUE(rgbNear(img.pixel(10, 50), outer[0], outer[1], outer[2], 3));
    }
}

TEST(SwfFidelity, UpperFillStillHidesTheLowerWhereTheyOverlap) {
    ShapeWriter s(3);
    const int red = s.addSolidFill(kRed), blue = s.addSolidFill(kBlue);
    rect(s, 200, 200, 1800, 1800, red);
    rect(s, 810, 810, 1190, 1190, blue); // 40.5 .. 59.5 px, inside the red square
    const QImage img = render(movieOf(s, 32, 100, 100, kWhite), 100, 100);
    EXPECT_TRUE(rgbNear(img.pixel(50, 50), 0, 0, 255, 2));
    EXPECT_TRUE(rgbNear(img.pixel(40, 50), 128, 0, 127, 3)); // half blue over red
    EXPECT_TRUE(rgbNear(img.pixel(20, 50), 255, 0, 0, 2));
}

// A 512 x 20 px stage filled with one linear gradient whose square spans x 128 .. 384 px: pixel x has
// ratio (x + 0.5 - 128) * 255 / 256; left of 128 and right of 384 the end colours are padded.
QImage gradientStrip(const std::vector<swfwrite::GradientStop>& records, int interpolation) {
    ShapeWriter s(4);
    Matrix g;
    g.scaleX = g.scaleY = 5120.0 / 32768;
    g.translateX = 5120;
    g.translateY = 200;
    rect(s, 0, 0, 10240, 400, s.addGradientFill(0x10, g, records, 0, interpolation));
    return render(movieOf(s, 83, 512, 20, kWhite), 512, 20);
}

int pixelAtRatio(double ratio) {
    return int(std::floor(128 + ratio * 256 / 255 - 0.5 + 0.5));
}

TEST(SwfFidelity, GradientRecordsKeepFileOrderAndHardSteps) {
    const Color magenta{255, 0, 255};
    struct Probe {
        int x;
        Color expected;
    };
    struct Case {
        const char* what;
        std::vector<swfwrite::GradientStop> records;
        std::vector<Probe> probes;
    };
    const Color purple{191, 0, 64}; // a quarter of the way from red to blue
    const Case cases[] = {
        {"step at 128",
         {{0, kRed}, {128, kRed}, {128, kBlue}, {255, kBlue}},
         {{pixelAtRatio(64), kRed}, {pixelAtRatio(125), kRed}, {pixelAtRatio(131), kBlue}, {300, kBlue}}},
        {"steps at 0 and 255",
         {{0, kGreen}, {0, kRed}, {255, kRed}, {255, kBlue}},
         {{64, kGreen}, {pixelAtRatio(3), kRed}, {256, kRed}, {pixelAtRatio(252), kRed}, {450, kBlue}}},
        {"out of order",
         {{0, kRed}, {255, kBlue}, {128, kGreen}},
         {{pixelAtRatio(63.75), purple}, {pixelAtRatio(200), kGreen}, {450, kGreen}}},
        {"magenta to blue", {{0, magenta}, {255, kBlue}}, {{64, magenta}, {450, kBlue}}},
    };
    for (const Case& c : cases) {
        const QImage img = gradientStrip(c.records, 0);
        for (const Probe& p : c.probes)
            EXPECT_TRUE(rgbNear(img.pixel(p.x, 10), p.expected.r, p.expected.g, p.expected.b, 4))
                << c.what << " at x " << p.x;
    }
}

TEST(SwfFidelity, LinearRgbInterpolatesInLinearLight) {
    // Halfway from magenta to blue: red is half of full intensity in linear light, 188 once encoded
    // (0.5 ^ (1 / 2.4) * 1.055 - 0.055 = 0.7354), against 128 when the encoded values are averaged.
    const Color magenta{255, 0, 255};
    for (const auto& [mode, red] : {std::pair{0, 128}, std::pair{1, 188}}) {
        const QImage img = gradientStrip({{0, magenta}, {255, kBlue}}, mode);
        const QRgb mid = img.pixel(256, 10); // ratio 127.9
        EXPECT_TRUE(rgbNear(mid, red, 0, 255, 3)) << "mode " << mode;
        EXPECT_TRUE(rgbNear(img.pixel(pixelAtRatio(0) - 8, 10), 255, 0, 255, 2)) << "mode " << mode;
    }
}

// Sum of ink (black on white) along a line of pixels: the thickness of a stroke crossing it.
double ink(const QImage& img, QPoint from, QPoint step, int count) {
    double sum = 0;
    QPoint p = from;
    for (int i = 0; i < count; ++i, p += step)
        sum += (255 - qRed(img.pixel(p))) / 255.0;
    return sum;
}

TEST(SwfFidelity, StrokesHonourTheNoScaleFlags) {
    // A 1 px line (20 twips), 10 px long in the shape, placed scaled; its thickness across.
    struct Case {
        double scaleX, scaleY;
        bool noH, noV;
        double thickness;
    };
    const Case cases[] = {
        {10, 10, false, false, 10}, {10, 10, true, false, 10}, {10, 10, false, true, 10},
        {10, 10, true, true, 1},    {10, 1, true, false, 1},   {10, 1, false, true, 10},
        {10, 1, true, true, 1},
    };
    for (const Case& c : cases) {
        ShapeWriter s(4);
        LineFlags flags;
        flags.noHScale = c.noH;
        flags.noVScale = c.noV;
        const int line = s.addLineStyle(20, kBlack, flags);
        s.moveTo(0, 0);
        s.setStyles(-1, -1, line);
        s.lineTo(200, 0);
        Matrix m;
        m.scaleX = c.scaleX;
        m.scaleY = c.scaleY;
        m.translateX = 400;
        m.translateY = 2000;
        const QImage img = render(movieOf(s, 83, 200, 200, kWhite, &m), 200, 200);
        EXPECT_NEAR(ink(img, QPoint(60, 0), QPoint(0, 1), 200), c.thickness, 0.15)
            << c.scaleX << "x" << c.scaleY << " noH " << c.noH << " noV " << c.noV;
    }
}

TEST(SwfFidelity, SkewedStrokeHasOneWidthInEveryDirection) {
    // The outline of a 50 px square, 5 px wide, drawn through x' = 2x + 0.75y, y' = y: the top edge
    // stays horizontal, the left edge runs along (0.6, 0.8).
    for (const int shapeTag : {32, 83}) {
        ShapeWriter s(shapeTag == 32 ? 3 : 4);
        const int line = s.addLineStyle(100, kBlack);
        s.moveTo(0, 0);
        s.setStyles(-1, -1, line);
        s.lineTo(1000, 0);
        s.lineTo(1000, 1000);
        s.lineTo(0, 1000);
        s.lineTo(0, 0);
        Matrix m;
        m.scaleX = 2;
        m.rotate1 = 0.75;
        m.translateX = m.translateY = 400;
        const QImage img = render(movieOf(s, shapeTag, 200, 120, kWhite, &m), 200, 120);
        const double top = ink(img, QPoint(70, 0), QPoint(0, 1), 45);
        const double left = ink(img, QPoint(0, 45), QPoint(1, 0), 80) * 0.8; // across the slanted edge
        EXPECT_NEAR(top, left, 0.5) << shapeTag;
        EXPECT_GT(top, 5.5) << shapeTag; // the object is enlarged, so is its stroke
    }
}

TEST(SwfFidelity, PixelHintingPutsAHairlineOnOnePixelColumn) {
    for (const bool hinted : {false, true}) {
        ShapeWriter s(4);
        LineFlags flags;
        flags.pixelHinting = hinted;
        const int line = s.addLineStyle(20, kBlack, flags);
        s.moveTo(206, 0); // x = 10.3 px
        s.setStyles(-1, -1, line);
        s.lineTo(206, 800);
        const QImage img = render(movieOf(s, 83, 40, 40, kWhite), 40, 40);
        const double col9 = ink(img, QPoint(9, 20), QPoint(0, 1), 1);
        const double col10 = ink(img, QPoint(10, 20), QPoint(0, 1), 1);
        if (hinted) {
            EXPECT_NEAR(col9, 0, 0.02);
            EXPECT_NEAR(col10, 1, 0.02);
        } else {
            EXPECT_NEAR(col9, 0.2, 0.03);
            EXPECT_NEAR(col10, 0.8, 0.03);
        }
    }
}

TEST(SwfFidelity, SeeThroughStrokeCrossingItselfIsPaintedOnce) {
    // Twenty separate runs of one half-transparent 4 px line style, crossing and meeting end to end.
    ShapeWriter s(3);
    const int line = s.addLineStyle(80, Color{0, 0, 0, 128});
    for (int i = 0; i < 10; ++i) {
        s.moveTo(200 + i * 160, 200);
        s.setStyles(-1, -1, line);
        s.lineTo(360 + i * 160, 200); // a row of joined runs along y = 10 px
        s.moveTo(300 + i * 160, 100);
        s.setStyles(-1, -1, line);
        s.lineTo(300 + i * 160, 300); // crossing it
    }
    const QImage img = render(movieOf(s, 32, 100, 20, kWhite), 100, 20);
    for (const int x : {15, 19, 23, 31})
        EXPECT_TRUE(rgbNear(img.pixel(x, 10), 127, 127, 127, 2)) << x;
}

TEST(SwfFidelity, GradientStrokeFollowsItsGradient) {
    ShapeWriter s(4);
    Matrix g;
    g.scaleX = g.scaleY = 2000.0 / 32768; // the gradient square over the 100 px stage
    g.translateX = g.translateY = 1000;
    const int line = s.addGradientLineStyle(200, 0x10, g, {{0, kRed}, {255, kBlue}});
    s.moveTo(100, 1000);
    s.setStyles(-1, -1, line);
    s.lineTo(1900, 1000);
    const QImage img = render(movieOf(s, 83, 100, 100, kWhite), 100, 100);
    EXPECT_TRUE(rgbNear(img.pixel(10, 50), 230, 0, 25, 4));
    EXPECT_TRUE(rgbNear(img.pixel(50, 50), 128, 0, 127, 4));
    EXPECT_TRUE(rgbNear(img.pixel(90, 50), 25, 0, 230, 4));
    EXPECT_TRUE(rgbNear(img.pixel(50, 40), 255, 255, 255, 1));
}

int intermediatePixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (c != qRgb(255, 255, 255) && c != qRgb(255, 0, 0))
                ++n;
        }
    return n;
}

ShapeWriter offGridSquare() {
    ShapeWriter s(3);
    rect(s, 210, 215, 1006, 1013, s.addSolidFill(kRed)); // 10.5 .. 50.3 px, 10.75 .. 50.65 px
    return s;
}

TEST(SwfFidelity, LowQualityDrawsWithoutAntialiasing) {
    ShapeWriter s = offGridSquare();
    const QByteArray movie = movieOf(s, 32, 60, 60, kWhite);
    EXPECT_GT(intermediatePixels(render(movie, 60, 60, Player::Quality::High)), 40);
    EXPECT_EQ(intermediatePixels(render(movie, 60, 60, Player::Quality::Medium)),
              intermediatePixels(render(movie, 60, 60, Player::Quality::High)));
    EXPECT_EQ(intermediatePixels(render(movie, 60, 60, Player::Quality::Low)), 0);
}

TEST(SwfFidelity, ToggleQualityActionSwitchesBetweenHighAndLow) {
    ShapeWriter s = offGridSquare();
    MovieWriter m(6, 1200, 1200, 12);
    m.backgroundColor(kWhite);
    m.tag(32, s.defineBody(1));
    m.placeObject2(1, 1);
    m.doAction(QByteArray(1, '\x08'));
    m.showFrame();
    m.showFrame();
    m.doAction(QByteArray(1, '\x08'));
    m.showFrame();
    Player player(parseOrNull(m.finish(false)));
    EXPECT_EQ(player.quality(), Player::Quality::Low);
    EXPECT_EQ(intermediatePixels(renderFrame(player, 60, 60)), 0);
    player.tick();
    EXPECT_EQ(player.quality(), Player::Quality::Low);
    EXPECT_TRUE(player.tick()); // the second toggle changes the picture
    EXPECT_EQ(player.quality(), Player::Quality::High);
    EXPECT_GT(intermediatePixels(renderFrame(player, 60, 60)), 40);
}

TEST(SwfFidelity, KeptPicturesFollowMatrixAndColourChanges) {
    ShapeWriter s(3);
    rect(s, 0, 0, 400, 400, s.addSolidFill(kRed)); // 20 px square
    MovieWriter m(6, 2000, 2000, 12);
    m.backgroundColor(kWhite);
    m.tag(32, s.defineBody(1));
    m.placeObject2(1, 1);
    m.showFrame();
    Matrix moved;
    moved.translateX = 1000;
    m.placeObject2(1, -1, &moved, nullptr, -1, -1, true);
    m.showFrame();
    swfwrite::ColorTransform green;
    green.hasMult = green.hasAdd = true;
    green.mult[0] = green.mult[1] = green.mult[2] = 0;
    green.add[1] = 255;
    m.placeObject2(1, -1, nullptr, &green, -1, -1, true);
    m.showFrame();
    const auto movie = parseOrNull(m.finish(false));
    Player player(movie);
    const QImage first = renderFrame(player, 100, 100);
    EXPECT_EQ(renderFrame(player, 100, 100), first); // drawn again from what was kept
    EXPECT_TRUE(near(first.pixel(10, 10), 255, 0, 0));
    player.tick();
    QImage img = renderFrame(player, 100, 100);
    EXPECT_TRUE(near(img.pixel(10, 10), 255, 255, 255));
    EXPECT_TRUE(near(img.pixel(60, 10), 255, 0, 0));
    player.tick();
    img = renderFrame(player, 100, 100);
    EXPECT_TRUE(near(img.pixel(60, 10), 0, 255, 0));
    img = renderFrame(player, 200, 200); // another size: drawn anew at that size
    EXPECT_TRUE(near(img.pixel(120, 20), 0, 255, 0));
    EXPECT_TRUE(near(img.pixel(90, 20), 255, 255, 255));
    player.gotoFrame(0);
    EXPECT_EQ(renderFrame(player, 100, 100), first);
}

TEST(SwfFidelity, HighDensityTargetIsDrawnInItsDevicePixels) {
    ShapeWriter s(3);
    const int red = s.addSolidFill(kRed), blue = s.addSolidFill(kBlue);
    rect(s, 210, 200, 1008, 1800, red);
    rect(s, 1008, 200, 1790, 1800, blue);
    s.moveTo(0, 1900);
    s.setStyles(-1, -1, s.addLineStyle(0, kBlack));
    s.lineTo(2000, 1900);
    const auto movie = parseOrNull(movieOf(s, 32, 100, 100, kGreen));
    Player plain(movie), dense(movie);
    const QImage big = renderFrame(plain, 200, 200);
    QImage img(200, 200, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(2);
    img.fill(Qt::transparent);
    QPainter p(&img);
    dense.render(p, QRectF(0, 0, 100, 100)); // logical pixels
    p.end();
    img.setDevicePixelRatio(1);
    EXPECT_EQ(img, big);
}

TEST(SwfFidelity, TickReportsWhetherThePictureChanged) {
    ShapeWriter s(3);
    rect(s, 0, 0, 400, 400, s.addSolidFill(kRed));
    MovieWriter m(6, 2000, 2000, 12);
    m.tag(32, s.defineBody(1));
    m.placeObject2(1, 1);
    m.showFrame(); // 0
    m.showFrame(); // 1: nothing new
    Matrix same;
    m.placeObject2(1, -1, &same, nullptr, -1, -1, true);
    m.showFrame(); // 2: the same matrix again
    Matrix moved;
    moved.translateX = 100;
    m.placeObject2(1, -1, &moved, nullptr, -1, -1, true);
    m.showFrame(); // 3: moved
    Player player(parseOrNull(m.finish(false)));
    const bool expected[] = {false, false, true, true /* back to frame 0 */, false};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(player.tick(), expected[i]) << "tick " << i;
}

} // namespace
} // namespace zaruvi::swf
