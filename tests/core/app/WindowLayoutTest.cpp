#include "app/WindowLayout.h"

#include <QHash>
#include <QRect>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace zaruvi;
using Field = WindowLayout::Field;

namespace {

// Controls by name with their rectangles; writes are logged in order.
class MapControls : public WindowLayout::Controls {
public:
    QHash<QString, QRect> rects;
    QStringList writes;

    std::optional<int> get(const QString& c, Field f) const override {
        const auto it = rects.constFind(c);
        if (it == rects.constEnd())
            return std::nullopt;
        switch (f) {
        case Field::Top:
            return it->y();
        case Field::Left:
            return it->x();
        case Field::Width:
            return it->width();
        case Field::Height:
            return it->height();
        case Field::Transparent:
            return 0;
        }
        return std::nullopt;
    }
    void set(const QString& c, Field f, int v) override {
        QRect& r = rects[c];
        switch (f) {
        case Field::Top:
            r.moveTop(v);
            break;
        case Field::Left:
            r.moveLeft(v);
            break;
        case Field::Width:
            r.setWidth(v);
            break;
        case Field::Height:
            r.setHeight(v);
            break;
        case Field::Transparent:
            break;
        }
        writes << c;
    }
};

MapControls designedFrame() {
    MapControls m;
    m.rects = {
        {u"Imgd11"_qs, QRect(0, 0, 769, 55)},        {u"Imgd13"_qs, QRect(769, 0, 39, 55)},
        {u"Imgd12"_qs, QRect(986, 0, 30, 508)},      {u"Img201"_qs, QRect(0, 55, 207, 456)},
        {u"Img401"_qs, QRect(0, 511, 207, 33)},      {u"Img202"_qs, QRect(986, 55, 17, 457)},
        {u"Img402"_qs, QRect(986, 508, 30, 4)},      {u"Img21"_qs, QRect(0, 651, 769, 58)},
        {u"Img203"_qs, QRect(769, 651, 5, 58)},      {u"Img22"_qs, QRect(986, 651, 30, 58)},
        {u"Notebook1"_qs, QRect(202, 55, 784, 596)}, {u"img0"_qs, QRect(0, 0, 796, 596)},
        {u"img_close"_qs, QRect(974, 16, 24, 24)},   {u"ComboBox1"_qs, QRect(821, 16, 95, 24)},
        {u"Img_sz"_qs, QRect(344, 673, 33, 33)},     {u"img_help"_qs, QRect(669, 673, 36, 33)},
        {u"Image23"_qs, QRect(8, 612, 191, 34)},     {u"Image2"_qs, QRect(8, 88, 191, 28)},
        {u"Image3"_qs, QRect(8, 116, 191, 28)},      {u"Image4"_qs, QRect(8, 144, 191, 28)},
        {u"lbl_zj"_qs, QRect(8, 95, 191, 16)},       {u"lbl_gj"_qs, QRect(8, 121, 191, 16)},
        {u"lbl_wl"_qs, QRect(8, 150, 191, 16)},      {u"memo_jieshi"_qs, QRect(20, 100, 500, 300)},
        {u"lblZidian"_qs, QRect(20, 420, 200, 16)},
    };
    return m;
}

} // namespace

TEST(WindowLayout, EveryRowParses) {
    // The table text has one row per line; a row that does not parse would silently vanish.
    const QStringList texts = WindowLayout::rowTexts();
    for (const QString& text : texts)
        EXPECT_TRUE(WindowLayout::parse(text).has_value()) << text.toStdString();
    const std::vector<WindowLayout::Row>& rows = WindowLayout::rows();
    EXPECT_EQ(rows.size(), size_t(texts.size()));
    EXPECT_GE(rows.size(), 150u);
    EXPECT_EQ(rows.front().text, u"Img21.top = H - Img21.height"_qs);
    EXPECT_EQ(rows.back().text, u"lbl_Contents.width = W - 380"_qs);
    EXPECT_FALSE(WindowLayout::parse(u"Img21.top H"_qs));
    EXPECT_FALSE(WindowLayout::parse(u"Img21.middle = 4"_qs));
    EXPECT_FALSE(WindowLayout::parse(u"Img21.top = H * 2"_qs));
    EXPECT_FALSE(WindowLayout::parse(u"level 4: Img21.top = 3"_qs));
}

