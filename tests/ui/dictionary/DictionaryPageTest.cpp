#include "dictionary/DictionaryPage.h"
#include "DictionaryFixture.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace zaruvi;
using test::LocalHttpServer;
using Route = LocalHttpServer::Route;

namespace {

struct PageFixture : test::DictionaryFixture {
    DictionaryPage page{context, nullptr};
    PageFixture() { page.setLookupTimeoutMs(3000); }

    void searchFor(const QString& word) {
        page.chineseword->setText(word);
        QTest::keyClick(page.chineseword, Qt::Key_Return);
    }
    QString memo() const { return page.memo_jieshi->toPlainText(); }
    bool finished() const { return !page.lookupRunning(); }
    QByteArray lastTarget() const {
        return server.requests().isEmpty() ? QByteArray() : server.requests().back().target;
    }
};

const QString kRule = QString(43, u'-');

} // namespace

TEST(DictionaryPage, DreyeChineseEnglishFillsPinyinMemoAndOfflinePanel) {
    PageFixture f;
    f.setOptions("1");
    const QString sep =
        u"<br /></div><div ondblclick=\"cross_seek(0)\" onmouseup=\"cross_seeka(0)\" class=\"t_blue\">"_qs;
    f.server.route(
        "/ews/%E4%B8%AD%E5%9B%BD--00--.html",
        Route::ok(test::dreyeChinesePage(u"zhōng guó"_qs, u"[zhōng guó]"_qs + sep + u"China"_qs).toUtf8(),
                  "text/html; charset=utf-8"));
    f.searchFor(u"中国"_qs);
    // The offline panel answers at once, before the page arrives.
    EXPECT_TRUE(f.page.memo_offline->toPlainText().contains(u"Zhōng guó"_qs));
    EXPECT_TRUE(f.page.memo_offline->toPlainText().contains(u"China"_qs));
    EXPECT_TRUE(f.page.Image29->isVisibleTo(&f.page));
    QTRY_VERIFY_WITH_TIMEOUT(f.finished(), 5000);
    EXPECT_EQ(f.memo(), u"[zhōng guó]\nChina"_qs);
    EXPECT_EQ(f.page.lblPinyin->text(), u"zhōng guó"_qs);
    EXPECT_EQ(f.page.lblZidian->text(), u"Search with Dr.eye"_qs);
    EXPECT_FALSE(f.page.Image29->isVisibleTo(&f.page));
    ASSERT_EQ(f.server.requestCount(), 1);
    const LocalHttpServer::Request& r = f.server.requests().front();
    EXPECT_EQ(r.headers.value("user-agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(r.headers.value("accept"), "text/html, */*");
    EXPECT_EQ(f.page.lblCedict->text(), u"CC-CEDICT sample"_qs);
}

TEST(DictionaryPage, PagesAreReadInTheirCharsetAndGoogleEnglishAsGbk) {
    const QString chinese = u"苹果；苹果树"_qs;
    const struct {
        const char* select;
        QString word;
        QByteArray target;
        QByteArray contentType;
        QByteArray body;
        QString memo;
    } cases[] = {
        // Dr.eye English->Chinese in Big5, as declared.
        {"1", u"apple"_qs, "/ews/apple--01--.html", "text/html; charset=big5",
         QStringEncoder("Big5").encode(test::dreyeEnglishPage(u"蘋果"_qs)), u"蘋果"_qs},
        // Google English->Chinese: GBK whatever the page declares.
        {"2", u"apple"_qs, "/translate_t?hl=&ie=UTF-8&text=apple&sl=en&tl=zh-CN", "text/html; charset=utf-8",
         test::DictionaryFixture::gbk(test::googlePage(QString(), u"名词"_qs, {chinese})),
         u"名词\n"_qs + kRule + u"\n  1. "_qs + chinese + u"\n\n"_qs},
        // Google Chinese->English in UTF-8, as declared.
        {"2", u"好"_qs, "/translate_t?hl=&ie=UTF-8&text=%E5%A5%BD&sl=zh-CN&tl=en", "text/html; charset=UTF-8",
         test::googlePage(u"hǎo"_qs, u"adjective"_qs, {u"good"_qs, u"fine"_qs}).toUtf8(),
         u"adjective\n"_qs + kRule + u"\n  1. good\n  2. fine\n\n"_qs},
    };
    for (const auto& c : cases) {
        PageFixture f;
        f.setOptions(c.select);
        f.page.cmbLeibie->setCurrentIndex(0);
        f.server.route(c.target, Route::ok(c.body, c.contentType));
        f.searchFor(c.word);
        QTRY_VERIFY_WITH_TIMEOUT(f.finished(), 5000);
        EXPECT_EQ(f.lastTarget(), c.target);
        EXPECT_EQ(f.memo(), c.memo) << c.target.constData();
        EXPECT_EQ(f.page.lblZidian->text(), QString::fromLatin1(c.select) == u"1"_qs
                                                ? u"Search with Dr.eye"_qs
                                                : u"Search with google"_qs);
    }
}

TEST(DictionaryPage, ALatinFirstLetterSwitchesToEnglishAndAChineseWordKeepsTheDirection) {
    PageFixture f;
    f.setOptions("1");
    f.server.setFallback([](const QByteArray&, Route& route) {
        route = Route::ok(test::dreyeEnglishPage(u"x"_qs).toUtf8(), "text/html; charset=utf-8");
        return true;
    });
    const struct {
        QString word;
        int itemBefore;
        int itemAfter;
        QByteArray target;
    } cases[] = {
        {u"Apple"_qs, 0, 1, "/ews/Apple--01--.html"},
        {u"中"_qs, 1, 1, "/ews/%E4%B8%AD--01--.html"},
        {u"中"_qs, 0, 0, "/ews/%E4%B8%AD--00--.html"},
        {u"9a"_qs, 0, 0, "/ews/9a--00--.html"},
    };
    for (const auto& c : cases) {
        f.page.cmbLeibie->setCurrentIndex(c.itemBefore);
        f.searchFor(c.word);
        EXPECT_EQ(f.page.cmbLeibie->currentIndex(), c.itemAfter) << c.word.toStdString();
        QTRY_VERIFY_WITH_TIMEOUT(f.finished(), 5000);
        EXPECT_EQ(f.lastTarget(), c.target);
    }
}

TEST(DictionaryPage, TheLatestSearchWins) {
    PageFixture f;
    f.setOptions("2");
    Route slow = Route::ok(test::googlePage(u"màn"_qs, u"slow"_qs, {u"first"_qs}).toUtf8(),
                           "text/html; charset=utf-8");
    slow.delayMs = 400;
    f.server.route("/translate_t?hl=&ie=UTF-8&text=%E6%85%A2&sl=zh-CN&tl=en", slow);
    f.server.route("/translate_t?hl=&ie=UTF-8&text=%E5%BF%AB&sl=zh-CN&tl=en",
                   Route::ok(test::googlePage(u"kuài"_qs, u"fast"_qs, {u"second"_qs}).toUtf8(), "text/html"));
    f.page.cmbLeibie->setCurrentIndex(0);
    f.searchFor(u"慢"_qs);
    f.searchFor(u"快"_qs);
    QTRY_VERIFY_WITH_TIMEOUT(f.finished(), 5000);
    QTest::qWait(700); // long after the first page would have come
    EXPECT_EQ(f.memo(), u"fast\n"_qs + kRule + u"\n  1. second\n\n"_qs);
    EXPECT_EQ(f.page.lblPinyin->text(), u"kuài"_qs);
    EXPECT_FALSE(f.page.Image29->isVisibleTo(&f.page));
}

TEST(DictionaryPage, NetworkFailuresReadNetworkError) {
    const struct {
        const char* what;
        Route route;
        bool refused;
    } cases[] = {
        {"refused", Route(), true},
        {"error status", Route::answer(500, "<h1>oops</h1>"), false},
        {"not found", Route::answer(404), false},
        {"never answers", Route::silent(), false},
    };
    for (const auto& c : cases) {
        PageFixture f;
        f.setOptions("1");
        f.page.setLookupTimeoutMs(400);
        if (c.refused)
            test::DictionaryFixture::pointServicesAt(test::DictionaryFixture::refusingOrigin());
        else
            f.server.route("/ews/%E5%A5%BD--00--.html", c.route);
        f.page.cmbLeibie->setCurrentIndex(0);
        f.searchFor(u"好"_qs);
        QTRY_VERIFY_WITH_TIMEOUT(f.finished(), 5000);
        EXPECT_EQ(f.memo(), u"Network error."_qs) << c.what;
        EXPECT_EQ(f.page.lblPinyin->text(), QString()) << c.what;
        EXPECT_FALSE(f.page.Image29->isVisibleTo(&f.page)) << c.what;
        // The offline panel still answers.
        EXPECT_TRUE(f.page.memo_offline->toPlainText().contains(u"hǎo"_qs)) << c.what;
    }
}

TEST(DictionaryPage, AnEmptyEntryShowsThePinyinAndAnEmptyWordAsksForOne) {
    PageFixture f;
    f.setOptions("1");
    f.server.route(
        "/ews/%E5%A5%BD--00--.html",
        Route::ok("<span class=\"yinbiao\">h\xC7\x8Eo</span> no entry here", "text/html; charset=utf-8"));
    f.searchFor(u"好"_qs);
    QTRY_VERIFY_WITH_TIMEOUT(f.finished(), 5000);
    EXPECT_EQ(f.memo(), u"hǎo"_qs);

    f.page.chineseword->clear();
    f.page.search->click();
    ASSERT_EQ(f.dialogs.shown.size(), 1);
    EXPECT_EQ(f.dialogs.shown[0].text, u"Please input a word."_qs);
    EXPECT_EQ(f.dialogs.shown[0].icon, Dialogs::Icon::Information);
    EXPECT_EQ(f.server.requestCount(), 1);
}

TEST(DictionaryPage, OfflinePanelShowsLongestWordsAndEnglishMatches) {
    const struct {
        QString word;
        QStringList shows;
        QStringList hides;
    } cases[] = {
        {u"中国人"_qs, {u"中国人"_qs, u"Chinese person"_qs}, {u"country"_qs}},
        {u"中國人好"_qs, {u"中国人"_qs, u"good"_qs}, {u"nation"_qs}},
        {u"apple"_qs, {u"苹果"_qs, u"蘋果"_qs, u"píng guǒ"_qs}, {u"China"_qs}},
        {u"zebra"_qs, {u"—"_qs}, {u"China"_qs}},
    };
    for (const auto& c : cases) {
        PageFixture f;
        f.setOptions("1");
        test::DictionaryFixture::pointServicesAt(test::DictionaryFixture::refusingOrigin());
        f.searchFor(c.word);
        const QString panel = f.page.memo_offline->toPlainText();
        for (const QString& s : c.shows)
            EXPECT_TRUE(panel.contains(s)) << c.word.toStdString() << " lacks " << s.toStdString();
        for (const QString& s : c.hides)
            EXPECT_FALSE(panel.contains(s)) << c.word.toStdString() << " has " << s.toStdString();
        QTRY_VERIFY_WITH_TIMEOUT(f.finished(), 5000);
    }
}
