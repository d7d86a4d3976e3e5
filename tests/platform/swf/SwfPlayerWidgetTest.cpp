#include "SwfTestSupport.h"

#include "support/TempFolder.h"
#include "swf/SwfPlayer.h"

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace zaruvi {
namespace {

using namespace swf::test;
using swfwrite::Color;

// Two frames: a full-stage square of colour a, then of colour b.
QByteArray twoFrameMovie(Color a, Color b, int w = 2000, int h = 2000) {
    swfwrite::ShapeWriter sa, sb;
    square(sa, 0, 0, w / 20, h / 20, true, -1, sa.addSolidFill(a));
    square(sb, 0, 0, w / 20, h / 20, true, -1, sb.addSolidFill(b));
    swfwrite::MovieWriter m(6, w, h, 24);
    m.backgroundColor({0, 255, 0});
    m.tag(32, sa.defineBody(1));
    m.tag(32, sb.defineBody(2));
    m.placeObject2(1, 1);
    m.showFrame();
    m.placeObject2(1, 2, nullptr, nullptr, -1, -1, true);
    m.showFrame();
    return m.finish(true);
}

class SwfPlayerWidget : public ::testing::Test {
protected:
    test::TempFolder dir;
    QString write(const QString& name, const QByteArray& bytes) { return dir.write(name, bytes); }
};

TEST_F(SwfPlayerWidget, ReplacesTheMovieAndLoops) {
    SwfPlayer player;
    player.resize(100, 100);
    player.show();
    QSignalSpy loaded(&player, &SwfPlayer::movieLoaded);
    player.setMovie(write(QStringLiteral("a.swf"), twoFrameMovie({255, 0, 0}, {0, 0, 255})));
    EXPECT_EQ(loaded.takeFirst().at(0).toBool(), true);
    EXPECT_TRUE(player.isTimerActive());
    EXPECT_EQ(player.timerInterval(), 42);
    EXPECT_TRUE(near(player.grab().toImage().pixel(50, 50), 255, 0, 0));
    player.advance(1);
    EXPECT_TRUE(near(player.grab().toImage().pixel(50, 50), 0, 0, 255));
    player.advance(1);
    EXPECT_EQ(player.currentFrame(), 0);
    player.advance(1);
    player.setMovie(player.movie()); // the same path again: reloaded, from its first frame
    EXPECT_EQ(player.currentFrame(), 0);
    EXPECT_TRUE(near(player.grab().toImage().pixel(50, 50), 255, 0, 0));

    player.setMovie(write(QStringLiteral("b.swf"), twoFrameMovie({255, 255, 0}, {0, 0, 0})));
    EXPECT_TRUE(near(player.grab().toImage().pixel(50, 50), 255, 255, 0));
    EXPECT_EQ(player.movie(), dir.path() + QStringLiteral("b.swf"));
}

TEST_F(SwfPlayerWidget, MissingOrBrokenFileShowsAnEmptyStage) {
    SwfPlayer player;
    player.resize(50, 50);
    player.show();
    player.setMovie(write(QStringLiteral("a.swf"), twoFrameMovie({255, 0, 0}, {0, 0, 255})));
    QSignalSpy loaded(&player, &SwfPlayer::movieLoaded);
    const QString cases[] = {dir.path() + QStringLiteral("missing.swf"),
                             write(QStringLiteral("text.swf"), "not a movie"),
                             write(QStringLiteral("z.swf"), "ZWS\x0d\x10\0\0\0garbage")};
    for (const QString& path : cases) {
        player.setMovie(path);
        EXPECT_EQ(loaded.takeFirst().at(0).toBool(), false) << path.toStdString();
        EXPECT_FALSE(player.hasMovie());
        EXPECT_FALSE(player.isTimerActive());
        EXPECT_FALSE(near(player.grab().toImage().pixel(25, 25), 255, 0, 0));
    }
    player.clear();
    EXPECT_EQ(loaded.takeFirst().at(0).toBool(), false);
}

TEST_F(SwfPlayerWidget, FollowsItsBoxWithShowAll) {
    SwfPlayer player;
    player.setMovie(write(QStringLiteral("wide.swf"), twoFrameMovie({255, 0, 0}, {255, 0, 0}, 2000, 1000)));
    EXPECT_EQ(player.sizeHint(), QSize(100, 50));
    for (const QSize size : {QSize(100, 100), QSize(300, 300)}) {
        player.resize(size);
        const QImage img = player.grab().toImage();
        const int w = size.width();
        EXPECT_TRUE(near(img.pixel(w / 2, w / 2), 255, 0, 0)) << w;
        EXPECT_TRUE(near(img.pixel(w / 2, w / 8), 0, 255, 0)) << w; // letterbox in the background colour
        EXPECT_TRUE(near(img.pixel(w / 2, w - w / 8), 0, 255, 0)) << w;
    }
}

TEST_F(SwfPlayerWidget, PausesWhileHidden) {
    QWidget box;
    auto* player = new SwfPlayer(&box);
    box.show();
    player->setMovie(write(QStringLiteral("a.swf"), twoFrameMovie({255, 0, 0}, {0, 0, 255})));
    EXPECT_TRUE(player->isTimerActive());
    box.hide();
    EXPECT_FALSE(player->isTimerActive());
    box.show();
    EXPECT_TRUE(player->isTimerActive());
    player->hide();
    EXPECT_FALSE(player->isTimerActive());
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Frame 0 places a square, frames 1-3 change nothing (the last repeats the placement as it was), frame 4
// moves it; with stop, frame 4 stops the movie.
QByteArray stillFramesMovie(bool stop, int fps = 24) {
    swfwrite::ShapeWriter s;
    square(s, 0, 0, 50, 50, true, -1, s.addSolidFill({255, 0, 0}));
    swfwrite::MovieWriter m(6, 2000, 2000, fps);
    m.tag(32, s.defineBody(1));
    m.placeObject2(1, 1);
    m.showFrame();
    m.showFrame();
    m.showFrame();
    swfwrite::Matrix same;
    m.placeObject2(1, -1, &same, nullptr, -1, -1, true);
    m.showFrame();
    swfwrite::Matrix moved;
    moved.translateX = 1000;
    m.placeObject2(1, -1, &moved, nullptr, -1, -1, true);
    if (stop)
        m.doAction(QByteArray(1, '\x07'));
    m.showFrame();
    return m.finish(false);
}

TEST_F(SwfPlayerWidget, RepaintsOnlyWhenThePictureChanges) {
    SwfPlayer player;
    player.resize(100, 100);
    player.show();
    // One frame a second: the player's own clock stays out of the way of the steps below.
    player.setMovie(write(QStringLiteral("still.swf"), stillFramesMovie(false, 1)));
    QCoreApplication::processEvents();
    PaintCounter counter(&player);
    const int expected[] = {0, 0, 0, 1 /* moved */, 1 /* back to frame 0 */, 0};
    for (int i = 0; i < 6; ++i) {
        counter.paints = 0;
        player.advance(1);
        QCoreApplication::processEvents();
        EXPECT_EQ(counter.paints, expected[i]) << "tick " << i;
    }
}

TEST_F(SwfPlayerWidget, FinishedMovieStopsTheClock) {
    for (const bool byAction : {true, false}) {
        SwfPlayer player;
        player.resize(100, 100);
        player.show();
        player.setMovie(write(QStringLiteral("still.swf"), stillFramesMovie(byAction, 1)));
        if (!byAction)
            player.setLoop(false);
        EXPECT_TRUE(player.isTimerActive()) << byAction;
        player.advance(3);
        EXPECT_TRUE(player.isTimerActive()) << byAction;
        player.advance(1);
        EXPECT_EQ(player.currentFrame(), 4) << byAction;
        EXPECT_FALSE(player.isTimerActive()) << byAction;
        QCoreApplication::processEvents(); // the paint of the last change
        PaintCounter counter(&player);
        QTest::qWait(60); // the clock is off: nothing ticks, nothing is painted
        EXPECT_EQ(player.currentFrame(), 4) << byAction;
        EXPECT_EQ(counter.paints, 0) << byAction;
        player.play(); // a stopped movie plays on; one that does not loop has nothing left to play
        EXPECT_EQ(player.isTimerActive(), byAction) << byAction;
        player.rewind();
        EXPECT_TRUE(player.isTimerActive()) << byAction;
    }
}

TEST_F(SwfPlayerWidget, ClockStandsStillOutOfViewAndRunsWhenPaintedAgain) {
    // A player at the bottom of a tall page in a small scroll box.
    QScrollArea area;
    area.resize(200, 150);
    auto* page = new QWidget;
    page->setFixedSize(180, 1000);
    auto* player = new SwfPlayer(page);
    player->setGeometry(0, 850, 100, 100);
    area.setWidget(page);
    area.show();
    player->setMovie(write(QStringLiteral("fast.swf"), stillFramesMovie(false, 120)));
    ASSERT_TRUE(player->isVisible());
    ASSERT_TRUE(player->visibleRegion().isEmpty());
    // The first tick finds it out of view: the clock stops and the movie keeps its frame.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player->isTimerActive(); }, 2000));
    EXPECT_EQ(player->currentFrame(), 0);
    QTest::qWait(30);
    EXPECT_FALSE(player->isTimerActive());

    area.ensureWidgetVisible(player);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->isTimerActive(); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->currentFrame() > 0; }, 2000));

    area.verticalScrollBar()->setValue(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player->isTimerActive(); }, 2000));
}

