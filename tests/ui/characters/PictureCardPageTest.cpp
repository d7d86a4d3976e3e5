#include "characters/PictureCardPage.h"
#include "course_data/AppFolder.h"
#include "support/TempFolder.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::TempFolder;

namespace {

// A category of `count` cards, card n's picture filled with a grey of its own.
void writeCategory(const TempFolder& dir, const QString& name, int count,
                   const QString& pinyin = u"pín ɡuǒ"_qs, QSize size = QSize(40, 30)) {
    QStringList lines;
    for (int n = 1; n <= count; ++n) {
        lines.append(u"卡%1,Card %1,"_qs.arg(n) + pinyin);
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(n * 10, n * 10, n * 10));
        image.save(dir.path() + u"data/picture/%1/%1-%2.jpg"_qs.arg(name).arg(n), "JPG");
    }
    dir.write(u"data/picture/%1/%1-list.txt"_qs.arg(name), test::lineListBytes(lines));
}

struct Fixture {
    TempFolder dir;
    QWidget window;
    QStringList spoken;
    std::unique_ptr<PictureCardPage> page;

    Fixture() {
        AppFolder::setCurrentForTesting(dir.path());
        dir.write(u"data/picture/card_list.txt"_qs,
                  test::lineListBytes({u"fruit"_qs, u"nine"_qs, u"few"_qs}));
        dir.write(u"data/picture/fruit/keep"_qs, "");
        dir.write(u"data/picture/nine/keep"_qs, "");
        dir.write(u"data/picture/few/keep"_qs, "");
        writeCategory(dir, u"fruit"_qs, 20);
        writeCategory(dir, u"nine"_qs, 9);
        writeCategory(dir, u"few"_qs, 3, u"abcdefghij klmnopqrst uvw"_qs);
        PageContext context;
        context.window = &window;
        context.speakPinyin = [this](const QString& text) { spoken.append(text); };
        page = std::make_unique<PictureCardPage>(context, &window);
        page->ensureBuilt();
        page->loadLists();
    }
    ~Fixture() { AppFolder::setCurrentForTesting(QString()); }

    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    QList<int> slotNumbers() const {
        QList<int> out;
        for (QLabel* l : page->lbl_small)
            out.append(l->text().toInt());
        return out;
    }
    int emptySlots() const {
        int empty = 0;
        for (ImageControl* s : page->img_small)
            empty += s->pixmap().isNull() ? 1 : 0;
        return empty;
    }
};

} // namespace

TEST(PictureCardPage, StartsOnTheFirstFruitCardSilently) {
    Fixture f;
    EXPECT_EQ(f.page->cmb_lb->count(), 3);
    EXPECT_EQ(f.page->cmb_lb->currentText(), u"fruit"_qs);
    EXPECT_EQ(f.page->lbl_tpmc->text(), u"卡1"_qs);
    EXPECT_EQ(f.page->lbl_english->text(), u"Card 1"_qs);
    EXPECT_EQ(f.page->lbl_js->text(), u"1"_qs);
    EXPECT_FALSE(f.page->img_tp->pixmap().isNull());
    EXPECT_EQ(f.emptySlots(), 0);
    EXPECT_FALSE(f.page->btn_ktsz_pre->isEnabled());
    EXPECT_TRUE(f.page->btn_ktsz_next->isEnabled());
    EXPECT_FALSE(f.page->btn_small_pre->isEnabled());
    EXPECT_TRUE(f.page->btn_small_next->isEnabled());
    EXPECT_TRUE(f.page->sap_wk->isHidden());
    EXPECT_TRUE(f.spoken.isEmpty());
}

