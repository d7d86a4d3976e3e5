#include "app/Addresses.h"
#include "app/MainMenu.h"
#include "app/TForm1.h"
#include "app/Toolbar.h"
#include "app/WindowFrame.h"
#include "course_data/AppFolder.h"
#include "pinyin/AnimationLessons.h"
#include "pinyin/AnimationViewer.h"
#include "pinyin/InitialsPage.h"
#include "support/MouthPicture.h"
#include "support/ProgramFolder.h"
#include "support/TempFolder.h"
#include "swf/SwfPlayer.h"

#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::TempFolder;

namespace {

struct Fixture : test::ProgramFolder {
    QStringList sounds;
    QStringList opened;
    std::unique_ptr<TForm1> form;

    Fixture() {
        test::writeFirstMouthPicture(dir);
        form = std::make_unique<TForm1>(services());
        form->setInterfaceSoundPlayer([this](const QString& path) {
            EXPECT_TRUE(path.startsWith(dir.path())) << path.toStdString();
            sounds << path.mid(dir.path().size());
        });
        form->setShellOpen([this](const QString& address) { opened << address; });
    }
    ~Fixture() { form.reset(); }

    template <typename T = QWidget> T* find(const QString& name) const {
        T* w = form->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    void click(const QString& name) { QTest::mouseClick(find(name), Qt::LeftButton); }
    void move(const QString& name) {
        QWidget* w = find(name);
        QMouseEvent e(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    QString picture(const QString& name) const { return find<ImageControl>(name)->pictureName(); }
    QString hint() const { return form->lbl_hint->text(); }
};

} // namespace

TEST(Menu, ClickingTheOpenLevelAgainPlaysNothing) {
    Fixture f;
    f.click(u"Image1"_qs);
    f.click(u"lbl_cj"_qs);
    EXPECT_TRUE(f.sounds.isEmpty());
    EXPECT_EQ(f.form->currentPageName(), u"smxx"_qs);
    EXPECT_TRUE(f.find(u"pan1"_qs)->isVisibleTo(f.form.get()));
}

TEST(Menu, HeaderClickOpensTheLevelAndMovesTheHeaders) {
    Fixture f;
    const int capTop = f.find(u"Image23"_qs)->y();
    f.click(u"lbl_zj"_qs);
    EXPECT_EQ(f.sounds, QStringList{u"data/mp3/sound1.wav"_qs});
    EXPECT_EQ(f.form->state().menuLevel, u"2"_qs);
    EXPECT_EQ(f.form->currentPageName(), u"ktsz"_qs);
    EXPECT_FALSE(f.find(u"pan1"_qs)->isVisibleTo(f.form.get()));
    EXPECT_TRUE(f.find(u"pan2"_qs)->isVisibleTo(f.form.get()));
    EXPECT_EQ(f.find(u"Image2"_qs)->y(), 88);
    EXPECT_EQ(f.find(u"lbl_zj"_qs)->y(), 95);
    EXPECT_EQ(f.find(u"lbl_wl"_qs)->y(), capTop - 21);
    EXPECT_EQ(f.find(u"Image3"_qs)->y(), capTop - 21 - 7 - 28);
    EXPECT_EQ(f.find(u"jiantou2"_qs)->y(), 14);
    EXPECT_EQ(f.picture(u"Image2"_qs), u"header_open"_qs);
    EXPECT_EQ(f.picture(u"Image1"_qs), u"header"_qs);

    f.sounds.clear();
    f.click(u"Image3"_qs);
    EXPECT_EQ(f.sounds, (QStringList{u"data/mp3/sound1.wav"_qs, u"data/mp3/sound2.wav"_qs}));
    EXPECT_EQ(f.form->currentPageName(), u"dh"_qs);
    EXPECT_EQ(f.picture(u"TntImage4"_qs), u"dh1"_qs);
    EXPECT_EQ(f.find(u"jiantou3"_qs)->y(), 18);
    EXPECT_EQ(f.form->state().hoverCode, u"22"_qs);

    f.click(u"Image4"_qs);
    EXPECT_EQ(f.form->currentPageName(), u"account"_qs);
    EXPECT_EQ(f.find(u"Image4"_qs)->y(), 144);
    EXPECT_EQ(f.find(u"lbl_wl"_qs)->y(), 150);
}

TEST(Menu, SelectionAndPicturesAfterMovingBetweenLevels) {
    Fixture f;
    f.click(u"Image2"_qs);
    f.sounds.clear();
    f.click(u"Img_pyzh"_qs);
    EXPECT_EQ(f.sounds, QStringList{u"data/mp3/sound2.wav"_qs});
    EXPECT_EQ(f.form->currentPageName(), u"pyzh"_qs);
    EXPECT_EQ(f.find(u"jiantou2"_qs)->y(), 147);
    EXPECT_EQ(f.picture(u"Img_pyzh"_qs), u"1"_qs);
    EXPECT_EQ(f.picture(u"Img_ktsz"_qs), u"h4"_qs);
    f.click(u"Image3"_qs);
    f.click(u"Image2"_qs);
    EXPECT_EQ(f.form->currentPageName(), u"ktsz"_qs);
    EXPECT_EQ(f.picture(u"Img_ktsz"_qs), u"4"_qs);
    EXPECT_EQ(f.picture(u"Img_pyzh"_qs), u"h1"_qs);
    EXPECT_EQ(f.find(u"jiantou2"_qs)->y(), 14);

    // Labels click like their images.
    f.click(u"lbl_hsk"_qs);
    EXPECT_EQ(f.form->currentPageName(), u"hsk"_qs);
}

TEST(Menu, OnlineItemOpensTheSiteAndKeepsThePage) {
    Fixture f;
    f.click(u"Image4"_qs);
    f.click(u"img_online"_qs);
    EXPECT_EQ(f.opened, QStringList{Addresses::current().webAddress()});
    EXPECT_EQ(f.form->currentPageName(), u"account"_qs);
    EXPECT_EQ(f.picture(u"img_online"_qs), u"site"_qs);
    EXPECT_EQ(f.picture(u"img_account"_qs), u"account2"_qs);
    f.click(u"Img_email"_qs);
    EXPECT_EQ(f.opened.last(), u"mailto:"_qs + Addresses::current().supportMail);
}

TEST(Menu, HoverPicturesAndLabels) {
    Fixture f;
    f.click(u"Image3"_qs);
    f.move(u"img_pylx"_qs);
    EXPECT_EQ(f.picture(u"img_pylx"_qs), u"19"_qs);
    EXPECT_EQ(f.find<QLabel>(u"lbl_pylx"_qs)->palette().color(QPalette::WindowText),
              QColor(0x1c, 0x5f, 0xc0));
    f.move(u"Img_zd"_qs);
    EXPECT_EQ(f.picture(u"img_pylx"_qs), u"h19"_qs);
    EXPECT_EQ(f.picture(u"Img_zd"_qs), u"9"_qs);
    f.move(u"img_lesson"_qs);
    f.move(u"Imgd11"_qs);
    EXPECT_EQ(f.picture(u"img_lesson"_qs), u"h10"_qs);
    EXPECT_EQ(f.picture(u"TntImage4"_qs), u"dh1"_qs);
    EXPECT_EQ(f.hint(), u"Welcome to use Zaruvi"_qs);
    EXPECT_EQ(f.form->state().hoverCode, u"0"_qs);

    f.move(u"Img_about"_qs);
    EXPECT_EQ(f.picture(u"Img_about"_qs), u"about2"_qs);
    EXPECT_EQ(f.hint(), u"About Zaruvi"_qs);
    f.move(u"Img21"_qs);
    EXPECT_EQ(f.picture(u"Img_about"_qs), u"about1"_qs);
}

TEST(Menu, HintsPerLanguageCode) {
    const struct {
        QString yy;
        QString zd, sz;
    } cases[] = {
        {u"1"_qs, u"Chinese-English directory"_qs, u"Preferences"_qs},
        {u"2"_qs, u"将中文翻译成英语"_qs, u"进行系统设置"_qs},
        {u"3"_qs, u"Chinese-English directory"_qs, u"Option"_qs},
        {u"4"_qs, u"將中文翻譯成英語"_qs, u"進行系統設置"_qs},
        // The hint line keeps what the start-up language gave it.
        {u"0"_qs, u"Welcome to use Zaruvi"_qs, u"Welcome to use Zaruvi"_qs},
        {u"x1"_qs, u"Welcome to use Zaruvi"_qs, u"Welcome to use Zaruvi"_qs},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.form->state().yy = c.yy;
        f.click(u"Image3"_qs);
        f.move(u"Img_zd"_qs);
        EXPECT_EQ(f.hint(), c.zd) << c.yy.toStdString();
        f.move(u"Img_sz"_qs);
        EXPECT_EQ(f.hint(), c.sz) << c.yy.toStdString();
    }
}

TEST(Menu, ToolbarTooltips) {
    Fixture f;
    EXPECT_EQ(f.find(u"Img_sz"_qs)->toolTip(), u"Option"_qs);
    EXPECT_EQ(f.find(u"Img_sj"_qs)->toolTip(), u"Update"_qs);
    EXPECT_EQ(f.find(u"Img_about"_qs)->toolTip(), u"About"_qs);
    EXPECT_EQ(f.find(u"Img_zy"_qs)->toolTip(), Addresses::current().webAddress());
    EXPECT_EQ(f.find(u"Img_email"_qs)->toolTip(), u"Emailto:"_qs + Addresses::current().supportMail);
    EXPECT_TRUE(f.find(u"img_help"_qs)->toolTip().isEmpty());
    EXPECT_EQ(f.picture(u"img_help"_qs), u"help1"_qs);
}

TEST(Frame, ResizeRows) {
    Fixture f;
    f.form->resize(800, 600);
    f.form->FormResize();
    EXPECT_EQ(f.find(u"img_close"_qs)->x(), 758);
    EXPECT_EQ(f.find(u"img_zdh"_qs)->x(), 731);
    EXPECT_EQ(f.find(u"img_zhx"_qs)->x(), 704);
    EXPECT_EQ(f.find(u"ComboBox1"_qs)->x(), 605);
    for (const char* b : {"Img_sz", "Img_sj", "Img_zy", "Img_email", "Img_about", "img_help"})
        EXPECT_EQ(f.find(QString::fromLatin1(b))->y(), 600 - 36) << b;
    EXPECT_EQ(f.form->lbl_hint->y(), 575);
    EXPECT_EQ(f.find(u"Img21"_qs)->y(), 542);
    EXPECT_EQ(f.find(u"Img22"_qs)->geometry(), QRect(770, 542, 30, 58));
    EXPECT_EQ(f.find(u"Image23"_qs)->y(), 542 - 34 - 5);
    EXPECT_EQ(f.form->lbl_ver->y(), 503 + 8);

    f.form->resize(1024, 768);
    f.form->FormResize();
    EXPECT_EQ(f.form->Notebook1->width(), 792);
    EXPECT_EQ(f.find(u"img0"_qs)->width(), 797);
    EXPECT_EQ(f.find(u"imgdh"_qs)->width(), 797);
    EXPECT_EQ(f.find(u"Img_sz"_qs)->y(), 768 - 36);
}

TEST(Frame, ResizeWithLevelThreeOpen) {
    Fixture f;
    f.click(u"Image3"_qs);
    f.form->resize(1024, 900);
    f.form->FormResize();
    const int cap = 900 - 58 - 34 - 5;
    EXPECT_EQ(f.find(u"Image2"_qs)->y(), 88);
    EXPECT_EQ(f.find(u"Image3"_qs)->y(), 116);
    EXPECT_EQ(f.find(u"lbl_wl"_qs)->y(), cap - 21);
    EXPECT_EQ(f.find(u"Image4"_qs)->y(), cap - 28);
    // The open panel fills the space between its header and the next.
    EXPECT_EQ(f.find(u"pan3"_qs)->geometry().bottom(), cap - 28 - 3);
}

TEST(Frame, DoubleClickTogglesMaximizeAndRestore) {
    Fixture f;
    f.form->setWindowState(Qt::WindowMaximized);
    QTest::mouseDClick(f.find(u"Imgd11"_qs), Qt::LeftButton);
    EXPECT_FALSE(f.form->isMaximized());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(f.form->size(), QSize(800, 600));
    EXPECT_EQ(f.form->geometry().center().x(), area.center().x());
    EXPECT_EQ(f.picture(u"img_zdh"_qs), u"ZDH3"_qs);
    QTest::mouseDClick(f.find(u"Imgd13"_qs), Qt::LeftButton);
    EXPECT_TRUE(f.form->isMaximized());
    EXPECT_EQ(f.picture(u"img_zdh"_qs), u"ZDH2"_qs);
}

TEST(Frame, ButtonPicturesFollowTheMouse) {
    Fixture f;
    f.form->setWindowState(Qt::WindowNoState);
    f.move(u"img_zdh"_qs);
    EXPECT_EQ(f.picture(u"img_zdh"_qs), u"zdh6"_qs);
    f.move(u"img_close"_qs);
    EXPECT_EQ(f.picture(u"img_close"_qs), u"gb3"_qs);
    f.move(u"img_zhx"_qs);
    EXPECT_EQ(f.picture(u"img_zhx"_qs), u"zxh3"_qs);
    QTest::mousePress(f.find(u"img_zhx"_qs), Qt::LeftButton);
    EXPECT_EQ(f.picture(u"img_zhx"_qs), u"zhx2"_qs);
    f.move(u"Imgd12"_qs);
    EXPECT_EQ(f.picture(u"img_zhx"_qs), u"zhx1"_qs);
    EXPECT_EQ(f.picture(u"img_close"_qs), u"gb1"_qs);
    EXPECT_EQ(f.picture(u"img_zdh"_qs), u"zdh6"_qs); // the right edge leaves the middle button
    f.move(u"Imgd13"_qs);
    EXPECT_EQ(f.picture(u"img_zdh"_qs), u"zdh3"_qs);
}

TEST(Frame, QuitQuestionFollowsTheSystemLanguage) {
    const struct {
        int language;
        QString text;
    } cases[] = {
        {1028, u"你确信要退出吗??"_qs},
        {2052, u"你确信要退出吗?"_qs},
        {1041, u"Are you sure you want to quit?"_qs},
        {1033, u"Are you sure you want to quit?"_qs},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.system.languageId = c.language;
        f.form->state().yy = u"1"_qs;
        f.dialogs.answers = {Dialogs::Answer::No};
        f.form->show();
        f.click(u"img_close"_qs);
        ASSERT_EQ(f.dialogs.shown.size(), 1);
        EXPECT_EQ(f.dialogs.shown[0].text, c.text);
        EXPECT_EQ(f.dialogs.shown[0].caption, u"Question"_qs);
        EXPECT_EQ(f.dialogs.shown[0].icon, Dialogs::Icon::Question);
        EXPECT_EQ(f.dialogs.shown[0].buttons, Dialogs::Buttons::YesNo);
        EXPECT_TRUE(f.form->isVisible());
        EXPECT_EQ(f.picture(u"img_close"_qs), u"gb1"_qs);
    }
    Fixture yes;
    yes.form->show();
    yes.click(u"img_close"_qs);
    EXPECT_FALSE(yes.form->isVisible());
}

TEST(Frame, SpeakPinyinUsesTheVoiceSeam) {
    struct Voice : SyllableVoice {
        QStringList opened;
        int slept = 0;
        bool openSyllable(const QString& path) override {
            opened << QFileInfo(path).completeBaseName();
            return opened.size() < 2;
        }
        void startSyllable() override {}
        void processEvents() override {}
        void sleepMs(int ms) override { slept += ms; }
    } voice;
    Fixture f;
    f.form->setSyllableVoice(&voice);
    f.form->SpeakPinyin(u"nǐ hǎo ma"_qs);
    EXPECT_EQ(voice.opened, (QStringList{u"ni3"_qs, u"hao3"_qs}));
    EXPECT_EQ(voice.slept, 800);
    EXPECT_EQ(f.form->pendingSyllables().text, u"ma "_qs);

    // The default voice plays through the window's engine. This window has none, so no recording opens
    // and the run ends at its first syllable, as on a machine without a sound device.
    f.form->setSyllableVoice(nullptr);
    f.dir.write(u"data/mp3/ni3.mp3"_qs, "x");
    f.form->SpeakPinyin(u"nǐ hǎo"_qs);
    EXPECT_EQ(f.system.slept, 0);
    EXPECT_EQ(f.form->pendingSyllables().text, u"hǎo "_qs);
}

// Not a check: with ZARUVI_GRAB_DIR set, saves the window with each level open, for looking at.
TEST(Frame, GrabScreenshots) {
    const QString out = qEnvironmentVariable("ZARUVI_GRAB_DIR");
    if (out.isEmpty())
        GTEST_SKIP() << "set ZARUVI_GRAB_DIR to save screenshots";
    QDir().mkpath(out);
    for (const QSize size : {QSize(1280, 800), QSize(800, 600)}) {
        Fixture f;
        f.form->resize(size);
        f.form->show();
        f.form->FormResize();
        QCoreApplication::processEvents();
        const QString tag = QString::number(size.width());
        f.form->grab().save(out + u"/level1-"_qs + tag + u".png"_qs);
        f.move(u"Img_ymxx"_qs);
        f.form->grab().save(out + u"/level1-hover-"_qs + tag + u".png"_qs);
        for (const char* header : {"Image2", "Image3", "Image4"}) {
            f.click(QString::fromLatin1(header));
            QCoreApplication::processEvents();
            f.form->grab().save(out + u"/level"_qs + f.form->state().menuLevel + u"-"_qs + tag + u".png"_qs);
        }
    }
}

// The animation viewer lies over the page that opened it, follows the window's size and is emptied by
// any menu navigation; its events caption the initials page's lesson button.
TEST(Frame, NavigationEmptiesTheAnimationViewer) {
    Fixture f;
    // A red square, one frame.
    f.dir.write(u"data/pinyin/b.swf"_qs, QByteArray::fromHex("465753064500000060003e80003e80000c010043"
                                                             "02ffffff9f00010060643840643840"
                                                             "0100ff00000010152c8647a1903a5903a2703a670000"
                                                             "860606010001000040000000"));
    f.form->show();
    f.form->smxx->TntBtnWebClick();
    AnimationViewer* viewer = f.form->scrbox_shenmu;
    ASSERT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->WebBrowser2->hasMovie());
    QTRY_COMPARE(f.form->smxx->TntBtnWeb->text(), AnimationLessons::kDownloadComplete);
    const QWidget* memo = f.find(u"TntMemo2"_qs);
    EXPECT_EQ(viewer->pos(), memo->mapTo(f.form.get(), QPoint()));

    f.form->resize(1200, 800);
    f.form->FormResize();
    EXPECT_EQ(viewer->width(), memo->width());
    EXPECT_EQ(viewer->height(), memo->height() + f.find(u"scrbox_shenmulizi"_qs)->height() + 5);

    f.form->smxx->TntBtnWeb->setText(u"-"_qs);
    f.click(u"Img_ymxx"_qs);
    EXPECT_EQ(f.form->currentPageName(), u"ymxx"_qs);
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_FALSE(viewer->WebBrowser2->hasMovie());
    QTRY_COMPARE(f.form->smxx->TntBtnWeb->text(), AnimationLessons::kDownloadComplete);
}