TEST_F(SwfPlayerWidget, LowQualitySettingDrawsWithoutAntialiasing) {
    SwfPlayer player;
    player.resize(93, 93); // the 100 px stage at 0.93: the square's edges fall between pixels
    player.setMovie(write(QStringLiteral("a.swf"), stillFramesMovie(false)));
    EXPECT_EQ(player.quality(), QStringLiteral("high"));
    const auto intermediate = [&player] {
        const QImage img = player.grab().toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != qRgb(255, 0, 0) && img.pixel(x, y) != qRgb(255, 255, 255))
                    ++n;
        return n;
    };
    EXPECT_GT(intermediate(), 0);
    player.setQuality(QStringLiteral("LOW"));
    EXPECT_EQ(player.quality(), QStringLiteral("low"));
    EXPECT_EQ(intermediate(), 0);
    player.setQuality(QStringLiteral("nonsense"));
    EXPECT_EQ(player.quality(), QStringLiteral("low"));
    player.setMovie(player.movie()); // the setting outlives the movie
    EXPECT_EQ(intermediate(), 0);
    player.setQuality(QStringLiteral("autohigh"));
    EXPECT_EQ(player.quality(), QStringLiteral("high"));
    EXPECT_GT(intermediate(), 0);
}

TEST(SwfFuzzCorpus, EveryFilePlaysWithoutHarm) {
    const QDir corpus(sourcePath("fuzz/corpus/swf"));
    const QStringList files = corpus.entryList(QDir::Files);
    EXPECT_FALSE(files.isEmpty()) << corpus.path().toStdString();
    for (const QString& name : files) {
        QFile f(corpus.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const auto movie = parseOrNull(f.readAll());
        if (!movie)
            continue;
        swf::Player player(movie);
        for (int i = 0; i < 20; ++i) {
            renderFrame(player, 32, 32);
            player.tick();
        }
    }
}

} // namespace
} // namespace zaruvi
