#pragma once

#include "app/Addresses.h"
#include "app/TForm1.h"
#include "characters/WritingPage.h"
#include "dictionary/DictionaryPage.h"
#include "pinyin/InitialsPage.h"
#include "settings/Toption.h"
#include "support/LocalHttpServer.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace zaruvi::test {

// Drives a main window through every page and panel as a learner would: the menu, the first items of
// each page, the read-aloud, the recording panel and the Options dialog (cancelled). With a picture
// folder it saves a picture at each stop and waits where a movie or a sound is worth catching mid-way;
// without one it goes as fast as the window allows.
struct PageWalk {
    TForm1& form;
    QString pictures;   // where the pictures go; empty for none
    bool sound = false; // the real audio engine and clock: let the read-aloud play to the end
    bool strict = true; // a control that is missing is a failure
    // Called at every stop with the window shown there (the main window, the help window, the Options
    // dialog), for checks a picture cannot make.
    std::function<void(QWidget* window, const QString& stop)> visit = nullptr;

    void settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // A wait that only matters when someone looks at the pictures or listens.
    void pause(int ms) {
        if (!pictures.isEmpty() || sound)
            QTest::qWait(ms);
        else
            settle();
    }
    QWidget* find(const QString& name) const { return form.findChild<QWidget*>(name); }
    void click(const QString& name) {
        if (QWidget* w = find(name)) {
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                button->click();
            else
                QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, 4));
        } else if (strict) {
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
    void save(const QString& name) {
        if (visit)
            visit(&form, name);
        if (!pictures.isEmpty())
            form.grab().save(pictures + u'/' + name + u".png"_qs);
    }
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
    // The first writing list, read from its file, and its first character's movie; false without lists.
    bool chooseFirstWritingCharacter() {
        if (!form.xxhz || form.xxhz->TntComboBox1->count() == 0)
            return false;
        form.xxhz->TntComboBox1->setCurrentIndex(0);
        Q_EMIT form.xxhz->TntComboBox1->activated(0);
        settle();
        if (QListWidgetItem* item = form.xxhz->TntListBox4->item(0)) {
            item->setSelected(true);
            form.xxhz->TntListBox4->setCurrentItem(item);
            form.xxhz->TntListBox4Click();
        }
        settle();
        return true;
    }
    // Starts the read-aloud and, when sound is on, saves a picture while it reads and lets it read to the
    // end.
    void readAloud(const QString& button, const QString& whileReading) {
        click(button);
        if (!sound)
            return;
        QTest::qWait(4000);
        save(whileReading);
        auto* timer = form.findChild<QTimer*>(u"Timer1"_qs);
        QElapsedTimer t;
        t.start();
        while (timer && timer->isActive() && t.elapsed() < 180000)
            QTest::qWait(100);
        QTest::qWait(3000); // the last sentence
    }

    // A Chinese and an English word looked up on the dictionary page, the online service being a local
    // server that answers pages in the shape the service's were.
    void lookUpOnTheDictionaryPage() {
        LocalHttpServer server;
        Addresses addresses;
        addresses.dreyeSite = server.origin();
        addresses.googleSite = server.origin();
        Addresses::setForTesting(addresses);
        const QByteArray line =
            "<br /></div><div ondblclick=\"cross_seek(0)\" onmouseup=\"cross_seeka(0)\" class=\"t_blue\">";
        const QByteArray entry = "<br /></div><div class=\"pinyin\">";
        server.route(
            "/ews/%E4%B8%AD%E5%9B%BD%E4%BA%BA--00--.html",
            LocalHttpServer::Route::ok(
                "<html><span class=\"yinbiao\">Zh\xC5\x8Dnggu\xC3\xB3r\xC3\xA9n</span><div class=\"pinyin\">"
                "[\xE4\xB8\xAD\xE5\x9B\xBD\xE4\xBA\xBA]" +
                    line + "n. Chinese (person); the Chinese people" + entry + "[\xE4\xB8\xAD\xE5\x9B\xBD]" +
                    line + "n. China; the Middle Kingdom<br /></div><!-- -->",
                "text/html; charset=utf-8"));
        const QByteArray def = "<br /></div><div  class=\"default\" ondblclick=\"cross_seek(936)\" "
                               "onmouseup=\"cross_seeka(936)\" >";
        const QByteArray example = "<div ondblclick=\"cross_seek(936)\" onmouseup=\"cross_seeka(936)\" "
                                   "id=\"dropdownid\" class=\"t_b\">";
        server.route("/ews/apple--01--.html",
                     LocalHttpServer::Route::ok(
                         "<html><div class=\"t_red\">apple" + def +
                             "n. \xE8\x8B\xB9\xE6\x9E\x9C; \xE8\x8B\xB9\xE6\x9E\x9C\xE6\xA0\x91" + example +
                             "<span class=\"t_s\">apple</span>. pie \xE8\x8B\xB9\xE6\x9E\x9C\xE6\xB4\xBE" +
                             example + "an <span class=\"t_s\">apple</span> a day<br /></div><!-- -->",
                         "text/html; charset=utf-8"));
        DictionaryPage* zd = form.zd;
        const struct {
            QString word;
            QString picture;
        } lookups[] = {{u"中国人"_qs, u"13a-zd-chinese"_qs}, {u"apple"_qs, u"13b-zd-english"_qs}};
        for (const auto& l : lookups) {
            zd->chineseword->setText(l.word);
            zd->search->click();
            QTRY_VERIFY_WITH_TIMEOUT(!zd->lookupRunning(), 10000);
            settle();
            save(l.picture);
        }
        Addresses::setForTesting(Addresses());
    }

    // The files read only behind a button or a switch: the first initial's animation lesson, the help
    // file in the help window and the stroke data of the quiz. (The lookups of everyPage() read the offline
    // dictionary.) The animation server is never asked: a missing movie meets no connection.
    // Saves the picture; a strict walk also expects the named control on screen.
    void saveShowing(const QString& picture, const QString& control, const char* failure) {
        save(picture);
        if (strict) {
            QWidget* w = find(control);
            EXPECT_TRUE(w && w->isVisible()) << failure;
        }
    }

    void everyFileBehindAClick() {
        form.selectPage(u"smxx"_qs);
        clickCell(u"TntStringGrid1"_qs, 0, 0); // b
        click(u"TntBtnWeb"_qs);
        pause(1500);
        saveShowing(u"20-smxx-animation"_qs, u"scrbox_shenmu"_qs, "the animation lesson is not shown");

        click(u"img_help"_qs);
        settle();
        if (QWidget* help = form.findChild<QWidget*>(u"HelpWindow"_qs)) {
            if (visit)
                visit(help, u"21-help"_qs);
            if (!pictures.isEmpty())
                help->grab().save(pictures + u"/21-help.png"_qs);
            help->close();
            settle();
        } else if (strict) {
            ADD_FAILURE() << "no help window";
        }

        click(u"Img_xxhz"_qs);
        chooseFirstWritingCharacter();
        click(u"CheckBox_quiz"_qs);
        pause(700);
        saveShowing(u"22-xxhz-quiz"_qs, u"quiz_sx"_qs, "the stroke quiz is not on");
        click(u"CheckBox_quiz"_qs);
    }

    void everyPage() {
        save(u"01-smxx-start"_qs);
        clickCell(u"TntStringGrid1"_qs, 1, 0);
        save(u"02-smxx-ch"_qs);
        form.smxx->pyxxClick(0); // the first example word, spoken syllable by syllable
        click(u"imgShengmu"_qs); // the recording panel, with the initial's syllable as its model
        save(u"02b-panel"_qs);
        click(u"imgJiqi"_qs); // replays the model
        pause(700);
        click(u"imgShengmu"_qs);
        click(u"Img_ymxx"_qs);
        clickCell(u"TntStringGrid2"_qs, 1, 10);
        save(u"03-ymxx-ian"_qs);
        click(u"Img_pd"_qs);
        clickCell(u"StringGrid1"_qs, 0, 7);
        selectRow(u"TntListBox2"_qs, 21); // lüe
        pause(900);
        save(u"04-pd-l"_qs);

        click(u"Image2"_qs);
        save(u"05-ktsz"_qs);
        click(u"Img_dzxx"_qs);
        click(u"dzxx_next"_qs);
        pause(900);
        click(u"dzxx_next"_qs);
        pause(900);
        save(u"06-dzxx"_qs);
        click(u"Img_pyzh"_qs);
        if (auto* input = form.findChild<QPlainTextEdit*>(u"TntMemo9"_qs))
            input->setPlainText(u"我们一起学习汉语。\n北京的冬天很冷。"_qs);
        click(u"button_pyzh1"_qs);
        save(u"07-pyzh"_qs);
        click(u"Img_xxhz"_qs);
        pause(1500);
        save(u"08-xxhz"_qs);
        if (chooseFirstWritingCharacter()) {
            pause(700);
            save(u"08b-xxhz-list"_qs);
        }
        click(u"Img_hsk"_qs);
        click(u"hsk_next"_qs);
        save(u"09-hsk"_qs);

        click(u"Image3"_qs);
        save(u"10-dh"_qs);
        click(u"TntDialog2"_qs);
        save(u"10b-dh-words"_qs);
        chooseCategory(u"Dining Food"_qs);
        selectRow(u"list_dh"_qs, 1);
        save(u"10c-dh-words-dining"_qs);
        click(u"TntDialog1"_qs);
        save(u"10d-dh-dining"_qs);
        click(u"img_lesson"_qs);
        save(u"11-kecheng"_qs);
        readAloud(u"qwld"_qs, u"11a-kecheng-reading"_qs); // with sound on, the whole of lesson 1
        save(u"11a-kecheng-read"_qs);
        chooseLesson(27);
        save(u"11b-kecheng-27"_qs);
        click(u"Img_bj"_qs);
        save(u"11c-kecheng-27-notes"_qs);
        click(u"Img_sc"_qs);
        save(u"11d-kecheng-27-words"_qs);
        click(u"Img_write"_qs);
        pause(700); // the stroke movies mid-animation
        save(u"11e-kecheng-27-writing"_qs);
        click(u"Img_kw"_qs);
        click(u"img_pylx"_qs);
        save(u"12-pylx"_qs);
        click(u"Img_zd"_qs);
        save(u"13-zd"_qs);
        lookUpOnTheDictionaryPage();
        click(u"Img_kyyd"_qs);
        click(u"button_kwyd1"_qs);
        save(u"14-kyyd-idiom"_qs);
        click(u"button_kwyd2"_qs);
        save(u"15-kyyd-poem"_qs);
        click(u"button_kwyd3"_qs);
        save(u"16-kyyd-joke"_qs);
        click(u"button_kwyd4"_qs);
        save(u"17-kyyd-twister"_qs);

        click(u"Image4"_qs);
        save(u"18-account"_qs);

        // The Options dialog, cancelled.
        form.setModalRunner([this](QDialog& dialog) {
            dialog.show();
            settle();
            if (visit)
                visit(&dialog, u"19-options"_qs);
            if (!pictures.isEmpty())
                dialog.grab().save(pictures + u"/19-options.png"_qs);
            static_cast<Toption&>(dialog).button_reg2->click();
        });
        form.Img_szClick();
    }
};

} // namespace zaruvi::test
