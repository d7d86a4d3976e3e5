// A walk through every page on a real data folder, saving a picture of each: how the program is looked at
// before a change is called done. Skipped unless ZARUVI_TOUR_DIR (where the pictures go) and
// ZARUVI_TOUR_FOLDER (a program folder holding data/) are set. With ZARUVI_TOUR_SOUND=1 it plays through
// the real audio engine and the real clock (run it with SDL's disk driver to keep what was played).
// ZARUVI_TOUR_LANGUAGE (English, Simplified Chinese, Traditional Chinese or Japanese, or its code 3, 2, 4,
// 1) walks in that interface language; the Options dialog then follows it as the system language.
#include "app/Addresses.h"
#include "app/TForm1.h"
#include "audio/SdlAudioEngine.h"
#include "course_data/AppFolder.h"
#include "dictionary/DictionaryPage.h"
#include "pinyin/InitialsPage.h"
#include "settings/Toption.h"
#include "support/LocalHttpServer.h"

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
    QString out;
    FakeSystem fakeSystem;
    LinuxSystem realSystem;
    FakeDialogs dialogs;
    std::unique_ptr<SdlAudioEngine> audio;
    std::unique_ptr<TForm1> form;

    Tour(const QString& folder, const QString& pictures, QSize size)
        : out(pictures) {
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
        settle();
    }
    ~Tour() {
        form.reset();
        AppFolder::setCurrentForTesting(QString());
    }
    void settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    QWidget* find(const QString& name) const { return form->findChild<QWidget*>(name); }
    void click(const QString& name) {
        if (QWidget* w = find(name)) {
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                button->click();
            else
                QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, 4));
        } else {
            ADD_FAILURE() << "no control " << name.toStdString();
        }
        settle();
    }
    void selectRow(const QString& list, int row) {
        if (auto* w = qobject_cast<QListWidget*>(find(list))) {
            w->setCurrentRow(row);
            if (QListWidgetItem* item = w->item(row))
                Q_EMIT w->itemClicked(item);
        }
        settle();
    }
    void clickCell(const QString& grid, int column, int row) {
        if (auto* g = qobject_cast<QTableWidget*>(find(grid))) {
            g->setCurrentCell(row, column);
            Q_EMIT g->cellClicked(row, column);
        }
        settle();
    }
    void save(const QString& name) { form->grab().save(out + u'/' + name + u".png"_qs); }
    void chooseCategory(const QString& category) {
        if (auto* combo = qobject_cast<QComboBox*>(find(u"TntMllb"_qs))) {
            combo->setCurrentText(category);
            Q_EMIT combo->activated(combo->currentIndex());
        }
        settle();
    }
    void chooseLesson(int number) {
        if (auto* combo = qobject_cast<QComboBox*>(find(u"Cmb_selectlesson"_qs))) {
            combo->setCurrentIndex(number - 1);
            Q_EMIT combo->activated(number - 1);
        }
        settle();
    }
    // Starts the read-aloud and, when sound is on, saves a picture while it reads and lets it read to the
    // end.
    void readAloud(const QString& button, const QString& whileReading) {
        click(button);
        if (!audio)
            return;
        QTest::qWait(4000);
        save(whileReading);
        auto* timer = form->findChild<QTimer*>(u"Timer1"_qs);
        QElapsedTimer t;
        t.start();
        while (timer && timer->isActive() && t.elapsed() < 180000)
            QTest::qWait(100);
        QTest::qWait(3000); // the last sentence
    }
};

} // namespace

