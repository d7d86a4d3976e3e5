#include "dialogs/Dialogs.h"
#include "settings/IniFile.h"
#include "settings/Toption.h"
#include "support/ProgramFolder.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {

// The dialog in a program folder; what it asks of the main window is logged.
struct Fixture : test::ProgramFolder {
    QStringList host;
    bool switchSucceeds = true;

    std::unique_ptr<Toption> open(int systemLanguage = 1033) {
        system.languageId = systemLanguage;
        OptionsHost h;
        h.system = &system;
        h.dialogs = &dialogs;
        h.switchLanguage = [this](const QString& code) {
            host << u"switch "_qs + code;
            return switchSucceeds;
        };
        h.setLanguageCode = [this](const QString& code) { host << u"yy "_qs + code; };
        h.setDictionaryLine = [this](const QString& text) { host << u"line "_qs + text; };
        return std::make_unique<Toption>(h);
    }
    QString setting(const QString& section, const QString& key) const {
        return IniFile(dir.path() + u"option.ini"_qs).read(section, key, u"(none)"_qs);
    }
};

} // namespace

TEST(OptionsDialog, IsAFixedModalDialogOnTopWithoutACloseBox) {
    Fixture f;
    auto d = f.open();
    EXPECT_EQ(d->size(), QSize(379, 450));
    EXPECT_EQ(d->minimumSize(), d->maximumSize());
    EXPECT_TRUE(d->isModal());
    EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(d->img_icon->pictureName(), u"option_icon"_qs);
    EXPECT_EQ(d->img_title->pictureName(), u"option_title"_qs);
    // The language group's two columns.
    EXPECT_EQ(d->radio_option2->y(), d->radio_option4->y());
    EXPECT_EQ(d->radio_option6->y(), d->radio_option5->y());
    EXPECT_EQ(d->radio_option2->x(), d->radio_option6->x());
    EXPECT_EQ(d->radio_option2->x(), d->radio_option3->x());
    EXPECT_LT(d->radio_option2->x(), d->radio_option4->x());
    EXPECT_GT(d->radio_option3->y(), d->radio_option6->y());
    EXPECT_EQ(d->TntLabel4->text(), u"VANTRO"_qs);
    EXPECT_FALSE(d->TntLabel4->isEnabled());
}

