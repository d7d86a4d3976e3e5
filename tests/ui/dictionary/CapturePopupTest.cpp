#include "DictionaryFixture.h"
#include "app/TForm1.h"
#include "dictionary/CaptureSwitch.h"
#include "dictionary/TForm7.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zaruvi;
using test::LocalHttpServer;
using Route = LocalHttpServer::Route;

namespace {

// The capture switch on a bare window, its popup fed by a fake grabber.
struct PopupFixture : test::DictionaryFixture {
    QWidget window;
    FakeWordGrabber* grabber = nullptr;
    std::unique_ptr<CaptureSwitch> captureSwitch;
    int languageItem = 0;

    explicit PopupFixture(const QByteArray& select = "1", const QByteArray& autosearch = "1") {
        setOptions(select, autosearch);
        system.internet = true;
        captureSwitch = std::make_unique<CaptureSwitch>(
            &window, context,
            [this] {
                auto g = std::make_unique<FakeWordGrabber>();
                grabber = g.get();
                return g;
            },
            [this] { return languageItem; });
        server.setFallback([](const QByteArray& target, Route& route) {
            // Dr.eye's page for any character: its percent-encoded UTF-8 as the explanation.
            route = Route::ok(("<div class=\"pinyin\">" + target + "<br /></div><!-- -->"),
                              "text/html; charset=utf-8");
            return true;
        });
    }
    ~PopupFixture() { captureSwitch.reset(); }

    TForm7* popup() const { return captureSwitch->popup(); }
    void on() {
        captureSwitch->imgQuciClick();
        ASSERT_NE(popup(), nullptr);
        popup()->setLookupTimeoutMs(2000);
    }
    bool point(const QString& text, int index, QPoint at = QPoint(300, 200)) {
        return grabber && grabber->capture(at, text, index);
    }
    QString memo() const { return popup()->memo_jieshi->toPlainText(); }
};

} // namespace

