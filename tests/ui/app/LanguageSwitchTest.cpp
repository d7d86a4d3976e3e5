#include "app/MainMenu.h"
#include "app/TForm1.h"
#include "characters/HskPage.h"
#include "characters/WritingPage.h"
#include "dictionary/DictionaryPage.h"
#include "kit/Controls.h"
#include "pinyin/ConversionPage.h"
#include "settings/IniFile.h"
#include "settings/LanguageFile.h"
#include "settings/Toption.h"
#include "support/ProgramFolder.h"

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {

struct Fixture : test::ProgramFolder {
    std::unique_ptr<TForm1> form;

    explicit Fixture(const QByteArray& ini = QByteArray(), int systemLanguage = 1033) {
        test::writeFirstMouthPicture(dir);
        system.languageId = systemLanguage;
        if (!ini.isNull())
            dir.write(u"option.ini"_qs, ini);
    }
    ~Fixture() { form.reset(); }
    // The window with every page built, as after a walk through the menu.
    TForm1& start() {
        startUnbuilt();
        for (int i = 0; i < form->Notebook1->count(); ++i)
            static_cast<Page*>(form->Notebook1->widget(i))->ensureBuilt();
        return *form;
    }
    // The window as it starts: pages not shown yet have built only what start-up needs.
    TForm1& startUnbuilt() {
        form = std::make_unique<TForm1>(services());
        return *form;
    }
    QString caption(const QString& label) const { return form->findChild<QLabel*>(label)->text(); }
    QStringList lessons() const {
        QStringList out;
        for (int i = 0; i < form->xxhz->TntComboBox1->count(); ++i)
            out << form->xxhz->TntComboBox1->itemText(i);
        return out;
    }
    QString setting() const {
        return IniFile(dir.path() + u"option.ini"_qs).read(u"language"_qs, u"language"_qs, u"(none)"_qs);
    }
};

QStringList englishLessons() {
    QStringList out;
    for (int i = 1; i <= 10; ++i)
        out << u"Lesson %1"_qs.arg(i);
    return out;
}

} // namespace

TEST(LanguageSwitch, EachMenuItemAppliesItsFileAndLayout) {
    Fixture f(QByteArray("[language]\r\nlanguage=7\r\n"));
    TForm1& w = f.start();
    const QStringList chinese = f.lessons();
    EXPECT_EQ(chinese.first(), u"第一课"_qs);
    EXPECT_EQ(f.caption(u"lbl_cj"_qs), u"初级"_qs); // "7" applies nothing

    struct Step {
        bool (TForm1::*click)();
        QString beginner;
        int combo;
        int radioLeft;
        int hskLeft, hskWidth;
        bool englishLessons;
    } steps[] = {
        {&TForm1::menu_22Click, u"初級"_qs, 2, 24, 60, 245, false},
        {&TForm1::menu_23Click, u"Beginner"_qs, 0, 2, 128, 176, true},
        // Japanese changes no layout: the English widths and lesson names stay.
        {&TForm1::menu_24Click, u"初級"_qs, 3, 2, 128, 176, true},
        {&TForm1::menu_21Click, u"初级"_qs, 1, 24, 60, 245, true},
    };
    for (const Step& s : steps) {
        EXPECT_TRUE((w.*s.click)());
        EXPECT_EQ(f.caption(u"lbl_cj"_qs), s.beginner);
        EXPECT_EQ(w.ComboBox1->currentIndex(), s.combo);
        EXPECT_EQ(w.pyzh->radio_pyzh1->x(), s.radioLeft);
        for (QWidget* field : std::initializer_list<QWidget*>{w.hsk->hsk_xh, w.hsk->hsk_py, w.hsk->hsk_cx,
                                                              w.hsk->hsk_english}) {
            EXPECT_EQ(field->x(), s.hskLeft) << field->objectName().toStdString();
            EXPECT_EQ(field->width(), s.hskWidth);
        }
        EXPECT_EQ(w.hsk->label_hsk3->geometry().right(), s.hskLeft - 7); // captions end just before
        EXPECT_EQ(f.lessons(), s.englishLessons ? englishLessons() : chinese);
        EXPECT_EQ(w.xxhz->TntComboBox1->currentIndex(), 0);
    }
    // The switches neither store a language nor change the code.
    EXPECT_EQ(w.state().yy, u"7"_qs);
    EXPECT_EQ(f.setting(), u"7"_qs);
    EXPECT_TRUE(f.dialogs.shown.isEmpty()) << f.dialogs.texts().join(u'|').toStdString();
}

