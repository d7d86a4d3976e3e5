#include "app/FrameRules.h"

#include <gtest/gtest.h>

using namespace zaruvi;
using S = FrameRules::ButtonState;

TEST(FrameRules, ButtonPictures) {
    EXPECT_EQ(FrameRules::buttonPicture(u"img_zhx"_qs, true, S::Hover), u"zxh3"_qs);
    EXPECT_EQ(FrameRules::buttonPicture(u"img_zhx"_qs, false, S::Pressed), u"zhx2"_qs);
    EXPECT_EQ(FrameRules::buttonPicture(u"img_zdh"_qs, true, S::Normal), u"zdh2"_qs);
    EXPECT_EQ(FrameRules::buttonPicture(u"img_zdh"_qs, true, S::Hover), u"zdh5"_qs);
    EXPECT_EQ(FrameRules::buttonPicture(u"img_zdh"_qs, true, S::Pressed), u"zdh1"_qs);
    EXPECT_EQ(FrameRules::buttonPicture(u"img_zdh"_qs, false, S::Normal), u"zdh3"_qs);
    EXPECT_EQ(FrameRules::buttonPicture(u"img_zdh"_qs, false, S::Hover), u"zdh6"_qs);
    EXPECT_EQ(FrameRules::buttonPicture(u"img_zdh"_qs, false, S::Pressed), u"zdh4"_qs);
    EXPECT_EQ(FrameRules::buttonPicture(u"img_close"_qs, false, S::Normal), u"gb1"_qs);
    EXPECT_EQ(FrameRules::buttonPicture(u"img_close"_qs, false, S::Hover), u"gb3"_qs);
    EXPECT_EQ(FrameRules::buttonPicture(u"img_close"_qs, false, S::Pressed), u"gb2"_qs);
}

TEST(FrameRules, QuitQuestionFollowsTheSystemLanguage) {
    EXPECT_EQ(FrameRules::quitQuestion(1028), u"你确信要退出吗??"_qs);
    EXPECT_EQ(FrameRules::quitQuestion(2052), u"你确信要退出吗?"_qs);
    EXPECT_EQ(FrameRules::quitQuestion(1041), u"Are you sure you want to quit?"_qs);
    EXPECT_EQ(FrameRules::quitQuestion(1033), u"Are you sure you want to quit?"_qs);
}

TEST(FrameRules, RestoredWindowIsCentred) {
    EXPECT_EQ(FrameRules::restoredGeometry(QRect(0, 0, 1280, 800)), QRect(240, 100, 800, 600));
    EXPECT_EQ(FrameRules::restoredGeometry(QRect(0, 24, 1024, 744)), QRect(112, 96, 800, 600));
}
