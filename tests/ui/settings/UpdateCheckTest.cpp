#include "app/Addresses.h"
#include "app/TForm1.h"
#include "net/HttpClient.h"
#include "settings/IniFile.h"
#include "settings/StartupUpdateCheck.h"
#include "settings/TAutoUpdate.h"
#include "support/LocalHttpServer.h"
#include "support/MouthPicture.h"
#include "support/ProgramFolder.h"

#include <QDir>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::LocalHttpServer;
using Route = LocalHttpServer::Route;

namespace {

const QByteArray kUpdatePath = "/sybupdate/update.htm";

QByteArray updateText(const QByteArray& latest) {
    return "[Version]\r\nlatest version=" + latest + "\r\n[Notes]\r\nwhat=fixes\r\n";
}

// A program folder with an update folder, the site at a local server, and a record of opened addresses.
struct UpdateFixture : test::ProgramFolder {
    LocalHttpServer server;
    QStringList opened;

    UpdateFixture(bool updateFolder = true) {
        // The initials page would report its missing first picture at start-up.
        test::writeFirstMouthPicture(dir);
        // Every question at start-up is answered No unless a test says otherwise, so no real
        // browser is ever asked to open anything.
        dialogs.answers = {Dialogs::Answer::No, Dialogs::Answer::No, Dialogs::Answer::No};
        if (updateFolder)
            QDir(dir.path()).mkdir(u"update"_qs);
        Addresses a;
        a.site = server.origin();
        Addresses::setForTesting(a);
    }
    ~UpdateFixture() {
        Addresses::setForTesting(Addresses());
        StartupUpdateCheck::setWaitForTesting(0);
    }
    QList<FakeDialogs::Shown> shownWithCaption(const QString& caption) const {
        QList<FakeDialogs::Shown> out;
        for (const FakeDialogs::Shown& s : dialogs.shown)
            if (s.caption == caption)
                out.append(s);
        return out;
    }
    std::unique_ptr<TForm1> start() {
        auto form = std::make_unique<TForm1>(services());
        return form;
    }
};

} // namespace

TEST(StartupUpdate, OffByDefaultMakesNoRequest) {
    for (const QByteArray& option : {QByteArray(), QByteArray("[start]\r\nupdate=0\r\n")}) {
        UpdateFixture f;
        if (!option.isEmpty())
            f.dir.write(u"option.ini"_qs, option);
        f.server.route(kUpdatePath, Route::ok(updateText("9.9")));
        auto form = f.start();
        QTest::qWait(50);
        EXPECT_EQ(f.server.requestCount(), 0);
        EXPECT_FALSE(form->lifecycleLog().contains(u"update check"_qs));
        EXPECT_FALSE(f.dir.exists(u"update/update.ini"_qs));
    }
}

TEST(StartupUpdate, AsksOnlyForANewerVersion) {
    const struct {
        QByteArray served;
        const char* startOption;
        bool asks;
    } cases[] = {
        {updateText("4.6"), "1", true},   {updateText("4.51"), "1", false},
        {updateText("4.5"), "1", false},  {updateText("10.0"), "1", false},
        {updateText("4.510"), "2", true}, {"[Other]\r\na=1\r\n", "1", false},
    };
    for (const auto& c : cases) {
        UpdateFixture f;
        f.dir.write(u"option.ini"_qs, QByteArray("[start]\r\nupdate=") + c.startOption + "\r\n");
        f.server.route(kUpdatePath, Route::ok(c.served));
        f.dialogs.answers = {Dialogs::Answer::No};
        auto form = f.start();
        EXPECT_EQ(f.server.requestCount(), 1);
        EXPECT_EQ(f.dir.read(u"update/update.ini"_qs), c.served) << "kept as it arrived";
        const auto asked = f.shownWithCaption(u"license"_qs);
        ASSERT_EQ(asked.size(), c.asks ? 1 : 0) << c.served.constData();
        if (c.asks) {
            const QString latest = IniFile(f.dir.path() + u"update/update.ini"_qs)
                                       .read(u"Version"_qs, u"latest version"_qs, QString());
            EXPECT_EQ(asked[0].text,
                      u"Current version:4.51 ,Newest version:"_qs + latest + u".\r\nDo you update now?"_qs);
            EXPECT_EQ(asked[0].icon, Dialogs::Icon::Question);
            EXPECT_EQ(asked[0].buttons, Dialogs::Buttons::YesNo);
        }
        // Start-up carries on to its end either way.
        EXPECT_EQ(form->lifecycleLog().last(), u"close splash"_qs);
    }
}