TEST(OptionsDialog, CreationShowsTheStoredSettings) {
    struct Case {
        const char* ini;
        int system;
        QString title;
        QString languageGroup; // group_option3, showing which file was applied
        QRadioButton* Toption::*language;
        bool update;
        QRadioButton* Toption::*dictionary;
        bool autoSearch;
        bool error;
    } cases[] = {
        // An empty file: follow the system (Japanese captions under the "设置" title on a 1041 system).
        {"", 1041, u"设置"_qs, u"表示言語"_qs, &Toption::radio_option2, false, &Toption::radio_dict1, false,
         false},
        {"", 1028, u"設置"_qs, u"介面語言"_qs, &Toption::radio_option2, false, &Toption::radio_dict1, false,
         false},
        {"", 2052, u"设置"_qs, u"界面语言"_qs, &Toption::radio_option2, false, &Toption::radio_dict1, false,
         false},
        {"", 1033, u"Option"_qs, u"Interface language"_qs, &Toption::radio_option2, false,
         &Toption::radio_dict1, false, false},
        {"[language]\nlanguage=1\n", 2052, u"Option"_qs, u"表示言語"_qs, &Toption::radio_option3, false,
         &Toption::radio_dict1, false, false},
        {"[language]\nlanguage=2\n", 1033, u"设置"_qs, u"界面语言"_qs, &Toption::radio_option4, false,
         &Toption::radio_dict1, false, false},
        {"[language]\nlanguage=3\n", 1041, u"Option"_qs, u"Interface language"_qs, &Toption::radio_option5,
         false, &Toption::radio_dict1, false, false},
        {"[language]\nlanguage=4\n", 1033, u"設置"_qs, u"介面語言"_qs, &Toption::radio_option6, false,
         &Toption::radio_dict1, false, false},
        // Out of range: no language, designed captions and choice.
        {"[language]\nlanguage=7\n", 1033, u"Option"_qs, u"界面语言"_qs, &Toption::radio_option2, false,
         &Toption::radio_dict1, false, false},
        {"[start]\nupdate=1\n[dict]\nselect=2\nautosearch=1\n", 1033, u"Option"_qs, u"Interface language"_qs,
         &Toption::radio_option2, true, &Toption::radio_dict2, true, false},
        // Neither 0 nor 1, neither 1 nor 2: the designed states stay.
        {"[start]\nupdate=2\n[dict]\nselect=3\nautosearch=5\n", 1033, u"Option"_qs, u"Interface language"_qs,
         &Toption::radio_option2, false, &Toption::radio_dict1, true, false},
        // Not a whole number: "Has an error!" and the later steps are skipped.
        {"[language]\nlanguage=x\n[start]\nupdate=1\n[dict]\nautosearch=0\n", 1033, u"Option"_qs,
         u"界面语言"_qs, &Toption::radio_option2, false, &Toption::radio_dict1, true, true},
        {"[language]\nlanguage=4\n[start]\nupdate=one\n[dict]\nselect=2\n", 1033, u"設置"_qs, u"介面語言"_qs,
         &Toption::radio_option6, false, &Toption::radio_dict1, true, true},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.dir.write(u"option.ini"_qs, c.ini);
        auto d = f.open(c.system);
        const std::string what = std::string(c.ini) + " on " + std::to_string(c.system);
        EXPECT_EQ(d->windowTitle(), c.title) << what;
        EXPECT_EQ(d->group_option3->title(), c.languageGroup) << what;
        EXPECT_TRUE(((*d).*c.language)->isChecked()) << what;
        EXPECT_EQ(d->chk_update->isChecked(), c.update) << what;
        EXPECT_TRUE(((*d).*c.dictionary)->isChecked()) << what;
        EXPECT_EQ(d->chkSousuo->isChecked(), c.autoSearch) << what;
        if (c.error) {
            ASSERT_EQ(f.dialogs.shown.size(), 1) << what;
            EXPECT_EQ(f.dialogs.shown[0].text, u"Has an error!"_qs);
            EXPECT_EQ(f.dialogs.shown[0].icon, Dialogs::Icon::None);
        } else {
            EXPECT_TRUE(f.dialogs.shown.isEmpty()) << what << f.dialogs.texts().join(u'|').toStdString();
        }
        EXPECT_TRUE(f.host.isEmpty()) << what; // creation changes nothing in the main window
    }
}

TEST(OptionsDialog, AMissingLanguageFileIsTheOneErrorAndSkipsTheRest) {
    struct Case {
        QString missing;
        QString title;
    } cases[] = {
        {u"Simplified Chinese.ini"_qs, u"Option"_qs}, // read first, before the chosen language
        {u"English.ini"_qs, u"Option"_qs},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.removeLanguageFile(c.missing);
        f.dir.write(u"option.ini"_qs, "[language]\nlanguage=3\n[start]\nupdate=1\n");
        auto d = f.open();
        ASSERT_EQ(f.dialogs.texts(), QStringList{u"Has an error!"_qs}) << c.missing.toStdString();
        EXPECT_EQ(d->windowTitle(), c.title);
        EXPECT_EQ(d->group_option3->title(), u"界面语言"_qs);
        EXPECT_TRUE(d->radio_option2->isChecked());
        EXPECT_FALSE(d->chk_update->isChecked());
        EXPECT_TRUE(d->chkSousuo->isChecked());
    }
}