TEST(WindowLayout, RestoredWindowPositions) {
    MapControls m = designedFrame();
    WindowLayout::apply(m, 800, 600, u"1"_qs);
    EXPECT_EQ(m.rects[u"img_close"_qs].x(), 758);
    EXPECT_EQ(m.rects[u"ComboBox1"_qs].x(), 605);
    EXPECT_EQ(m.rects[u"Img_sz"_qs].y(), 564);
    EXPECT_EQ(m.rects[u"img_help"_qs].y(), 564);
    EXPECT_EQ(m.rects[u"Img21"_qs].y(), 542);
    EXPECT_EQ(m.rects[u"Img22"_qs].topLeft(), QPoint(770, 542));
    EXPECT_EQ(m.rects[u"Imgd13"_qs].width(), 1);
    EXPECT_EQ(m.rects[u"Img401"_qs].y(), 511);
    EXPECT_EQ(m.rects[u"Img401"_qs].height(), 600 - 55 - 456 - 58);
    EXPECT_EQ(m.rects[u"Img402"_qs].height(), 600 - 508 - 58);
    EXPECT_EQ(m.rects[u"Notebook1"_qs].size(), QSize(568, 487));
    EXPECT_EQ(m.rects[u"img0"_qs].width(), 573);
    EXPECT_EQ(m.rects[u"Image23"_qs].y(), 542 - 34 - 5);
    EXPECT_EQ(m.rects[u"Image4"_qs].y(), 503 - 21 - 7);
    EXPECT_EQ(m.rects[u"Image2"_qs].y(), 503 - 28 - 56);
}

TEST(WindowLayout, NotebookWidthAndToolbarFollowTheWindow) {
    for (const QSize size : {QSize(1024, 768), QSize(1280, 800), QSize(1920, 1080)}) {
        MapControls m = designedFrame();
        WindowLayout::apply(m, size.width(), size.height(), u"1"_qs);
        EXPECT_EQ(m.rects[u"Notebook1"_qs].width(), size.width() - 232);
        EXPECT_EQ(m.rects[u"Img_sz"_qs].y(), size.height() - 36);
    }
    MapControls m = designedFrame();
    WindowLayout::apply(m, 1024, 768, u"1"_qs);
    EXPECT_EQ(m.rects[u"Notebook1"_qs].width(), 792);
}

TEST(WindowLayout, OpenLevelKeepsItsHeadersAtTheTop) {
    MapControls m = designedFrame();
    WindowLayout::apply(m, 1024, 900, u"3"_qs);
    EXPECT_EQ(m.rects[u"Image2"_qs].y(), 88);
    EXPECT_EQ(m.rects[u"Image3"_qs].y(), 116);
    EXPECT_EQ(m.rects[u"lbl_gj"_qs].y(), 121);
    const int cap = 900 - 58 - 34 - 5;
    EXPECT_EQ(m.rects[u"lbl_wl"_qs].y(), cap - 21);
    EXPECT_EQ(m.rects[u"Image4"_qs].y(), cap - 28);

    MapControls four = designedFrame();
    WindowLayout::apply(four, 1024, 900, u"4"_qs);
    EXPECT_EQ(four.rects[u"Image4"_qs].y(), 144);
    EXPECT_EQ(four.rects[u"Image3"_qs].y(), 116);
    EXPECT_EQ(four.rects[u"Image2"_qs].y(), 88);
}

TEST(WindowLayout, RowsReadValuesSetBeforeThemAndSkipMissingControls) {
    MapControls m = designedFrame();
    WindowLayout::apply(m, 1000, 700, u"1"_qs);
    EXPECT_EQ(m.rects[u"memo_jieshi"_qs].height(), 400);
    EXPECT_EQ(m.rects[u"lblZidian"_qs].y(), 100 + 400 + 8);
    EXPECT_FALSE(m.rects.contains(u"TntMemo2"_qs));
    // Writes go only to controls that exist, in row order.
    EXPECT_EQ(m.writes.first(), u"Img21"_qs);
    EXPECT_EQ(m.writes.indexOf(u"Img22"_qs), 1);
}
