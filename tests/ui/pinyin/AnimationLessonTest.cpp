#include "PinyinPageFixture.h"
#include "app/Addresses.h"
#include "app/PinyinInventory.h"
#include "net/HttpClient.h"
#include "pinyin/AnimationDownload.h"
#include "pinyin/AnimationLessons.h"
#include "pinyin/AnimationViewer.h"
#include "pinyin/FinalsPage.h"
#include "pinyin/InitialsPage.h"
#include "pinyin/PinyinCourse.h"
#include "support/LocalHttpServer.h"

#include "SwfWriter.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::LocalHttpServer;
using zaruvi::test::PinyinPageFixture;

namespace {

// A small movie that keeps changing: a square moving over 12 frames.
QByteArray movieBytes(int frames = 12) {
    swfwrite::MovieWriter m(6, 4000, 3000, 12);
    swfwrite::ShapeWriter s;
    s.addSolidFill({200, 60, 60});
    s.moveTo(0, 0);
    s.setStyles(0, 1);
    s.lineTo(400, 0);
    s.lineTo(400, 400);
    s.lineTo(0, 400);
    s.lineTo(0, 0);
    m.tag(2, s.defineBody(1));
    for (int i = 0; i < frames; ++i) {
        swfwrite::Matrix at;
        at.translateX = 200 * i;
        m.placeObject2(1, i == 0 ? 1 : -1, &at, nullptr, -1, -1, i > 0);
        m.showFrame();
    }
    return m.finish(false);
}

// Both pages on one host window with the viewer above them, a local server as the vendor's site and the
// window's HTTP client.
struct AnimationFixture : PinyinPageFixture {
    LocalHttpServer server;
    QWidget host;
    HttpClient http;
    AnimationViewer* viewer = nullptr;
    InitialsPage* initials = nullptr;
    FinalsPage* finals = nullptr;
    QByteArray movie = movieBytes();

    AnimationFixture() {
        Addresses site;
        site.site = server.origin();
        Addresses::setForTesting(site);
        system.internet = true;
        for (int n = 0; n < PinyinCourse::kInitialCount; ++n) {
            writePicture(PinyinCourse::initial(n)->initial);
            writeSound(PinyinCourse::initial(n)->syllableFile);
        }
        for (const char* v : {"a", "o", "e", "i", "u"})
            writePicture(QString::fromLatin1(v));
        dir.write(QStringLiteral("data/pinyin/k.txt"), " ");
        host.resize(1016, 709);
        viewer = new AnimationViewer(&host);
        context.http = &http;
        context.animationViewer = viewer;
        context.window = &host;
        initials = new InitialsPage(context, &host);
        initials->setGeometry(202, 55, 792, 596);
        initials->TntStringGrid1->fill(PinyinInventory::initials());
        finals = new FinalsPage(context, &host);
        finals->setGeometry(202, 55, 792, 596);
        finals->TntStringGrid2->fill(PinyinInventory::finals());
        finals->hide();
        host.show();
        initials->TntStringGrid1Click();
        QCoreApplication::processEvents();
    }
    ~AnimationFixture() { Addresses::setForTesting(Addresses{}); }

    void serve(const QByteArray& name, const LocalHttpServer::Route& route) {
        server.route("/pinyinflash/" + name + ".swf", route);
    }
    QString moviePath(const QString& name) const {
        return dir.path() + QStringLiteral("data/pinyin/") + name + QStringLiteral(".swf");
    }
    // Clicks the lesson button and waits until the transfer it starts (if any) has ended.
    void clickAndWait(QPushButton* button, AnimationDownload* download) {
        QSignalSpy ended(download, &AnimationDownload::transferEnded);
        QTest::mouseClick(button, Qt::LeftButton);
        if (download->isDownloading()) {
            ASSERT_TRUE(ended.wait(10000));
        }
        QCoreApplication::processEvents();
    }
    void chooseInitial(int column, int row) { initials->TntStringGrid1->setCurrentCell(row, column); }
    void showFinals(int column, int row) {
        initials->hide();
        finals->show();
        finals->TntStringGrid2->setCurrentCell(row, column);
        finals->TntStringGrid2Click();
    }
};

} // namespace