TEST(StartupUpdate, ComparesWithTheShownVersionAndOpensTheDownloadPageOnYes) {
    UpdateFixture f;
    f.dir.write(u"option.ini"_qs, "[start]\r\nupdate=1\r\n[Version]\r\nVersion=4.6\r\n");
    f.server.route(kUpdatePath, Route::ok(updateText("4.7")));
    f.dialogs.answers = {Dialogs::Answer::No};
    auto form = f.start();
    ASSERT_EQ(f.shownWithCaption(u"license"_qs).size(), 1);
    EXPECT_TRUE(
        f.shownWithCaption(u"license"_qs)[0].text.startsWith(u"Current version:4.6 ,Newest version:4.7."_qs));

    // The window's shell seam is set only after start-up, so Yes is checked on the check itself.
    QStringList opened;
    HttpClient http;
    f.dialogs.answers = {Dialogs::Answer::Yes};
    StartupUpdateCheck::run(http, &f.dialogs, nullptr, u"4.6"_qs, [&](const QString& a) { opened << a; });
    EXPECT_EQ(opened, QStringList{f.server.origin() + u"/download.aspx"_qs});
    f.dialogs.answers = {Dialogs::Answer::No};
    StartupUpdateCheck::run(http, &f.dialogs, nullptr, u"4.6"_qs, [&](const QString& a) { opened << a; });
    EXPECT_EQ(opened.size(), 1);
}

TEST(StartupUpdate, FailuresAreSilentAndStartUpGoesOn) {
    const struct {
        const char* name;
        Route route;
        bool updateFolder;
    } cases[] = {
        {"never answers", Route::silent(), true},
        {"HTTP error", Route::answer(500, updateText("9.9")), true},
        {"not found", Route::answer(404, updateText("9.9")), true},
        {"cut short", Route::ok(updateText("9.9")).cut(10), true},
        {"no update folder", Route::ok(updateText("9.9")), false},
    };
    for (const auto& c : cases) {
        UpdateFixture f(c.updateFolder);
        StartupUpdateCheck::setWaitForTesting(300);
        f.dir.write(u"option.ini"_qs, "[start]\r\nupdate=1\r\n");
        f.server.route(kUpdatePath, c.route);
        auto form = f.start();
        EXPECT_EQ(f.server.requestCount(), 1) << c.name;
        EXPECT_TRUE(f.shownWithCaption(u"license"_qs).isEmpty()) << c.name;
        EXPECT_FALSE(f.dir.exists(u"update/update.ini"_qs)) << c.name;
        EXPECT_EQ(form->lifecycleLog().last(), u"close splash"_qs) << c.name;
    }
}

namespace {

struct DialogFixture : UpdateFixture {
    HttpClient http;
    PageContext context;
    QPointer<TAutoUpdate> dialog;

    explicit DialogFixture(bool updateFolder = true)
        : UpdateFixture(updateFolder) {
        system.internet = true;
        context.system = &system;
        context.dialogs = &dialogs;
        context.http = &http;
        context.openAddress = [this](const QString& a) { opened << a; };
        dialog = new TAutoUpdate(context, nullptr);
        dialog->show();
    }
    ~DialogFixture() { delete dialog.data(); }