// Pages build most of their controls when first shown, after any number of switches: they come up with
// the captions, placements and lesson names the switches gave the rest of the window.
TEST(LanguageSwitch, APageBuiltLaterLooksAsIfItHadBeenThere) {
    Fixture f(QByteArray("[language]\r\nlanguage=3\r\n")); // English at start-up
    TForm1& w = f.startUnbuilt();
    ASSERT_FALSE(w.xxhz->isBuilt());
    ASSERT_FALSE(w.hsk->isBuilt());
    ASSERT_FALSE(w.pyzh->isBuilt());
    EXPECT_TRUE(w.menu_24Click()); // then Japanese

    for (Page* p : std::initializer_list<Page*>{w.xxhz, w.hsk, w.pyzh})
        p->ensureBuilt();
    const auto japanese = LanguageFile::load(AppFolder(f.dir.path()), u"Japanese"_qs);
    ASSERT_TRUE(japanese.file);
    for (const char* name : {"label_demo", "label_size"})
        EXPECT_EQ(f.caption(QString::fromLatin1(name)),
                  japanese.file->caption(QString::fromLatin1(name)).value())
            << name;
    EXPECT_EQ(f.lessons(), englishLessons());
    EXPECT_EQ(w.pyzh->radio_pyzh1->x(), 2);
    EXPECT_EQ(w.hsk->hsk_py->x(), 128);
    EXPECT_EQ(w.hsk->hsk_py->width(), 176);
}

TEST(LanguageSwitch, TheMenuItemsAreActionsOfAMenuNeverShown) {
    Fixture f;
    TForm1& w = f.start();
    EXPECT_FALSE(w.TntPopupMenu1->isVisible());
    EXPECT_EQ(w.TntPopupMenu1->actions(), (QList<QAction*>{w.menu_21, w.menu_22, w.menu_23, w.menu_24}));
    // English at start-up gave them their English captions; triggering one switches.
    EXPECT_EQ(w.menu_24->text(), u"日本語"_qs);
    w.menu_24->trigger();
    EXPECT_EQ(w.ComboBox1->currentIndex(), 3);
    EXPECT_EQ(f.caption(u"lbl_zd"_qs), u"辞書"_qs);
}

TEST(LanguageSwitch, TheChooserStoresTheChoiceAndKeepsTheCode) {
    struct Case {
        int item;
        QString stored;
        QString beginner;
    } cases[] = {
        {3, u"1"_qs, u"初級"_qs},
        {1, u"2"_qs, u"初级"_qs},
        {2, u"4"_qs, u"初級"_qs},
        {0, u"3"_qs, u"Beginner"_qs},
    };
    for (const Case& c : cases) {
        Fixture f(QByteArray("[language]\r\nlanguage=2\r\n"));
        TForm1& w = f.start();
        EXPECT_EQ(w.ComboBox1->currentIndex(), 1);
        w.ComboBox1->setCurrentIndex(c.item);
        Q_EMIT w.ComboBox1->activated(c.item);
        EXPECT_EQ(f.setting(), c.stored);
        EXPECT_EQ(w.state().yy, u"2"_qs); // the hint line keeps its language until the next start
        EXPECT_EQ(f.caption(u"lbl_cj"_qs), c.beginner);
    }
}

TEST(LanguageSwitch, StartUpSetsTheChooserWithoutStoringAnything) {
    for (const QByteArray& ini :
         {QByteArray("[language]\r\nlanguage=1\r\n"), QByteArray("[language]\r\nlanguage=4\r\n")}) {
        Fixture f(ini);
        TForm1& w = f.start();
        EXPECT_EQ(w.ComboBox1->currentIndex(), ini.contains("=1") ? 3 : 2);
        EXPECT_EQ(f.dir.read(u"option.ini"_qs), ini);
    }
    // Code 0 on a Japanese system: English, and the code stays 0.
    Fixture f(QByteArray("[language]\r\nlanguage=0\r\n"), 1041);
    TForm1& w = f.start();
    EXPECT_EQ(f.caption(u"lbl_cj"_qs), u"Beginner"_qs);
    EXPECT_EQ(w.state().yy, u"0"_qs);
}

