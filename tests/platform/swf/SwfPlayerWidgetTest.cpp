#include "SwfTestSupport.h"

#include "support/TempFolder.h"
#include "swf/SwfPlayer.h"

#include <QDir>
#include <QSignalSpy>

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
