#include "app/TForm1.h"
#include "characters/CharacterPage.h"
#include "characters/HskPage.h"
#include "characters/PictureCardPage.h"
#include "characters/ReadingPage.h"
#include "course_data/AppFolder.h"
#include "course_data/TextFiles.h"
#include "support/MouthPicture.h"
#include "support/ProgramFolder.h"
#include "support/TempFolder.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::TempFolder;

namespace {

// A data folder as the course ships it: the five course texts scrambled, the list of characters plain.
struct Fixture : test::ProgramFolder {
    Fixture() {
        test::writeFirstMouthPicture(dir);
        const auto text = [this](const QString& relative, const QString& content, bool scrambled) {
            dir.write(relative, QByteArray());
            ASSERT_TRUE(WriteTextFile(dir.path() + relative, content, scrambled));
        };
        text(u"data/xxnr/3500.txt"_qs, u"学 长 "_qs, false);
        text(u"data/py/py.txt"_qs, u" 学xué 长chánɡ \r\n"_qs, true);
        text(u"data/py/ws.txt"_qs, u" 学xue2 长chanɡ2 \r\n"_qs, true);
        text(u"data/py/hzjm.txt"_qs, u"\r\n学 子 8 上下结构 learn, study [学习 学生]\r\n"_qs, true);
        text(u"data/py/dzjm.txt"_qs, u"长cháng、zhǎng\r\n"_qs, true);
        text(u"data/hsk/cs.txt"_qs, u"1朋友/名 /péng you/friend/ n.  \\\r\n"_qs, true);
        dir.write(u"data/picture/card_list.txt"_qs, test::lineListBytes({u"fruit"_qs}));
        dir.write(u"data/picture/fruit/fruit-list.txt"_qs, test::lineListBytes({u"苹果,Apple,píng guǒ "_qs}));
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(dir.path() + u"data/picture/fruit/fruit-1.jpg"_qs, "JPG");
        dir.write(u"data/Poems/poem_titles.txt"_qs, test::lineListBytes({u"(李白)静夜思"_qs}));
        dir.write(u"data/xiaohua/joke_titles.txt"_qs, test::lineListBytes({u"换靴子"_qs, u"请慢行"_qs}));
    }

    std::unique_ptr<TForm1> start() { return std::make_unique<TForm1>(services()); }
};

} // namespace

TEST(CharacterPagesStartup, ShowWhatTheDataFolderHolds) {
    Fixture f;
    auto form = f.start();
    EXPECT_FALSE(form->dzxx->isBuilt()); // what a page shows is made when it is first shown
    for (const QString& page : {u"dzxx"_qs, u"hsk"_qs, u"ktsz"_qs, u"kyyd"_qs})
        EXPECT_TRUE(form->selectPage(page));
    EXPECT_EQ(form->dzxx->lbl_hz->text(), u"学"_qs);
    EXPECT_EQ(form->dzxx->lbl_py->text(), u"xué"_qs);
    EXPECT_EQ(form->dzxx->xx_jg->text(), u"上下结构"_qs);
    form->dzxx->dzxx_nextClick();
    EXPECT_EQ(form->dzxx->lbl_py->text(), u"cháng"_qs); // script g replaced
    EXPECT_EQ(form->dzxx->xx_py->text(), u"cháng、zhǎng"_qs);
    EXPECT_FALSE(form->dzxx->dzxx_next->isEnabled());
    EXPECT_EQ(form->state().characterPosition, 3);

    EXPECT_EQ(form->hsk->hsk_nr->toPlainText(), u"学习"_qs); // the sample until the first step
    form->hsk->hsk_nextClick();
    EXPECT_EQ(form->hsk->hsk_nr->toPlainText(), u"朋友"_qs);
    EXPECT_EQ(form->hsk->hsk_cx->text(), u"名 ( n. )"_qs);

    EXPECT_EQ(form->ktsz->lbl_tpmc->text(), u"苹果"_qs);
    EXPECT_FALSE(form->ktsz->img_tp->pixmap().isNull());
    EXPECT_FALSE(form->ktsz->btn_ktsz_next->isEnabled());

    EXPECT_EQ(form->kyyd->TntListBox6->count(), 1);
    EXPECT_EQ(form->kyyd->TntListBox5->count(), 2);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

TEST(CharacterPagesStartup, PagesFollowTheWindowSize) {
    Fixture f;
    auto form = f.start();
    form->kyyd->ensureBuilt();
    form->hsk->ensureBuilt();
    form->resize(1200, 800);
    form->FormResize();
    EXPECT_EQ(form->hsk->TntShape3->width(), 640);
    EXPECT_EQ(form->hsk->group_hsk3->width(), 622);
    EXPECT_EQ(form->kyyd->mem_rkl->size(), QSize(950, 615));
    EXPECT_EQ(form->kyyd->kwyd->size(), QSize(820, 615));
    EXPECT_EQ(form->kyyd->TntListBox6->height(), 615);
}
