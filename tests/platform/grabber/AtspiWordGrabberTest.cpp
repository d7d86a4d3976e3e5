#include "grabber/AtspiWordGrabber.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace zaruvi;

// Without an X display (a Wayland session, a server that is gone) capture reports nothing, says nothing and
// stops when asked.
TEST(AtspiWordGrabber, WithoutADisplayItStaysSilentAndStops) {
    const QByteArray saved = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":64999"); // no server there
    {
        AtspiWordGrabber grabber(20, 100);
        int captures = 0;
        grabber.start([&](const WordCapture&) { ++captures; });
        EXPECT_TRUE(grabber.running());
        QTest::qWait(150);
        grabber.stop();
        EXPECT_FALSE(grabber.running());
        QTest::qWait(50);
        EXPECT_EQ(captures, 0);
        // Started again after a stop, and destroyed while running.
        grabber.start([&](const WordCapture&) { ++captures; });
        QTest::qWait(50);
    }
    if (saved.isEmpty())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", saved);
}