TEST(AnimationLessons, FirstClickDownloadsWritesAndShowsTheSecondOnlyShows) {
    AnimationFixture f;
    f.serve("b", LocalHttpServer::Route::ok(f.movie, "application/x-shockwave-flash"));
    EXPECT_FALSE(f.viewer->isVisible());

    f.clickAndWait(f.initials->TntBtnWeb, f.initials->HttpXiazai);
    ASSERT_EQ(f.server.requestCount(), 1);
    EXPECT_EQ(f.server.requests()[0].target, QByteArray("/pinyinflash/b.swf"));
    QFile written(f.moviePath(QStringLiteral("b")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), f.movie);
    EXPECT_TRUE(f.viewer->isVisible());
    EXPECT_EQ(f.viewer->WebBrowser2->movie(), f.moviePath(QStringLiteral("b")));
    EXPECT_TRUE(f.viewer->WebBrowser2->hasMovie());
    EXPECT_TRUE(f.viewer->WebBrowser2->isTimerActive());
    // Over the description and the examples of the page.
    const QRect memo(f.initials->TntMemo2->mapTo(&f.host, QPoint()), f.initials->TntMemo2->size());
    EXPECT_EQ(f.viewer->geometry(),
              QRect(memo.topLeft(),
                    QSize(memo.width(), memo.height() + f.initials->scrbox_shenmulizi->height() + 5)));
    EXPECT_EQ(f.viewer->WebBrowser2->size(), f.viewer->size());
    EXPECT_EQ(f.initials->TntBtnWeb->text(), AnimationLessons::kDownloadComplete);

    f.initials->TntStringGrid1Click();
    EXPECT_FALSE(f.viewer->isVisible());
    f.clickAndWait(f.initials->TntBtnWeb, f.initials->HttpXiazai);
    EXPECT_EQ(f.server.requestCount(), 1);
    EXPECT_TRUE(f.viewer->isVisible());
    EXPECT_TRUE(f.viewer->WebBrowser2->hasMovie());
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

TEST(AnimationLessons, TheFinalUeFetchesVe) {
    AnimationFixture f;
    f.serve("ve", LocalHttpServer::Route::ok(f.movie));
    f.showFinals(1, 3); // üe
    ASSERT_EQ(f.finals->lbl_ymzm->text(), QStringLiteral("üe"));
    f.clickAndWait(f.finals->TntBtnYunmu, f.finals->httpyunmu);
    ASSERT_EQ(f.server.requestCount(), 1);
    EXPECT_EQ(f.server.requests()[0].target, QByteArray("/pinyinflash/ve.swf"));
    EXPECT_TRUE(QFile::exists(f.moviePath(QStringLiteral("ve"))));
    EXPECT_EQ(f.viewer->WebBrowser2->movie(), f.moviePath(QStringLiteral("ve")));
    const QRect memo(f.finals->memo_ym->mapTo(&f.host, QPoint()), f.finals->memo_ym->size());
    EXPECT_EQ(f.viewer->geometry(), QRect(memo.topLeft(), QSize(memo.width(), memo.height() + 110)));
    // The viewer's events caption only the initials page's button.
    EXPECT_EQ(f.finals->TntBtnYunmu->text(), QStringLiteral("View Lesson About - üe"));
}

TEST(AnimationLessons, WithoutAConnectionOnlyTheMessageShows) {
    AnimationFixture f;
    f.system.internet = false;
    f.serve("b", LocalHttpServer::Route::ok(f.movie));
    f.clickAndWait(f.initials->TntBtnWeb, f.initials->HttpXiazai);
    ASSERT_EQ(f.dialogs.shown.size(), 1);
    EXPECT_EQ(f.dialogs.shown[0].icon, Dialogs::Icon::Information);
    EXPECT_EQ(f.dialogs.shown[0].caption, QStringLiteral("info"));
    EXPECT_EQ(f.dialogs.shown[0].text, QStringLiteral("Please connect to the network first!"));
    EXPECT_EQ(f.server.requestCount(), 0);
    EXPECT_FALSE(f.viewer->isVisible());
    EXPECT_FALSE(f.initials->ProbarJdt->isVisible());
    EXPECT_FALSE(QFile::exists(f.moviePath(QStringLiteral("b"))));

    // A local copy needs no connection.
    f.dir.write(QStringLiteral("data/pinyin/b.swf"), f.movie);
    f.clickAndWait(f.initials->TntBtnWeb, f.initials->HttpXiazai);
    EXPECT_EQ(f.dialogs.shown.size(), 1);
    EXPECT_TRUE(f.viewer->isVisible());
}

TEST(AnimationLessons, AFailedOrWrongTransferWritesNothingAndTheNextClickTriesAgain) {
    const QByteArray movie = movieBytes();
    const struct {
        const char* what;
        LocalHttpServer::Route route;
    } cases[] = {
        {"not found", LocalHttpServer::Route::answer(404, "<html>Not found</html>")},
        {"server error", LocalHttpServer::Route::answer(500, movie)},
        {"cut short", LocalHttpServer::Route::ok(movie).cut(movie.size() / 2)},
        {"connection reset", LocalHttpServer::Route::ok(movie).cut(movie.size() / 3, true)},
        {"an error page with status 200",
         LocalHttpServer::Route::ok("<html>Please log in</html>", "text/html")},
        {"a movie's start only, sent without length", LocalHttpServer::Route::ok(movie.left(60))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnimationFixture f;
        f.serve("p", c.route);
        f.chooseInitial(0, 1);
        f.clickAndWait(f.initials->TntBtnWeb, f.initials->HttpXiazai);
        // (Qt sends a request again once when the connection is reset.)
        const int tried = f.server.requestCount();
        EXPECT_GE(tried, 1);
        EXPECT_FALSE(QFile::exists(f.moviePath(QStringLiteral("p"))));
        EXPECT_TRUE(QDir(f.dir.path() + QStringLiteral("data/pinyin")).entryList({"*.swf*"}).isEmpty());
        EXPECT_TRUE(f.dialogs.shown.isEmpty());
        EXPECT_FALSE(f.viewer->WebBrowser2->hasMovie());
        EXPECT_FALSE(f.initials->ProbarJdt->isVisible());

        f.serve("p", LocalHttpServer::Route::ok(f.movie));
        f.clickAndWait(f.initials->TntBtnWeb, f.initials->HttpXiazai);
        EXPECT_EQ(f.server.requestCount(), tried + 1);
        EXPECT_TRUE(QFile::exists(f.moviePath(QStringLiteral("p"))));
        EXPECT_TRUE(f.viewer->WebBrowser2->hasMovie());
    }
}

TEST(AnimationLessons, ChangingTheInitialHidesTheViewerAndStopsTheMovie) {
    AnimationFixture f;
    f.dir.write(QStringLiteral("data/pinyin/zh.swf"), f.movie);
    f.chooseInitial(0, 14);
    f.clickAndWait(f.initials->TntBtnWeb, f.initials->HttpXiazai);
    ASSERT_TRUE(f.viewer->isVisible());
    ASSERT_TRUE(f.viewer->WebBrowser2->isTimerActive());
    QTest::qWait(200);
    EXPECT_GT(f.viewer->WebBrowser2->currentFrame(), 0);

    f.chooseInitial(1, 0);
    EXPECT_FALSE(f.viewer->isVisible());
    EXPECT_FALSE(f.viewer->WebBrowser2->isTimerActive());
    EXPECT_FALSE(f.viewer->WebBrowser2->hasMovie());
    EXPECT_EQ(f.initials->TntBtnWeb->text(), QStringLiteral("View Lesson About - ch"));
    // The blank page's events follow once the click is over.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.initials->TntBtnWeb->text(), AnimationLessons::kDownloadComplete);
}

TEST(AnimationLessons, OtherActionsOfThePagesEmptyTheViewer) {
    AnimationFixture f;
    f.dir.write(QStringLiteral("data/pinyin/b.swf"), f.movie);
    f.dir.write(QStringLiteral("data/pinyin/a.swf"), f.movie);
    const struct {
        const char* what;
        bool finals;
        std::function<void(AnimationFixture&)> act;
    } cases[] = {
        {"speaker of the initials", false, [](AnimationFixture& x) { x.initials->Image5Click(); }},
        {"recording panel of the initials", false,
         [](AnimationFixture& x) { x.initials->imgShengmuClick(); }},
        {"speaker of the finals", true, [](AnimationFixture& x) { x.finals->TntImage15Click(); }},
        {"recording panel of the finals", true, [](AnimationFixture& x) { x.finals->imgShengmuClick(); }},
        {"grid of the finals", true, [](AnimationFixture& x) { x.finals->TntStringGrid2Click(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.finals) {
            f.showFinals(0, 0);
            f.clickAndWait(f.finals->TntBtnYunmu, f.finals->httpyunmu);
        } else {
            f.clickAndWait(f.initials->TntBtnWeb, f.initials->HttpXiazai);
        }
        ASSERT_TRUE(f.viewer->isVisible());
        c.act(f);
        EXPECT_FALSE(f.viewer->isVisible());
        EXPECT_FALSE(f.viewer->WebBrowser2->hasMovie());
    }
}

TEST(AnimationLessons, TheProgressBarFollowsTheServedBytesAndTheWindowStaysResponsive) {
    AnimationFixture f;
    QByteArray big = movieBytes(400);
    f.serve("m", LocalHttpServer::Route::ok(big).dripped(int(big.size() / 8) + 1, 40));
    f.chooseInitial(0, 2);
    QList<int> positions;
    QObject::connect(f.initials->ProbarJdt, &QProgressBar::valueChanged, [&](int v) { positions.append(v); });
    QSignalSpy ended(f.initials->HttpXiazai, &AnimationDownload::transferEnded);
    QTest::mouseClick(f.initials->TntBtnWeb, Qt::LeftButton);
    // The click has returned while the movie is still on its way: the window goes on handling events.
    ASSERT_TRUE(f.initials->HttpXiazai->isDownloading());
    QTRY_VERIFY_WITH_TIMEOUT(f.initials->ProbarJdt->isVisible(), 5000);
    EXPECT_EQ(f.initials->ProbarJdt->maximum(), big.size());
    // A second click meanwhile starts nothing.
    QTest::mouseClick(f.initials->TntBtnWeb, Qt::LeftButton);
    ASSERT_TRUE(ended.wait(10000));
    ASSERT_EQ(ended.at(0).at(0).toBool(), true);
    EXPECT_EQ(f.server.requestCount(), 1);
    ASSERT_GE(positions.size(), 3);
    EXPECT_EQ(positions[positions.size() - 2], big.size());
    EXPECT_EQ(positions.last(), 0);
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end() - 1));
    EXPECT_FALSE(f.initials->ProbarJdt->isVisible());
    EXPECT_TRUE(f.viewer->isVisible());
}

TEST(AnimationLessons, AMovieArrivingAfterTheLearnerMovedOnIsKeptButNotShown) {
    AnimationFixture f;
    f.serve("b", LocalHttpServer::Route::ok(f.movie).dripped(64, 30));
    QSignalSpy ended(f.initials->HttpXiazai, &AnimationDownload::transferEnded);
    QTest::mouseClick(f.initials->TntBtnWeb, Qt::LeftButton);
    f.chooseInitial(0, 3);
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_TRUE(QFile::exists(f.moviePath(QStringLiteral("b"))));
    EXPECT_FALSE(f.viewer->isVisible());
}

TEST(AnimationLessons, AskingForAnotherMovieDuringATransferDropsTheFirst) {
    AnimationFixture f;
    f.serve("b", LocalHttpServer::Route::ok(f.movie).dripped(32, 50));
    f.serve("p", LocalHttpServer::Route::ok(f.movie));
    QTest::mouseClick(f.initials->TntBtnWeb, Qt::LeftButton);
    ASSERT_TRUE(f.initials->HttpXiazai->isDownloading());
    f.chooseInitial(0, 1);
    f.clickAndWait(f.initials->TntBtnWeb, f.initials->HttpXiazai);
    EXPECT_FALSE(QFile::exists(f.moviePath(QStringLiteral("b"))));
    EXPECT_TRUE(QFile::exists(f.moviePath(QStringLiteral("p"))));
    EXPECT_TRUE(f.viewer->isVisible());
    EXPECT_EQ(f.viewer->WebBrowser2->movie(), f.moviePath(QStringLiteral("p")));
}
