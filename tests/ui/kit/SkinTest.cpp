#include "kit/Skin.h"
#include "kit/ImageControl.h"

#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <vector>

using namespace zaruvi;

TEST(Skin, DrawsEachPictureOncePerSizeAndSharesIt) {
    const QSize size(317, 211);
    const int before = Skin::drawCount();
    const QPixmap first = Skin::pixmap(u"page"_qs, size);
    const QPixmap again = Skin::pixmap(u"PAGE"_qs, size); // names match without regard to case
    EXPECT_EQ(Skin::drawCount(), before + 1);
    EXPECT_EQ(first.cacheKey(), again.cacheKey());
    EXPECT_EQ(first.deviceIndependentSize().toSize(), size);

    const QPixmap other = Skin::pixmap(u"page"_qs, QSize(318, 211));
    EXPECT_EQ(Skin::drawCount(), before + 2);
    EXPECT_NE(other.cacheKey(), first.cacheKey());
    EXPECT_EQ(Skin::pixmap(u"page"_qs).deviceIndependentSize().toSize(), QSize(800, 600));
}

TEST(Skin, DesignedSizesAreTheDrawingsOwn) {
    for (const QString& name : Skin::names()) {
        QSvgRenderer renderer(u":/skin/"_qs + name + u".svg"_qs);
        if (!renderer.isValid())
            continue; // spelled in another case on disk; its size is checked through the menu tables
        EXPECT_EQ(Skin::designedSize(name), renderer.defaultSize()) << name.toStdString();
    }
    EXPECT_TRUE(Skin::designedSize(u"no such picture"_qs).isEmpty());
    EXPECT_TRUE(Skin::pixmap(u"no such picture"_qs, QSize(10, 10)).isNull());
}

TEST(Skin, DropsDrawingsNobodyHoldsButKeepsTheHeldOnes) {
    const QPixmap held = Skin::pixmap(u"page"_qs, QSize(701, 503));
    // Forty window sizes of about 1.5 MB each, none kept: far more than the spare allowance.
    for (int i = 0; i < 40; ++i)
        Skin::pixmap(u"page"_qs, QSize(800 + i, 480));
    const int before = Skin::drawCount();
    EXPECT_EQ(Skin::pixmap(u"page"_qs, QSize(701, 503)).cacheKey(), held.cacheKey());
    EXPECT_EQ(Skin::drawCount(), before);
    Skin::pixmap(u"page"_qs, QSize(800, 480)); // long dropped: drawn again
    EXPECT_EQ(Skin::drawCount(), before + 1);
}

TEST(ImageControl, DrawsASkinPictureWhenShown) {
    QWidget window;
    auto* image = new ImageControl(&window, u"image"_qs);
    const int before = Skin::drawCount();
    image->setPicture(u"zdh6"_qs);
    EXPECT_TRUE(image->pixmap().isNull());
    EXPECT_EQ(image->sizeHint(), QSize(24, 24)); // the designed size holds until it is drawn
    image->adjustSize();
    window.show();
    EXPECT_FALSE(image->pixmap().isNull());
    EXPECT_EQ(image->size(), QSize(24, 24));
    EXPECT_LE(Skin::drawCount(), before + 1);

    // Stretched controls of one size share one drawing.
    std::vector<ImageControl*> backgrounds;
    for (int i = 0; i < 3; ++i) {
        auto* b = new ImageControl(&window, u"img%1"_qs.arg(i));
        b->setStretch(true);
        b->setGeometry(0, 0, 433, 377);
        b->setPicture(u"page"_qs);
        b->show();
        backgrounds.push_back(b);
    }
    EXPECT_EQ(backgrounds[0]->pixmap().cacheKey(), backgrounds[2]->pixmap().cacheKey());
    EXPECT_EQ(backgrounds[0]->pixmap().deviceIndependentSize().toSize(), QSize(433, 377));
}