TEST(LanguageSwitch, AFileAppliesToTheWholeWindowAsWritten) {
    Fixture f;
    f.dir.write(u"language/English.ini"_qs, "lbl_hint.Caption = Hello\r\n"
                                            "Image1.Caption =x\r\n"
                                            "menu_23.Caption =English\r\n"
                                            "group_hsk4.Caption =Show\r\n"
                                            "label_hsk1.Caption =No.");
    TForm1& w = f.start();
    EXPECT_EQ(w.lbl_hint->text(), u" Hello"_qs);
    EXPECT_EQ(w.menu->Image1->text(), QString()); // an image takes no caption
    EXPECT_FALSE(w.menu->Image1->pictureName().isEmpty());
    EXPECT_FALSE(w.menu->Image1->grab().isNull());
    EXPECT_EQ(w.menu_23->text(), u"English"_qs);
    EXPECT_EQ(w.hsk->group_hsk4->title(), u"Show"_qs);
    EXPECT_EQ(w.hsk->label_hsk1->text(), QString()); // no line break after the last entry
    EXPECT_EQ(f.caption(u"lbl_cj"_qs), u"初级"_qs);  // not named: designed
    EXPECT_EQ(w.ComboBox1->itemText(0), u"English"_qs);
}

TEST(LanguageSwitch, AMissingFileIsReportedAndChangesNothing) {
    Fixture f;
    f.removeLanguageFile(u"English.ini"_qs);
    TForm1& w = f.start();
    // Start-up reports it and goes on to its end.
    ASSERT_EQ(f.dialogs.shown.size(), 1);
    EXPECT_EQ(f.dialogs.shown[0].icon, Dialogs::Icon::Error);
    EXPECT_EQ(f.dialogs.shown[0].text, u"Cannot open file \""_qs + f.dir.path() +
                                           u"language/english.ini\". No such file or directory."_qs);
    EXPECT_EQ(w.lifecycleLog().last(), u"close splash"_qs);
    EXPECT_EQ(f.caption(u"lbl_cj"_qs), u"初级"_qs);
    EXPECT_EQ(f.lessons().first(), u"第一课"_qs);
    EXPECT_EQ(w.hsk->hsk_xh->width(), 245);

    // The chooser: nothing changes and nothing is stored.
    f.removeLanguageFile(u"Japanese.ini"_qs);
    w.ComboBox1->setCurrentIndex(3);
    Q_EMIT w.ComboBox1->activated(3);
    EXPECT_EQ(f.dialogs.shown.size(), 2);
    EXPECT_FALSE(f.dir.exists(u"option.ini"_qs));
    EXPECT_EQ(f.caption(u"lbl_cj"_qs), u"初级"_qs);
}

TEST(LanguageSwitch, OptionsOkSwitchesTheWindowAndSetsTheCode) {
    struct Case {
        int system;
        QRadioButton* Toption::*radio;
        QString code;
        QString beginner;
    } cases[] = {
        {1041, &Toption::radio_option2, u"0"_qs, u"Beginner"_qs}, // Japanese is not detected here
        {1028, &Toption::radio_option2, u"0"_qs, u"初級"_qs},
        {1033, &Toption::radio_option3, u"1"_qs, u"初級"_qs},
        {1033, &Toption::radio_option5, u"3"_qs, u"Beginner"_qs},
    };
    for (const Case& c : cases) {
        Fixture f(QByteArray(), c.system);
        TForm1& w = f.start();
        w.menu_21Click(); // something else first, so the switch shows
        QLabel* zidian = w.zd->lblZidian;
        bool opened = false;
        w.setModalRunner([&](QDialog& dialog) {
            opened = true;
            auto& options = static_cast<Toption&>(dialog);
            ((options).*c.radio)->setChecked(true);
            options.radio_dict2->setChecked(true);
            options.button_option1->click();
        });
        w.Img_szClick();
        EXPECT_TRUE(opened);
        EXPECT_EQ(f.setting(), c.code);
        EXPECT_EQ(w.state().yy, c.code);
        EXPECT_EQ(f.caption(u"lbl_cj"_qs), c.beginner);
        EXPECT_EQ(zidian->text(), u"Search with google"_qs);
    }
}

TEST(LanguageSwitch, EveryOpeningBuildsTheDialogAfresh) {
    Fixture f;
    TForm1& w = f.start();
    QList<bool> updates;
    w.setModalRunner([&](QDialog& dialog) {
        auto& options = static_cast<Toption&>(dialog);
        updates << options.chk_update->isChecked();
        options.chk_update->setChecked(true);
        options.button_option1->click();
    });
    w.Img_szClick();
    w.Img_szClick();
    EXPECT_EQ(updates, (QList<bool>{false, true}));
    EXPECT_TRUE(w.findChildren<Toption*>().isEmpty());
}
