#include "app/Addresses.h"
#include "app/TForm1.h"
#include "audio/CourseAudio.h"
#include "characters/PictureCardPage.h"
#include "characters/ReadingPage.h"
#include "characters/WritingPage.h"
#include "course_data/AppFolder.h"
#include "course_data/TextFiles.h"
#include "pinyin/ConversionPage.h"
#include "pinyin/ExercisePage.h"
#include "pinyin/FinalsPage.h"
#include "pinyin/InitialsPage.h"
#include "pinyin/SyllableTablePage.h"
#include "support/LocalHttpServer.h"
#include "support/ProgramFolder.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::TempFolder;

namespace {

struct Fixture : test::ProgramFolder {
    int splashClosed = 0;

    std::unique_ptr<TForm1> start() {
        Services services = this->services();
        services.closeSplash = [this] { ++splashClosed; };
        return std::make_unique<TForm1>(services);
    }
};

} // namespace

TEST(Startup, RunsEveryStepInOrderWithNoDataFolder) {
    Fixture f;
    auto form = f.start();
    const QStringList expected{u"centre"_qs,           u"envelope pictures"_qs, u"audio version"_qs,
                               u"playback"_qs,         u"recording"_qs,         u"recording buffer"_qs,
                               u"recording inputs"_qs, u"settings"_qs,          u"language"_qs,
                               u"menu_23"_qs,          u"help picture"_qs,      u"state"_qs,
                               u"page backgrounds"_qs, u"initials grid"_qs,     u"syllable grid"_qs,
                               u"finals grid"_qs,      u"start-up texts"_qs,    u"card lists"_qs,
                               u"exercise board"_qs,   u"update setting"_qs,    u"close splash"_qs};
    EXPECT_EQ(form->lifecycleLog(), expected);
    EXPECT_EQ(f.splashClosed, 1);
    // Without a data folder the first initial's mouth picture is missing, which is reported.
    ASSERT_EQ(f.dialogs.shown.size(), 1);
    EXPECT_TRUE(f.dialogs.shown[0].text.contains(u"b.bmp"_qs));
    EXPECT_EQ(form->state().yy, u"3"_qs);
    EXPECT_EQ(form->lbl_ver->text(), u"4.51"_qs);
    EXPECT_EQ(form->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(form->currentPageName(), u"smxx"_qs);
    EXPECT_EQ(form->ktsz->cmb_lb->count(), 0);
    EXPECT_TRUE(form->ktsz->lst_js.isEmpty());
    EXPECT_FALSE(f.dir.exists(u"option.ini"_qs)); // nothing is written at start-up

    form.reset();
}

TEST(Startup, ShutdownReleasesInOrder) {
    Fixture f;
    auto form = f.start();
    const qsizetype before = form->lifecycleLog().size();
    form->FormDestroy();
    form->FormDestroy(); // once only
    const QStringList tail = form->lifecycleLog().mid(before);
    EXPECT_EQ(tail, (QStringList{u"close lookup thread"_qs, u"free recording buffer"_qs,
                                 u"release recording"_qs, u"release playback"_qs, u"stop audio"_qs}));
}

TEST(Startup, FourteenPagesInTheirOrder) {
    Fixture f;
    auto form = f.start();
    QStringList names;
    for (int i = 0; i < form->Notebook1->count(); ++i)
        names.append(form->Notebook1->widget(i)->objectName());
    EXPECT_EQ(names, (QStringList{u"smxx"_qs, u"ymxx"_qs, u"dzxx"_qs, u"xxhz"_qs, u"hsk"_qs, u"pyzh"_qs,
                                  u"kyyd"_qs, u"pylx"_qs, u"ktsz"_qs, u"zd"_qs, u"kecheng"_qs, u"dh"_qs,
                                  u"account"_qs, u"pd"_qs}));
    EXPECT_TRUE(form->selectPage(u"hsk"_qs));
    EXPECT_EQ(form->currentPageName(), u"hsk"_qs);
    EXPECT_FALSE(form->selectPage(u"nope"_qs));
    EXPECT_EQ(form->currentPageName(), u"hsk"_qs);
}

TEST(Startup, SettingsDecideLanguageVersionAndUpdateCheck) {
    struct Case {
        QByteArray ini;
        int system;
        QString yy;
        QString version;
        QString menu;
        int combo;
        bool update;
    } cases[] = {
        {"", 1033, u"3"_qs, u"4.51"_qs, u"menu_23"_qs, 0, false},
        {"[language]\nlanguage=0\n", 1028, u"0"_qs, u"4.51"_qs, u"menu_22"_qs, 2, false},
        {"[language]\nlanguage=0\n", 1041, u"0"_qs, u"4.51"_qs, u"menu_23"_qs, 0, false},
        {"[LANGUAGE]\nLanguage=7\n[version]\nversion=5.0\n", 1033, u"7"_qs, u"5.0"_qs, QString(), 0, false},
        {"[language]\nlanguage=two\n[start]\nupdate=2\n", 1033, u"two"_qs, u"4.51"_qs, QString(), 0, true},
        {"[language]\nlanguage=1\n[start]\nupdate=1\n", 1033, u"1"_qs, u"4.51"_qs, u"menu_24"_qs, 3, true},
        {"\x01\x02garbage\xFF[[[\n", 1033, u"3"_qs, u"4.51"_qs, u"menu_23"_qs, 0, false},
    };
    // The update check asks a local server that has no update text, never the outside world.
    test::LocalHttpServer server;
    Addresses site;
    site.site = server.origin();
    Addresses::setForTesting(site);
    for (const Case& c : cases) {
        Fixture f;
        f.system.languageId = c.system;
        f.dir.write(u"option.ini"_qs, c.ini);
        auto form = f.start();
        const QStringList& log = form->lifecycleLog();
        EXPECT_EQ(form->state().yy, c.yy) << c.ini.constData();
        EXPECT_EQ(form->lbl_ver->text(), c.version);
        for (const QString& m : {u"menu_21"_qs, u"menu_22"_qs, u"menu_23"_qs, u"menu_24"_qs})
            EXPECT_EQ(log.contains(m), m == c.menu) << c.ini.constData() << " " << m.toStdString();
        EXPECT_EQ(form->ComboBox1->currentIndex(), c.combo);
        EXPECT_EQ(log.contains(u"update check"_qs), c.update);
        EXPECT_EQ(log.last(), u"close splash"_qs);
    }
    EXPECT_EQ(server.requestCount(), 2);
    Addresses::setForTesting(Addresses());
}

TEST(Startup, FillsTheGridsAndTheExerciseBoard) {
    Fixture f;
    auto form = f.start();
    EXPECT_EQ(form->smxx->TntStringGrid1->cell(1, 5), u"s"_qs);
    EXPECT_EQ(form->smxx->TntStringGrid1->cell(1, 6), QString());
    EXPECT_EQ(form->pd->StringGrid1->cell(1, 9), u"y"_qs);
    EXPECT_EQ(form->ymxx->TntStringGrid2->cell(2, 1), u"\u00FCan"_qs);
    EXPECT_EQ(form->ymxx->TntStringGrid2->cell(2, 6), QString());

    ExercisePage* p = form->pylx;
    ASSERT_EQ(p->lx_hz.size(), 28);
    ASSERT_EQ(p->lx_py.size(), 28);
    ASSERT_EQ(p->lx_play.size(), 14);
    EXPECT_EQ(p->lx_py[5]->geometry(), QRect(248, 126, 110, 28));
    EXPECT_EQ(p->lx_hz[27]->geometry(), QRect(470, 429, 110, 21));
    EXPECT_EQ(p->lx_play[13]->pos(), QPoint(340, 411));
    EXPECT_EQ(p->lx_play[0]->pos(), QPoint(120, 75));
}

TEST(Startup, LoadsTextsAndCardLists) {
    Fixture f;
    QDir().mkpath(f.dir.path() + u"data/py"_qs);
    QDir().mkpath(f.dir.path() + u"data/xxnr"_qs);
    WriteTextFile(f.dir.path() + u"data/py/py.txt"_qs, u" 一yī"_qs, true);
    WriteTextFile(f.dir.path() + u"data/xxnr/3500.txt"_qs, u"一 "_qs, false);
    f.dir.write(u"data/Picture/card_list.txt"_qs, "\xEF\xBB\xBF"
                                                  "fruit\r\nanimal\r\n");
    f.dir.write(u"data/Picture/Fruit/fruit-list.txt"_qs, "\xEF\xBB\xBF"
                                                         "苹果,Apple,píng guǒ\r\n");
    auto form = f.start();
    EXPECT_EQ(form->state().texts.py, u" 一yī"_qs);
    EXPECT_EQ(form->state().texts.hz3500, u"一 "_qs);
    EXPECT_EQ(form->ktsz->cmb_lb->count(), 2);
    EXPECT_EQ(form->ktsz->cmb_lb->currentText(), u"fruit"_qs);
    EXPECT_EQ(form->ktsz->lst_js, QStringList{u"苹果,Apple,píng guǒ"_qs});
}

// A window given no sound engine runs silent: it starts without a sound message, and its engine opens
// no stream, plays nothing and keeps nothing, however much is played.
TEST(Startup, WithoutAnAudioEngineTheWindowIsSilent) {
    Fixture f;
    test::writeFirstMouthPicture(f.dir);
    const QString sound = f.dir.write(u"data/mp3/a1.mp3"_qs, "ID3");
    auto form = f.start();
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    AudioEngine* engine = form->audio()->engine();
    for (int i = 0; i < 3; ++i)
        form->audio()->PlayFile(sound);
    EXPECT_FALSE(AudioEngine::isValid(form->audio()->playbackStream()));
    EXPECT_FALSE(AudioEngine::isValid(engine->streamFromFile(sound, false)));
    EXPECT_FALSE(AudioEngine::isValid(engine->streamFromMemory("RIFF", true)));
    EXPECT_TRUE(form->audio()->modelPath().isEmpty());
}

TEST(Startup, PagesAreBuiltWhenFirstShownAndShareOneBackground) {
    Fixture f;
    auto form = f.start();
    form->resize(1100, 760);
    form->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->smxx->isBuilt());
    EXPECT_FALSE(form->kyyd->isBuilt());
    EXPECT_FALSE(form->xxhz->isBuilt());
    EXPECT_FALSE(form->pyzh->isBuilt());

    for (int i = 0; i < form->Notebook1->count(); ++i) {
        EXPECT_TRUE(form->selectPage(form->Notebook1->widget(i)->objectName()));
        QCoreApplication::processEvents();
    }
    const qint64 key = form->smxx->background()->pixmap().cacheKey();
    for (int i = 0; i < form->Notebook1->count(); ++i) {
        auto* p = static_cast<Page*>(form->Notebook1->widget(i));
        EXPECT_TRUE(p->isBuilt()) << p->objectName().toStdString();
        EXPECT_EQ(p->background()->pixmap().cacheKey(), key) << p->objectName().toStdString();
    }
    // A page built while the window is up is placed by the window's layout rows like the others.
    const int w = form->width(), h = form->height();
    EXPECT_EQ(form->kyyd->mem_rkl->size(), QSize(w - 250, h - 185));
    EXPECT_EQ(form->pyzh->TntMemo10->size(), QSize(w - 363, h - 335));
}