TEST(PictureCardPage, ACategoryOfNineCards) {
    Fixture f;
    f.page->cmb_lb->setCurrentIndex(1);
    EXPECT_EQ(f.page->lbl_tpmc->text(), u"卡1"_qs);
    EXPECT_EQ(f.spoken, QStringList{u"pín ɡuǒ"_qs});
    EXPECT_FALSE(f.page->sap_wk->isHidden());
    EXPECT_TRUE(f.page->btn_small_next->isEnabled());
    f.click(f.page->btn_small_next);
    EXPECT_EQ(f.slotNumbers(), (QList<int>{9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(f.emptySlots(), 7);
    EXPECT_EQ(f.page->lbl_tpmc->text(), u"卡9"_qs);
    EXPECT_EQ(f.spoken.size(), 2);
    EXPECT_FALSE(f.page->btn_small_next->isEnabled());
    EXPECT_TRUE(f.page->btn_small_pre->isEnabled());
    EXPECT_FALSE(f.page->btn_ktsz_next->isEnabled());
    f.click(f.page->img_small[3]); // an empty slot does nothing
    EXPECT_EQ(f.page->lbl_tpmc->text(), u"卡9"_qs);
    EXPECT_EQ(f.spoken.size(), 2);
    f.click(f.page->btn_small_pre); // back to 1-8, the card stays, nothing spoken
    EXPECT_EQ(f.slotNumbers(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(f.page->lbl_tpmc->text(), u"卡9"_qs);
    EXPECT_FALSE(f.page->btn_small_pre->isEnabled());
    EXPECT_TRUE(f.page->sap_wk->isHidden());
    EXPECT_EQ(f.spoken.size(), 2);
}

TEST(PictureCardPage, FewCardsAndALongPinyin) {
    Fixture f;
    f.page->cmb_lb->setCurrentIndex(2);
    EXPECT_FALSE(f.page->btn_small_next->isEnabled());
    EXPECT_FALSE(f.page->btn_small_pre->isEnabled());
    EXPECT_EQ(f.emptySlots(), 5);
    EXPECT_EQ(f.page->lbl_pinyin->text(), u"abcdefghij klmnopqrs"_qs); // cut to 20 units
    EXPECT_EQ(f.spoken.last(), u"abcdefghij klmnopqrs"_qs);
    f.click(f.page->btn_ktsz_next);
    f.click(f.page->btn_ktsz_next);
    EXPECT_EQ(f.page->lbl_js->text(), u"3"_qs);
    EXPECT_FALSE(f.page->btn_ktsz_next->isEnabled());
    EXPECT_TRUE(f.page->sap_wk->isHidden());
    f.click(f.page->TntImage8);
    EXPECT_EQ(f.spoken.size(), 4);
}

TEST(PictureCardPage, NextCardPastTheStripLeavesTheStrip) {
    Fixture f;
    f.click(f.page->img_small[7]);
    EXPECT_EQ(f.page->lbl_js->text(), u"8"_qs);
    EXPECT_FALSE(f.page->sap_wk->isHidden());
    const QImage before = f.page->img_tp->pixmap().toImage();
    f.click(f.page->btn_ktsz_next);
    EXPECT_EQ(f.page->lbl_js->text(), u"9"_qs);
    EXPECT_EQ(f.slotNumbers(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(f.page->sap_wk->isHidden());
    EXPECT_NE(f.page->img_tp->pixmap().toImage(), before); // card 9's picture, read from its file
    f.click(f.page->btn_ktsz_pre);
    EXPECT_EQ(f.page->lbl_js->text(), u"8"_qs);
    EXPECT_EQ(f.page->img_tp->pixmap().toImage(), before);
}

// The course's pictures are 200 x 200 while the boxes are 4:3: each keeps its shape, centred in its box.
TEST(PictureCardPage, PicturesKeepTheirShape) {
    Fixture f;
    writeCategory(f.dir, u"fruit"_qs, 9, u"pín ɡuǒ"_qs, QSize(200, 200));
    f.page->cmb_lb->setCurrentIndex(1);
    f.page->cmb_lb->setCurrentIndex(0);
    QList<ImageControl*> boxes = f.page->img_small;
    boxes.prepend(f.page->img_tp);
    for (ImageControl* box : boxes) {
        const QSize shown = box->pixmap().size();
        const QRect inside = box->contentsRect();
        EXPECT_EQ(shown.width(), shown.height()) << box->objectName().toStdString();
        EXPECT_EQ(shown.height(), inside.height()) << box->objectName().toStdString();
        EXPECT_TRUE(box->alignment() & Qt::AlignHCenter) << box->objectName().toStdString();
    }
}