namespace {

// A Chinese and an English word looked up on the dictionary page, the online service being a local server
// that answers pages in the shape the service's were.
void lookUpOnTheDictionaryPage(Tour& t) {
    test::LocalHttpServer server;
    Addresses addresses;
    addresses.dreyeSite = server.origin();
    addresses.googleSite = server.origin();
    Addresses::setForTesting(addresses);
    const QByteArray line =
        "<br /></div><div ondblclick=\"cross_seek(0)\" onmouseup=\"cross_seeka(0)\" class=\"t_blue\">";
    const QByteArray entry = "<br /></div><div class=\"pinyin\">";
    server.route(
        "/ews/%E4%B8%AD%E5%9B%BD%E4%BA%BA--00--.html",
        test::LocalHttpServer::Route::ok(
            "<html><span class=\"yinbiao\">Zh\xC5\x8Dnggu\xC3\xB3r\xC3\xA9n</span><div class=\"pinyin\">"
            "[\xE4\xB8\xAD\xE5\x9B\xBD\xE4\xBA\xBA]" +
                line + "n. Chinese (person); the Chinese people" + entry + "[\xE4\xB8\xAD\xE5\x9B\xBD]" +
                line + "n. China; the Middle Kingdom<br /></div><!-- -->",
            "text/html; charset=utf-8"));
    const QByteArray def =
        "<br /></div><div  class=\"default\" ondblclick=\"cross_seek(936)\" onmouseup=\"cross_seeka(936)\" >";
    const QByteArray example =
        "<div ondblclick=\"cross_seek(936)\" onmouseup=\"cross_seeka(936)\" id=\"dropdownid\" class=\"t_b\">";
    server.route("/ews/apple--01--.html",
                 test::LocalHttpServer::Route::ok(
                     "<html><div class=\"t_red\">apple" + def +
                         "n. \xE8\x8B\xB9\xE6\x9E\x9C; \xE8\x8B\xB9\xE6\x9E\x9C\xE6\xA0\x91" + example +
                         "<span class=\"t_s\">apple</span>. pie \xE8\x8B\xB9\xE6\x9E\x9C\xE6\xB4\xBE" +
                         example + "an <span class=\"t_s\">apple</span> a day<br /></div><!-- -->",
                     "text/html; charset=utf-8"));
    DictionaryPage* zd = t.form->zd;
    const struct {
        QString word;
        QString picture;
    } lookups[] = {{u"中国人"_qs, u"13a-zd-chinese"_qs}, {u"apple"_qs, u"13b-zd-english"_qs}};
    for (const auto& l : lookups) {
        zd->chineseword->setText(l.word);
        zd->search->click();
        QTRY_VERIFY_WITH_TIMEOUT(!zd->lookupRunning(), 10000);
        t.settle();
        t.save(l.picture);
    }
    Addresses::setForTesting(Addresses());
}

} // namespace

