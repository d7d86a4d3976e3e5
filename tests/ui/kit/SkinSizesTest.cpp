#include "app/FrameRules.h"
#include "app/MenuModel.h"
#include "kit/Skin.h"

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {
QSize designedSize(const QString& name) {
    return Skin::pixmap(name).deviceIndependentSize().toSize();
}
} // namespace

TEST(SkinSizes, MenuToolbarAndFramePicturesHaveTheirFixedSizes) {
    const struct {
        const char* names;
        QSize size;
    } cases[] = {
        {"h1 1", {58, 40}},
        {"h3 3", {60, 40}},
        {"h4 4", {56, 40}},
        {"h6 6", {46, 40}},
        {"h8 8 h9 9 h10 10", {40, 40}},
        {"h14 14", {30, 40}},
        {"h15 15", {55, 40}},
        {"h16 16", {60, 40}},
        {"h17 17", {52, 40}},
        {"h19 19", {48, 40}},
        {"dh1 dh2", {36, 37}},
        {"account account2", {42, 40}},
        {"site site2", {38, 38}},
        {"sz1 sz2 sj1 sj2 zy1 zy2 about1 about2", {33, 33}},
        {"email1 email2", {34, 34}},
        {"help1 help2", {36, 33}},
        {"zhx1 zxh3 zhx2 zdh1 zdh2 zdh3 zdh4 zdh5 zdh6 gb1 gb2 gb3", {24, 24}},
        {"Imgd11", {769, 55}},
        {"Imgd13", {39, 55}},
        {"Imgd12", {30, 508}},
        {"Img201", {207, 456}},
        {"Img401", {207, 33}},
        {"Img202", {17, 457}},
        {"Img402", {30, 4}},
        {"Img21", {769, 58}},
        {"Img203", {5, 58}},
        {"Img22", {30, 58}},
    };
    for (const auto& c : cases)
        for (const QString& name : QString::fromLatin1(c.names).split(u' '))
            EXPECT_EQ(designedSize(name), c.size) << name.toStdString();
}

TEST(SkinSizes, EveryPictureTheMenuAndFrameNameExists) {
    for (const MenuModel::Item& i : MenuModel::items()) {
        EXPECT_TRUE(Skin::has(i.normal)) << i.normal.toStdString();
        EXPECT_TRUE(Skin::has(i.highlighted)) << i.highlighted.toStdString();
    }
    for (const MenuModel::Button& b : MenuModel::buttons()) {
        EXPECT_TRUE(Skin::has(b.normal)) << b.normal.toStdString();
        EXPECT_TRUE(Skin::has(b.highlighted)) << b.highlighted.toStdString();
    }
    using S = FrameRules::ButtonState;
    for (const char* button : {"img_zhx", "img_zdh", "img_close"})
        for (bool maximized : {true, false})
            for (S s : {S::Normal, S::Hover, S::Pressed}) {
                const QString name = FrameRules::buttonPicture(QString::fromLatin1(button), maximized, s);
                EXPECT_TRUE(Skin::has(name)) << name.toStdString();
            }
    for (const char* name : {"header", "Image23", "jiantou", "ZDH2", "ZDH3"})
        EXPECT_TRUE(Skin::has(QString::fromLatin1(name))) << name;
}
