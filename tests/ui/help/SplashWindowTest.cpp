#include "app/ProgramEntry.h"
#include "app/TForm1.h"
#include "help/Splash.h"
#include "help/Tsplash.h"
#include "support/MouthPicture.h"
#include "support/ProgramFolder.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {

// Every test starts with the shared counter as at program start and leaves no splash window behind.
struct SplashFixture : test::ProgramFolder {
    QList<QPointer<Tsplash>> made;

    SplashFixture() { Splash::resetTicks(); }
    ~SplashFixture() {
        for (const QPointer<Tsplash>& s : made)
            delete s.data();
        Splash::resetTicks();
    }
    Tsplash* open() {
        auto* s = new Tsplash();
        s->show();
        made << s;
        return s;
    }
    static void ticks(Tsplash* s, int n) {
        for (int i = 0; i < n; ++i)
            s->Timer1Timer();
    }
};

bool showing(const QPointer<Tsplash>& s) {
    return s && s->isVisible();
}

} // namespace

TEST(SplashWindow, PictureAndPlace) {
    SplashFixture f;
    f.dir.write(u"option.ini"_qs, "[Version]\r\nVersion=4.7\r\n");
    Tsplash* s = f.open();
    EXPECT_EQ(s->size(), QSize(640, 478));
    EXPECT_EQ(s->Image1->geometry(), QRect(0, 0, 640, 478));
    EXPECT_TRUE(s->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(s->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(Tsplash::versionText(), u"4.7"_qs);
    EXPECT_TRUE(s->Timer1->isActive());
    EXPECT_EQ(s->Timer1->interval(), 1000);
    // The picture is drawn, not left empty: the teal band above, paper below.
    const QImage image = s->Image1->pixmap().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_LT(image.pixelColor(20, 20).lightness(), 120);
    EXPECT_GT(image.pixelColor(20, 440).lightness(), 220);
}

TEST(SplashWindow, TheStartUpSplashClosesOnTheEighthTick) {
    SplashFixture f;
    QPointer<Tsplash> s = f.open();
    f.ticks(s, 7);
    EXPECT_TRUE(showing(s));
    f.ticks(s, 1);
    EXPECT_FALSE(showing(s));
    EXPECT_FALSE(s->Timer1->isActive());
    EXPECT_EQ(Splash::ticks(), 1);
}

TEST(SplashWindow, AnAboutBoxOpenedLaterClosesAfterSevenTicks) {
    SplashFixture f;
    QPointer<Tsplash> start = f.open();
    start->close();    // the main window is ready
    f.ticks(start, 8); // more than eight seconds pass; its timer keeps counting while hidden
    EXPECT_FALSE(start->Timer1->isActive());

    QPointer<Tsplash> about = f.open();
    f.ticks(about, 6);
    EXPECT_TRUE(showing(about));
    f.ticks(about, 1);
    EXPECT_FALSE(showing(about));
}

TEST(SplashWindow, AStartUpTimerStillCountingClosesAnAboutBoxEarly) {
    SplashFixture f;
    QPointer<Tsplash> start = f.open();
    f.ticks(start, 3);
    start->close();
    QPointer<Tsplash> about = f.open();
    // Both timers tick once a second; together they reach the eighth tick after 2.5 seconds.
    for (int second = 0; second < 2; ++second) {
        f.ticks(start, 1);
        f.ticks(about, 1);
    }
    EXPECT_TRUE(showing(about));
    f.ticks(start, 1);
    EXPECT_FALSE(showing(about));
    EXPECT_FALSE(start->Timer1->isActive());
    EXPECT_TRUE(about->Timer1->isActive());
}

TEST(SplashWindow, AClickOnAnySplashClosesTheMostRecentOne) {
    SplashFixture f;
    QPointer<Tsplash> first = f.open();
    QPointer<Tsplash> second = f.open();
    EXPECT_EQ(Tsplash::mostRecent(), second.data());
    QTest::mouseClick(first->Image1, Qt::LeftButton);
    EXPECT_TRUE(showing(first));
    EXPECT_FALSE(showing(second));
    // Closing the already closed one again changes nothing.
    QTest::mouseClick(first->Image1, Qt::LeftButton);
    EXPECT_TRUE(showing(first));
    Tsplash::closeMostRecent();
    EXPECT_TRUE(showing(first));
}

TEST(SplashWindow, TheAboutBoxIsModalAtItsPlaceAndAClickEndsIt) {
    SplashFixture f;
    test::writeFirstMouthPicture(f.dir);
    TForm1 form(f.services());
    form.show();
    bool checked = false;
    QTimer::singleShot(0, &form, [&] {
        Tsplash* about = Tsplash::mostRecent();
        ASSERT_NE(about, nullptr);
        EXPECT_TRUE(about->isVisible());
        EXPECT_EQ(about->windowModality(), Qt::ApplicationModal);
        const QSize screen = form.screen()->geometry().size();
        EXPECT_EQ(about->pos(), Splash::position(screen));
        EXPECT_EQ(QApplication::activeModalWidget(), about);
        checked = true;
        QTest::mouseClick(about->Image1, Qt::LeftButton);
    });
    form.Img_aboutClick(); // returns once the About box has closed
    EXPECT_TRUE(checked);
    ASSERT_NE(Tsplash::mostRecent(), nullptr);
    EXPECT_FALSE(Tsplash::mostRecent()->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(SplashWindow, TheAboutBoxEndsOnTheSeventhTickAfterEightSeconds) {
    SplashFixture f;
    test::writeFirstMouthPicture(f.dir);
    TForm1 form(f.services());
    Splash::resetTicks(1); // the start-up splash has counted to its end
    int ticks = 0;
    std::function<void()> tick = [&] {
        Tsplash* about = Tsplash::mostRecent();
        if (!about || !about->isVisible())
            return;
        about->Timer1Timer();
        ++ticks;
        QTimer::singleShot(0, &form, tick);
    };
    QTimer::singleShot(0, &form, tick);
    form.Img_aboutClick();
    EXPECT_EQ(ticks, 7);
}

TEST(SplashWindow, TheProgramEndsWithItsMainWindowWhateverElseIsOpen) {
    SplashFixture f;
    test::writeFirstMouthPicture(f.dir);
    for (const bool aboutOpen : {false, true}) {
        auto form = std::make_unique<TForm1>(f.services());
        QuitWhenClosed(form.get());
        form->show();
        f.open(); // a start-up splash still counting
        form->Img_sjClick();
        bool timedOut = false;
        if (aboutOpen)
            QTimer::singleShot(0, form.get(), [&] { form->Img_aboutClick(); });
        QTimer::singleShot(50, form.get(), [&] { form->close(); });
        QTimer::singleShot(5000, form.get(), [&] {
            timedOut = true;
            QCoreApplication::exit(1);
        });
        EXPECT_EQ(QApplication::exec(), 0) << aboutOpen;
        EXPECT_FALSE(timedOut);
        form.reset();
        QApplication::setQuitOnLastWindowClosed(true);
    }
}