    // Clicks the check button and waits until a message is shown or the dialog is gone.
    void check() {
        const qsizetype before = dialogs.shown.size();
        QTest::mouseClick(dialog->btn_next, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(dialogs.shown.size() > before || dialog.isNull() || !dialog->isVisible(),
                                 5000);
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST(UpdateDialog, DesignedControls) {
    UpdateFixture base;
    base.dir.write(u"option.ini"_qs, "[language]\r\nlanguage=7\r\n"); // no language file applies
    PageContext context;
    auto* d = new TAutoUpdate(context, nullptr);
    std::unique_ptr<TAutoUpdate> owner(d);
    d->show();
    EXPECT_EQ(d->windowTitle(), u"Update"_qs);
    EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(d->btn_next->text(), u"检测"_qs);
    EXPECT_EQ(d->btn_update3->text(), u"取消"_qs);
    EXPECT_EQ(d->lbl_bz1->text(), u"登录升级网站查找升级版本"_qs);
    EXPECT_FALSE(d->lbl_bz1->isEnabled());
    EXPECT_EQ(d->lbl_ver1->text(), u"当前版本："_qs);
    EXPECT_EQ(d->lbl_ver2->text(), u"最新版本："_qs);
    EXPECT_EQ(d->oldver->text(), u"4.51"_qs);
    EXPECT_TRUE(d->oldver->isVisible());
    EXPECT_FALSE(d->newver->isVisible());
    EXPECT_EQ(d->oldver->x(), d->lbl_ver1->x() + d->lbl_ver1->width() + 5);
    EXPECT_EQ(d->newver->x(), d->lbl_ver2->x() + d->lbl_ver2->width() + 5);
}

TEST(UpdateDialog, CaptionsFollowItsOwnLanguageStep) {
    const struct {
        const char* option; // [language] language; none: the default "3"
        int system;
        const char16_t* check;
        const char16_t* step;
    } cases[] = {
        {nullptr, 2052, u"Check", u"Look for a new version on the update site"},
        {"0", 2052, u"检测", u"登录升级网站查找新版本"},
        {"0", 1028, u"檢查", u"連上更新網站尋找新版本"},
        {"0", 1041, u"確認", u"更新サイトで新しいバージョンを確認します"},
        {"0", 1033, u"Check", u"Look for a new version on the update site"},
        {"1", 1033, u"確認", u"更新サイトで新しいバージョンを確認します"},
        {"4", 1033, u"檢查", u"連上更新網站尋找新版本"},
        {"9", 1033, u"检测", u"登录升级网站查找升级版本"},
        {"x", 1033, u"检测", u"登录升级网站查找升级版本"},
    };
    for (const auto& c : cases) {
        UpdateFixture base;
        if (c.option)
            base.dir.write(u"option.ini"_qs, QByteArray("[language]\r\nlanguage=") + c.option + "\r\n");
        base.system.languageId = c.system;
        PageContext context;
        context.system = &base.system;
        context.dialogs = &base.dialogs;
        TAutoUpdate dialog(context, nullptr);
        const std::string label = std::string(c.option ? c.option : "-") + " " + std::to_string(c.system);
        EXPECT_EQ(dialog.btn_next->text(), QString::fromUtf16(c.check)) << label;
        EXPECT_EQ(dialog.lbl_bz1->text(), QString::fromUtf16(c.step)) << label;
        EXPECT_EQ(dialog.oldver->x(), dialog.lbl_ver1->x() + dialog.lbl_ver1->width() + 5) << label;
        EXPECT_TRUE(base.dialogs.shown.isEmpty()) << label;
    }
    // Without its language file the dialog keeps the designed captions and says why.
    UpdateFixture base;
    base.removeLanguageFile(u"English.ini"_qs);
    PageContext context;
    context.dialogs = &base.dialogs;
    TAutoUpdate dialog(context, nullptr);
    EXPECT_EQ(dialog.btn_next->text(), u"检测"_qs);
    ASSERT_EQ(base.dialogs.shown.size(), 1);
    EXPECT_EQ(base.dialogs.shown[0].icon, Dialogs::Icon::Error);
    EXPECT_TRUE(base.dialogs.shown[0].text.contains(u"English.ini"_qs));
}

TEST(UpdateDialog, CurrentVersionComesFromItsOwnKey) {
    UpdateFixture base;
    base.dir.write(u"option.ini"_qs, "[Version]\r\nVersion=9.0\r\n[Ver]\r\nnew=4.7\r\n");
    PageContext context;
    TAutoUpdate dialog(context, nullptr);
    EXPECT_EQ(dialog.oldver->text(), u"4.7"_qs);
}

TEST(UpdateDialog, NoConnectionAsksForOneAndStaysOpen) {
    DialogFixture f;
    f.system.internet = false;
    f.server.route(kUpdatePath, Route::ok(updateText("9.9")));
    f.check();
    ASSERT_EQ(f.dialogs.shown.size(), 1);
    EXPECT_EQ(f.dialogs.shown[0].text, u"Please connect to the network first!"_qs);
    EXPECT_EQ(f.dialogs.shown[0].caption, u"info"_qs);
    EXPECT_EQ(f.dialogs.shown[0].icon, Dialogs::Icon::Information);
    EXPECT_EQ(f.server.requestCount(), 0);
    ASSERT_FALSE(f.dialog.isNull());
    EXPECT_TRUE(f.dialog->isVisible());
}

TEST(UpdateDialog, DownloadFailuresAreReportedAndTheDialogStaysOpen) {
    const struct {
        const char* name;
        Route route;
        bool updateFolder;
    } cases[] = {
        {"HTTP error", Route::answer(500, updateText("9.9")), true},
        {"cut short", Route::ok(updateText("9.9")).cut(12), true},
        {"no update folder", Route::ok(updateText("9.9")), false},
    };
    for (const auto& c : cases) {
        DialogFixture f(c.updateFolder);
        f.server.route(kUpdatePath, c.route);
        f.check();
        ASSERT_EQ(f.dialogs.shown.size(), 1) << c.name;
        EXPECT_EQ(f.dialogs.shown[0].text, u"Download update info file failed."_qs) << c.name;
        EXPECT_EQ(f.dialogs.shown[0].caption, u"error"_qs);
        EXPECT_EQ(f.dialogs.shown[0].icon, Dialogs::Icon::Error);
        ASSERT_FALSE(f.dialog.isNull()) << c.name;
        EXPECT_TRUE(f.dialog->isVisible()) << c.name;
        EXPECT_TRUE(f.dialog->btn_next->isEnabled()) << c.name;
        EXPECT_FALSE(f.dialog->newver->isVisible()) << c.name;
    }
}

TEST(UpdateDialog, SameOrOlderVersionSaysSoAndCloses) {
    for (const QByteArray& latest : {QByteArray("4.51"), QByteArray("10.0"), QByteArray()}) {
        DialogFixture f;
        f.server.route(kUpdatePath,
                       Route::ok(latest.isEmpty() ? "[Notes]\r\nwhat=fixes\r\n" : updateText(latest)));
        f.check();
        ASSERT_EQ(f.dialogs.shown.size(), 1);
        EXPECT_EQ(f.dialogs.shown[0].text, u"You are using a newest version."_qs);
        EXPECT_EQ(f.dialogs.shown[0].caption, u"Update"_qs);
        EXPECT_EQ(f.dialogs.shown[0].icon, Dialogs::Icon::Information);
        QTRY_VERIFY(f.dialog.isNull() || !f.dialog->isVisible());
        EXPECT_TRUE(f.opened.isEmpty());
    }
}

TEST(UpdateDialog, NewerVersionAsksAndClosesWhateverTheAnswer) {
    for (const Dialogs::Answer answer : {Dialogs::Answer::Yes, Dialogs::Answer::No}) {
        DialogFixture f;
        f.server.route(kUpdatePath, Route::ok(updateText("4.6")));
        f.dialogs.answers = {answer};
        f.check();
        ASSERT_EQ(f.dialogs.shown.size(), 1);
        EXPECT_EQ(f.dialogs.shown[0].text,
                  u"Current version:4.51 ,Newest version:4.6\r\nDo you update from website now ?"_qs);
        EXPECT_EQ(f.dialogs.shown[0].caption, u"license"_qs);
        EXPECT_EQ(f.dialogs.shown[0].icon, Dialogs::Icon::Question);
        EXPECT_EQ(f.dialogs.shown[0].buttons, Dialogs::Buttons::YesNo);
        QTRY_VERIFY(f.dialog.isNull() || !f.dialog->isVisible());
        if (answer == Dialogs::Answer::Yes) {
            EXPECT_EQ(f.opened, QStringList{f.server.origin() + u"/download.aspx"_qs});
        } else {
            EXPECT_TRUE(f.opened.isEmpty());
        }
    }
}

TEST(UpdateDialog, TheUpdateTextIsKeptWithoutItsVersionSection) {
    DialogFixture f;
    f.server.route(kUpdatePath, Route::ok(updateText("4.51")));
    f.check();
    const QString path = f.dir.path() + u"update/update.ini"_qs;
    const IniFile info(path);
    EXPECT_EQ(info.read(u"Version"_qs, u"latest version"_qs, u"gone"_qs), u"gone"_qs);
    EXPECT_EQ(info.read(u"Notes"_qs, u"what"_qs, QString()), u"fixes"_qs);
    EXPECT_FALSE(f.dir.read(u"update/update.ini"_qs).contains("Version"));
}

TEST(UpdateDialog, ShowsTheLatestVersionBeforeAsking) {
    DialogFixture f;
    f.server.route(kUpdatePath, Route::ok(updateText("4.6")));
    QString shownDuringQuestion;
    bool visibleDuringQuestion = false;
    // Answer through a dialog seam that looks at the window while the question is up.
    struct Peek final : Dialogs {
        std::function<void()> look;
        Answer message(QWidget*, Icon, const QString&, const QString&, Buttons) override {
            look();
            return Answer::No;
        }
        QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
        QString saveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    } peek;
    peek.look = [&] {
        shownDuringQuestion = f.dialog->newver->text();
        visibleDuringQuestion = f.dialog->newver->isVisible();
    };
    f.context.dialogs = &peek;
    delete f.dialog.data();
    f.dialog = new TAutoUpdate(f.context, nullptr);
    f.dialog->show();
    QTest::mouseClick(f.dialog->btn_next, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(f.dialog.isNull() || !f.dialog->isVisible(), 5000);
    EXPECT_EQ(shownDuringQuestion, u"4.6"_qs);
    EXPECT_TRUE(visibleDuringQuestion);
}

TEST(UpdateDialog, ClosingDropsTheConnection) {
    for (const bool cancel : {true, false}) {
        DialogFixture f;
        f.server.route(kUpdatePath, Route::silent());
        QTest::mouseClick(f.dialog->btn_next, Qt::LeftButton);
        ASSERT_TRUE(f.dialog->checking());
        EXPECT_FALSE(f.dialog->btn_next->isEnabled());
        QTRY_COMPARE(f.server.requestCount(), 1);
        if (cancel)
            QTest::mouseClick(f.dialog->btn_update3, Qt::LeftButton);
        else
            f.dialog->close();
        QTRY_VERIFY(f.dialog.isNull());
        QTest::qWait(100);
        EXPECT_TRUE(f.dialogs.shown.isEmpty());
        EXPECT_FALSE(f.dir.exists(u"update/update.ini"_qs));
    }
}

TEST(UpdateDialog, EveryClickOnTheIconOpensANewDialog) {
    UpdateFixture f;
    TForm1 form(f.services());
    form.Img_sjClick();
    form.Img_sjClick();
    const QList<TAutoUpdate*> dialogs = form.findChildren<TAutoUpdate*>();
    ASSERT_EQ(dialogs.size(), 2);
    for (TAutoUpdate* d : dialogs) {
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(d->isModal());
        EXPECT_TRUE(d->isWindow());
    }
}