TEST(CapturePopup, SwitchingOnCreatesThePopupOffTheScreenAndStartsCapture) {
    PopupFixture f;
    EXPECT_EQ(f.captureSwitch->hint(), u"open"_qs);
    EXPECT_EQ(f.captureSwitch->imgQuci->pictureName(), u"QUCI2"_qs);
    f.on();
    EXPECT_EQ(f.captureSwitch->hint(), u"close"_qs);
    EXPECT_EQ(f.captureSwitch->imgQuci->pictureName(), u"QUCI1"_qs);
    EXPECT_TRUE(f.captureSwitch->imgQuci->toolTip().isEmpty());
    TForm7* popup = f.popup();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->isWindow());
    EXPECT_EQ(popup->parentWidget(), nullptr);
    EXPECT_EQ(popup->x(), -260);
    EXPECT_EQ(popup->size(), QSize(255, 220));
    EXPECT_TRUE(popup->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(popup->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(popup->windowTitle(), u"Get Word"_qs);
    ASSERT_NE(f.grabber, nullptr);
    EXPECT_TRUE(f.grabber->running());
}

TEST(CapturePopup, CapturesInTheOrderOfTheirRows) {
    PopupFixture f;
    f.on();
    TForm7* p = f.popup();
    // A Latin letter or a digit changes nothing.
    EXPECT_TRUE(f.point(u"abc"_qs, 1));
    EXPECT_TRUE(f.point(u"2024"_qs, 0));
    EXPECT_EQ(p->x(), -260);
    EXPECT_EQ(p->lblHz->text(), QString());
    EXPECT_EQ(f.server.requestCount(), 0);
    // A character: shown at the place given, with its pinyin (script g replaced), spoken.
    EXPECT_TRUE(f.point(u"我们是中国人"_qs, 4, QPoint(321, 123)));
    EXPECT_EQ(p->pos(), QPoint(321, 123));
    EXPECT_EQ(p->height(), 223);
    EXPECT_EQ(p->lblHz->text(), u"国"_qs);
    EXPECT_EQ(p->lblPy->text(), u"guó"_qs);
    EXPECT_EQ(f.spoken, QStringList{u"guó"_qs});
    // The longest offline word that starts at the character.
    EXPECT_TRUE(p->lblCidian->text().startsWith(u"国 (國) guó: country"_qs))
        << p->lblCidian->text().toStdString();
    EXPECT_EQ(f.memo(), u"Searching……"_qs);
    QTRY_VERIFY_WITH_TIMEOUT(!p->lookupRunning(), 5000);
    EXPECT_EQ(f.memo(), u"/ews/%E5%9B%BD--00--.html"_qs);
    // The same character again: not fetched again, the memo keeps its text.
    EXPECT_TRUE(f.point(u"国"_qs, 0, QPoint(10, 10)));
    EXPECT_EQ(f.server.requestCount(), 1);
    EXPECT_EQ(f.memo(), u"/ews/%E5%9B%BD--00--.html"_qs);
    EXPECT_EQ(p->pos(), QPoint(10, 10));
    // Another character is.
    EXPECT_TRUE(f.point(u"中国人"_qs, 0));
    EXPECT_TRUE(p->lblCidian->text().startsWith(u"中国人 (中國人) Zhōng guó rén"_qs));
    QTRY_VERIFY_WITH_TIMEOUT(!p->lookupRunning(), 5000);
    EXPECT_EQ(f.server.requestCount(), 2);
}

TEST(CapturePopup, ACharacterMissingFromThePyTextShowsAnEmptyPinyin) {
    PopupFixture f;
    f.on();
    EXPECT_TRUE(f.point(u"鑫"_qs, 0, QPoint(50, 60)));
    EXPECT_EQ(f.popup()->lblHz->text(), u"鑫"_qs);
    EXPECT_EQ(f.popup()->lblPy->text(), QString());
    EXPECT_EQ(f.popup()->lblCidian->text(), QString());
    EXPECT_EQ(f.popup()->pos(), QPoint(50, 60));
}

TEST(CapturePopup, AutosearchOffNeverFillsTheMemo) {
    PopupFixture f("1", "0");
    f.on();
    for (const QString& text : {u"中"_qs, u"好"_qs, u"中"_qs})
        EXPECT_TRUE(f.point(text, 0));
    QTest::qWait(100);
    EXPECT_EQ(f.memo(), QString());
    EXPECT_EQ(f.server.requestCount(), 0);
    // The offline line is there all the same.
    EXPECT_TRUE(f.popup()->lblCidian->text().startsWith(u"中 zhōng"_qs));
}

TEST(CapturePopup, OfflineAndFailedLookups) {
    {
        PopupFixture f;
        f.system.internet = false;
        f.on();
        EXPECT_TRUE(f.point(u"好"_qs, 0));
        EXPECT_EQ(f.memo(), u"Please connect to the network!"_qs);
        EXPECT_EQ(f.server.requestCount(), 0);
    }
    {
        PopupFixture f;
        f.server.route("/ews/%E5%A5%BD--00--.html", Route::answer(503));
        f.on();
        EXPECT_TRUE(f.point(u"好"_qs, 0));
        QTRY_COMPARE_WITH_TIMEOUT(f.memo(), u"Network error."_qs, 5000);
        // It counts as looked up: pointing again does not retry.
        EXPECT_TRUE(f.point(u"好"_qs, 0));
        QTest::qWait(100);
        EXPECT_EQ(f.server.requestCount(), 1);
        EXPECT_EQ(f.memo(), u"Network error."_qs);
    }
    {
        // Google: no entry on the page empties the memo.
        PopupFixture f("2");
        f.server.route("/translate_t?hl=&ie=UTF-8&text=%E5%A5%BD&sl=zh-CN&tl=en",
                       Route::ok("nothing", "text/html"));
        f.on();
        EXPECT_TRUE(f.point(u"好"_qs, 0));
        QTRY_VERIFY_WITH_TIMEOUT(!f.popup()->lookupRunning(), 5000);
        EXPECT_EQ(f.memo(), QString());
    }
}

TEST(CapturePopup, VoiceOffPlaysNothing) {
    PopupFixture f("1", "0");
    f.on();
    f.popup()->sbtnVoice->click();
    EXPECT_EQ(f.popup()->sbtnVoiceNumGlyphs, 2);
    EXPECT_TRUE(f.point(u"好"_qs, 0));
    EXPECT_TRUE(f.spoken.isEmpty());
    f.popup()->sbtnVoice->click();
    EXPECT_EQ(f.popup()->sbtnVoiceNumGlyphs, 1);
    EXPECT_TRUE(f.point(u"中"_qs, 0));
    EXPECT_EQ(f.spoken, QStringList{u"zhōng"_qs});
}

TEST(CapturePopup, SwitchingOffRemovesThePopupAndEndsCapture) {
    PopupFixture f;
    f.on();
    QPointer<TForm7> popup = f.popup();
    EXPECT_TRUE(f.point(u"好"_qs, 0));
    FakeWordGrabber* grabber = f.grabber;
    EXPECT_EQ(grabber->stops, 0);
    f.captureSwitch->imgQuciClick();
    EXPECT_EQ(f.captureSwitch->hint(), u"open"_qs);
    EXPECT_EQ(f.captureSwitch->imgQuci->pictureName(), u"QUCI2"_qs);
    EXPECT_TRUE(popup.isNull());
    EXPECT_EQ(f.popup(), nullptr);
    // A lookup that was on its way writes nowhere; nothing crashes when its page arrives.
    QTest::qWait(200);
}

TEST(CapturePopup, TheCloseButtonSwitchesCaptureOff) {
    PopupFixture f;
    f.on();
    QPointer<TForm7> popup = f.popup();
    popup->SpeedButton1->click();
    EXPECT_EQ(f.captureSwitch->hint(), u"open"_qs);
    EXPECT_EQ(f.captureSwitch->imgQuci->pictureName(), u"QUCI2"_qs);
    EXPECT_EQ(f.popup(), nullptr);
    QTRY_VERIFY(popup.isNull());
    // On again: a new popup reading the options afresh.
    f.on();
    EXPECT_EQ(f.popup()->x(), -260);
}

TEST(CapturePopup, TheSwitchLabelFollowsTheLanguageItemAndState) {
    PopupFixture f;
    const struct {
        int item;
        QString off, on;
    } cases[] = {
        {0, u"Open cursor translator"_qs, u"Close cursor translator"_qs},
        {1, u"打开屏幕取词"_qs, u"关闭屏幕取词"_qs},
        {2, u"打開螢幕取詞"_qs, u"關閉螢幕取詞"_qs},
        {3, u"オープンカーソル翻訳"_qs, u"閉じるカーソル翻訳"_qs},
    };
    for (const auto& c : cases) {
        f.languageItem = c.item;
        f.captureSwitch->imgQuciMouseMove();
        EXPECT_EQ(f.captureSwitch->lblQuci->text(), c.off);
        EXPECT_TRUE(f.captureSwitch->lblQuci->isVisibleTo(&f.window));
        f.captureSwitch->imgQuciClick();
        EXPECT_EQ(f.captureSwitch->lblQuci->text(), c.on);
        f.captureSwitch->imgQuciClick();
        f.captureSwitch->imgQuciMouseLeave();
        EXPECT_FALSE(f.captureSwitch->lblQuci->isVisibleTo(&f.window));
    }
    // Any other item keeps the caption it had.
    f.languageItem = 7;
    f.captureSwitch->imgQuciMouseMove();
    EXPECT_EQ(f.captureSwitch->lblQuci->text(), u"オープンカーソル翻訳"_qs);
}

TEST(CapturePopup, TheProgramEndsWhenTheMainWindowClosesWhileThePopupIsUp) {
    test::ProgramFolder folder;
    test::writeFirstMouthPicture(folder.dir);
    Services services = folder.services();
    services.grabber = [] { return std::make_unique<FakeWordGrabber>(); };
    auto form = std::make_unique<TForm1>(services);
    form->show();
    form->capture->imgQuciClick();
    QPointer<TForm7> popup = form->capture->popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    // The event loop ends when the main window closes, the popup still up.
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    QTimer::singleShot(0, form.get(), [&form] { form->close(); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(7); }); // a guard, should it not end
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(lastClosed.count(), 1);
    EXPECT_FALSE(popup.isNull());
    // Destroying the window takes the popup and its capture with it.
    form.reset();
    EXPECT_TRUE(popup.isNull());
}