TEST(Tour, EveryPage) {
    const QString out = qEnvironmentVariable("ZARUVI_TOUR_DIR");
    const QString folder = qEnvironmentVariable("ZARUVI_TOUR_FOLDER");
    if (out.isEmpty() || folder.isEmpty())
        GTEST_SKIP() << "set ZARUVI_TOUR_DIR and ZARUVI_TOUR_FOLDER to walk through the pages";
    QDir().mkpath(out);
    const QString size = qEnvironmentVariable("ZARUVI_TOUR_SIZE", u"1280x800"_qs);
    Tour t(folder, out, QSize(size.section(u'x', 0, 0).toInt(), size.section(u'x', 1, 1).toInt()));

    t.save(u"01-smxx-start"_qs);
    t.clickCell(u"TntStringGrid1"_qs, 1, 0);
    t.save(u"02-smxx-ch"_qs);
    t.form->smxx->pyxxClick(0); // the first example word, spoken syllable by syllable
    t.click(u"imgShengmu"_qs);  // the recording panel, with the initial's syllable as its model
    t.save(u"02b-panel"_qs);
    t.click(u"imgJiqi"_qs); // replays the model
    QTest::qWait(700);
    t.click(u"imgShengmu"_qs);
    t.click(u"Img_ymxx"_qs);
    t.clickCell(u"TntStringGrid2"_qs, 1, 10);
    t.save(u"03-ymxx-ian"_qs);
    t.click(u"Img_pd"_qs);
    t.clickCell(u"StringGrid1"_qs, 0, 7);
    t.selectRow(u"TntListBox2"_qs, 21); // lüe
    QTest::qWait(900);
    t.save(u"04-pd-l"_qs);

    t.click(u"Image2"_qs);
    t.save(u"05-ktsz"_qs);
    t.click(u"Img_dzxx"_qs);
    t.click(u"dzxx_next"_qs);
    QTest::qWait(900);
    t.click(u"dzxx_next"_qs);
    QTest::qWait(900);
    t.save(u"06-dzxx"_qs);
    t.click(u"Img_pyzh"_qs);
    if (auto* input = t.form->findChild<QPlainTextEdit*>(u"TntMemo9"_qs))
        input->setPlainText(u"我们一起学习汉语。\n北京的冬天很冷。"_qs);
    t.click(u"button_pyzh1"_qs);
    t.save(u"07-pyzh"_qs);
    t.click(u"Img_xxhz"_qs);
    QTest::qWait(1500);
    t.save(u"08-xxhz"_qs);
    t.click(u"Img_hsk"_qs);
    t.click(u"hsk_next"_qs);
    t.save(u"09-hsk"_qs);

    t.click(u"Image3"_qs);
    t.save(u"10-dh"_qs);
    t.click(u"TntDialog2"_qs);
    t.save(u"10b-dh-words"_qs);
    t.chooseCategory(u"Dining Food"_qs);
    t.selectRow(u"list_dh"_qs, 1);
    t.save(u"10c-dh-words-dining"_qs);
    t.click(u"TntDialog1"_qs);
    t.save(u"10d-dh-dining"_qs);
    t.click(u"img_lesson"_qs);
    t.save(u"11-kecheng"_qs);
    t.readAloud(u"qwld"_qs, u"11a-kecheng-reading"_qs); // with sound on, the whole of lesson 1
    t.save(u"11a-kecheng-read"_qs);
    t.chooseLesson(27);
    t.save(u"11b-kecheng-27"_qs);
    t.click(u"Img_bj"_qs);
    t.save(u"11c-kecheng-27-notes"_qs);
    t.click(u"Img_sc"_qs);
    t.save(u"11d-kecheng-27-words"_qs);
    t.click(u"Img_write"_qs);
    QTest::qWait(700); // the stroke movies mid-animation
    t.save(u"11e-kecheng-27-writing"_qs);
    t.click(u"Img_kw"_qs);
    t.click(u"img_pylx"_qs);
    t.save(u"12-pylx"_qs);
    t.click(u"Img_zd"_qs);
    t.save(u"13-zd"_qs);
    lookUpOnTheDictionaryPage(t);
    t.click(u"Img_kyyd"_qs);
    t.click(u"button_kwyd1"_qs);
    t.save(u"14-kyyd-idiom"_qs);
    t.click(u"button_kwyd2"_qs);
    t.save(u"15-kyyd-poem"_qs);
    t.click(u"button_kwyd3"_qs);
    t.save(u"16-kyyd-joke"_qs);
    t.click(u"button_kwyd4"_qs);
    t.save(u"17-kyyd-twister"_qs);

    t.click(u"Image4"_qs);
    t.save(u"18-account"_qs);

    // The Options dialog, cancelled.
    t.form->setModalRunner([&t](QDialog& dialog) {
        dialog.show();
        t.settle();
        dialog.grab().save(t.out + u"/19-options.png"_qs);
        static_cast<Toption&>(dialog).button_reg2->click();
    });
    t.form->Img_szClick();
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

    t.click(u"Image2"_qs);
    if (auto* categories = qobject_cast<QComboBox*>(t.find(u"cmb_lb"_qs))) {
        for (int i = 0; i < categories->count(); ++i) {
            categories->setCurrentIndex(i);
            t.settle();
            t.save(u"content-card-"_qs + categories->itemText(i));
        }
    }

    t.click(u"Img_dzxx"_qs);
    auto* shown = qobject_cast<QLabel*>(t.find(u"lbl_hz"_qs));
    ASSERT_TRUE(shown);
    for (const QChar ch : qEnvironmentVariable("ZARUVI_TOUR_CHARACTERS")) {
        while (t.find(u"dzxx_pre"_qs)->isEnabled())
            t.click(u"dzxx_pre"_qs);
        for (int step = 0; step < 3500 && shown->text() != QString(ch); ++step)
            t.click(u"dzxx_next"_qs);
        EXPECT_EQ(shown->text(), QString(ch));
        t.save(u"content-char-"_qs + ch);
    }

    t.click(u"Img_hsk"_qs);
    for (const QString& entry : qEnvironmentVariable("ZARUVI_TOUR_HSK").split(u',', Qt::SkipEmptyParts)) {
        t.click(u"radio_hsk2"_qs);
        t.click(u"radio_hsk1"_qs); // list order again: the entry position is 1
        if (entry.toInt() == 1)
            t.click(u"hsk_pre"_qs);
        for (int step = 1; step < entry.toInt(); ++step)
            t.click(u"hsk_next"_qs);
        t.save(u"content-hsk-"_qs + entry);
    }
    EXPECT_TRUE(t.dialogs.shown.isEmpty()) << t.dialogs.texts().join(u" | "_qs).toStdString();
}