TEST(OptionsDialog, OkWritesInOrderAndSwitchesEvenWhenUnchanged) {
    struct Case {
        const char* ini;
        std::function<void(Toption&)> choose;
        QString update, select, autoSearch, language, line;
    } cases[] = {
        // update "2" shows unchecked, so OK writes "0"; select "3" keeps Dr.eye, so OK writes "1".
        {"[start]\nupdate=2\n[dict]\nselect=3\n", [](Toption&) {}, u"0"_qs, u"1"_qs, u"0"_qs, u"0"_qs,
         u"Search with Dr.eye"_qs},
        {"[language]\nlanguage=3\n", [](Toption&) {}, u"0"_qs, u"1"_qs, u"0"_qs, u"3"_qs,
         u"Search with Dr.eye"_qs},
        {"",
         [](Toption& d) {
             d.radio_option5->setChecked(true);
             d.chk_update->setChecked(true);
             d.radio_dict2->setChecked(true);
             d.chkSousuo->setChecked(true);
         },
         u"1"_qs, u"2"_qs, u"1"_qs, u"3"_qs, u"Search with google"_qs},
        {"", [](Toption& d) { d.radio_option3->setChecked(true); }, u"0"_qs, u"1"_qs, u"0"_qs, u"1"_qs,
         u"Search with Dr.eye"_qs},
        {"", [](Toption& d) { d.radio_option4->setChecked(true); }, u"0"_qs, u"1"_qs, u"0"_qs, u"2"_qs,
         u"Search with Dr.eye"_qs},
        {"", [](Toption& d) { d.radio_option6->setChecked(true); }, u"0"_qs, u"1"_qs, u"0"_qs, u"4"_qs,
         u"Search with Dr.eye"_qs},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.dir.write(u"option.ini"_qs, c.ini);
        auto d = f.open();
        c.choose(*d);
        d->button_option1->click();
        EXPECT_EQ(d->result(), QDialog::Accepted) << c.ini;
        EXPECT_EQ(f.setting(u"start"_qs, u"update"_qs), c.update) << c.ini;
        EXPECT_EQ(f.setting(u"dict"_qs, u"select"_qs), c.select);
        EXPECT_EQ(f.setting(u"dict"_qs, u"autosearch"_qs), c.autoSearch);
        EXPECT_EQ(f.setting(u"language"_qs, u"language"_qs), c.language);
        EXPECT_EQ(f.host,
                  (QStringList{u"line "_qs + c.line, u"switch "_qs + c.language, u"yy "_qs + c.language}));
    }
}

TEST(OptionsDialog, CancelWritesNothing) {
    for (const QByteArray& ini :
         {QByteArray(), QByteArray("[language]\r\nlanguage=2\r\n[dict]\r\nselect=2\r\n")}) {
        Fixture f;
        if (!ini.isEmpty())
            f.dir.write(u"option.ini"_qs, ini);
        auto d = f.open();
        d->radio_option5->setChecked(true);
        d->chk_update->setChecked(true);
        d->radio_dict1->setChecked(true);
        d->chkSousuo->setChecked(false);
        d->button_reg2->click();
        EXPECT_EQ(d->result(), QDialog::Rejected);
        EXPECT_EQ(f.dir.exists(u"option.ini"_qs), !ini.isEmpty());
        if (!ini.isEmpty()) {
            EXPECT_EQ(f.dir.read(u"option.ini"_qs), ini);
        }
        EXPECT_TRUE(f.host.isEmpty());
    }
}

TEST(OptionsDialog, OkStopsWhereTheLanguageOrTheFileFails) {
    {
        // The main window could not read the language file: it has reported that; the code is kept.
        Fixture f;
        f.switchSucceeds = false;
        auto d = f.open();
        d->radio_option3->setChecked(true);
        d->button_option1->click();
        EXPECT_NE(d->result(), QDialog::Accepted);
        EXPECT_EQ(f.host, (QStringList{u"line Search with Dr.eye"_qs, u"switch 1"_qs}));
        EXPECT_EQ(f.setting(u"language"_qs, u"language"_qs), u"(none)"_qs);
        EXPECT_EQ(f.setting(u"start"_qs, u"update"_qs), u"0"_qs);
    }
    {
        // option.ini cannot be written (a folder stands in its place): reported, nothing else happens.
        Fixture f;
        QDir().mkpath(f.dir.path() + u"option.ini"_qs);
        auto d = f.open();
        d->button_option1->click();
        EXPECT_NE(d->result(), QDialog::Accepted);
        ASSERT_EQ(f.dialogs.shown.size(), 1);
        EXPECT_EQ(f.dialogs.shown[0].icon, Dialogs::Icon::Error);
        EXPECT_TRUE(f.dialogs.shown[0].text.startsWith(u"Unable to write to "_qs))
            << f.dialogs.shown[0].text.toStdString();
        EXPECT_TRUE(f.host.isEmpty());
    }
}
