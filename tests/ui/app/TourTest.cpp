// A walk through every page on a real data folder, saving a picture of each: how the program is looked at
// before a change is called done. Skipped unless ZARUVI_TOUR_DIR (where the pictures go) and
// ZARUVI_TOUR_FOLDER (a program folder holding data/) are set. With ZARUVI_TOUR_SOUND=1 it plays through
// the real audio engine and the real clock (run it with SDL's disk driver to keep what was played).
// ZARUVI_TOUR_LANGUAGE (English, Simplified Chinese, Traditional Chinese or Japanese, or its code 3, 2, 4,
// 1) walks in that interface language; the Options dialog then follows it as the system language.
#include "app/TForm1.h"
#include "audio/SdlAudioEngine.h"
#include "course_data/AppFolder.h"
#include "support/PageWalk.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {

// The language code and system language for a language named by the environment; English by default.
struct TourLanguage {
    QString code;
    int systemLanguage;
};
TourLanguage tourLanguage() {
    const QString wanted = qEnvironmentVariable("ZARUVI_TOUR_LANGUAGE", u"English"_qs).trimmed();
    const struct {
        QString name, code;
        int system;
    } languages[] = {
        {u"English"_qs, u"3"_qs, 1033},
        {u"Simplified Chinese"_qs, u"2"_qs, 2052},
        {u"Traditional Chinese"_qs, u"4"_qs, 1028},
        {u"Japanese"_qs, u"1"_qs, 1041},
    };
    for (const auto& l : languages)
        if (wanted.compare(l.name, Qt::CaseInsensitive) == 0 || wanted == l.code)
            return {l.code, l.system};
    ADD_FAILURE() << "ZARUVI_TOUR_LANGUAGE: no language " << wanted.toStdString();
    return {u"3"_qs, 1033};
}

struct Tour {
    FakeSystem fakeSystem;
    LinuxSystem realSystem;
    FakeDialogs dialogs;
    std::unique_ptr<SdlAudioEngine> audio;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<test::PageWalk> walk;

    Tour(const QString& folder, const QString& pictures, QSize size) {
        AppFolder::setCurrentForTesting(folder);
        Services services;
        services.system = &fakeSystem;
        services.dialogs = &dialogs;
        if (qEnvironmentVariable("ZARUVI_TOUR_SOUND") == u"1"_qs) {
            audio = std::make_unique<SdlAudioEngine>();
            services.audio = audio.get();
            services.system = &realSystem;
        }
        const TourLanguage language = tourLanguage();
        fakeSystem.languageId = language.systemLanguage;
        form = std::make_unique<TForm1>(services);
        // As the chooser would, but without storing the choice in the folder's option.ini.
        form->switchLanguageForCode(language.code);
        form->state().yy = language.code;
        form->resize(size);
        form->show();
        walk = std::make_unique<test::PageWalk>(test::PageWalk{*form, pictures, audio != nullptr});
        walk->settle();
    }
    ~Tour() {
        walk.reset();
        form.reset();
        AppFolder::setCurrentForTesting(QString());
    }
};

} // namespace

TEST(Tour, EveryPage) {
    const QString out = qEnvironmentVariable("ZARUVI_TOUR_DIR");
    const QString folder = qEnvironmentVariable("ZARUVI_TOUR_FOLDER");
    if (out.isEmpty() || folder.isEmpty())
        GTEST_SKIP() << "set ZARUVI_TOUR_DIR and ZARUVI_TOUR_FOLDER to walk through the pages";
    QDir().mkpath(out);
    const QString size = qEnvironmentVariable("ZARUVI_TOUR_SIZE", u"1280x800"_qs);
    Tour t(folder, out, QSize(size.section(u'x', 0, 0).toInt(), size.section(u'x', 1, 1).toInt()));

    t.walk->everyPage();
    EXPECT_TRUE(t.dialogs.shown.isEmpty()) << t.dialogs.texts().join(u" | "_qs).toStdString();
}

// The course content a reviewer reads by eye: the first card of every picture-card category, chosen
// characters (ZARUVI_TOUR_CHARACTERS, e.g. 划金呀) and HSK entries (ZARUVI_TOUR_HSK, e.g. 82,92). Skipped
// like the walk above.
TEST(Tour, ContentPages) {
    const QString out = qEnvironmentVariable("ZARUVI_TOUR_DIR");
    const QString folder = qEnvironmentVariable("ZARUVI_TOUR_FOLDER");
    if (out.isEmpty() || folder.isEmpty())
        GTEST_SKIP() << "set ZARUVI_TOUR_DIR and ZARUVI_TOUR_FOLDER to walk through the pages";
    QDir().mkpath(out);
    Tour t(folder, out, QSize(1280, 800));

    t.walk->click(u"Image2"_qs);
    if (auto* categories = qobject_cast<QComboBox*>(t.walk->find(u"cmb_lb"_qs))) {
        for (int i = 0; i < categories->count(); ++i) {
            categories->setCurrentIndex(i);
            t.walk->settle();
            t.walk->save(u"content-card-"_qs + categories->itemText(i));
        }
    }

    t.walk->click(u"Img_dzxx"_qs);
    auto* shown = qobject_cast<QLabel*>(t.walk->find(u"lbl_hz"_qs));
    ASSERT_TRUE(shown);
    for (const QChar ch : qEnvironmentVariable("ZARUVI_TOUR_CHARACTERS")) {
        while (t.walk->find(u"dzxx_pre"_qs)->isEnabled())
            t.walk->click(u"dzxx_pre"_qs);
        for (int step = 0; step < 3500 && shown->text() != QString(ch); ++step)
            t.walk->click(u"dzxx_next"_qs);
        EXPECT_EQ(shown->text(), QString(ch));
        t.walk->save(u"content-char-"_qs + ch);
    }

    t.walk->click(u"Img_hsk"_qs);
    for (const QString& entry : qEnvironmentVariable("ZARUVI_TOUR_HSK").split(u',', Qt::SkipEmptyParts)) {
        t.walk->click(u"radio_hsk2"_qs);
        t.walk->click(u"radio_hsk1"_qs); // list order again: the entry position is 1
        if (entry.toInt() == 1)
            t.walk->click(u"hsk_pre"_qs);
        for (int step = 1; step < entry.toInt(); ++step)
            t.walk->click(u"hsk_next"_qs);
        t.walk->save(u"content-hsk-"_qs + entry);
    }
    EXPECT_TRUE(t.dialogs.shown.isEmpty()) << t.dialogs.texts().join(u" | "_qs).toStdString();
}
