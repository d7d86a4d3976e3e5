// Every request the window makes, each against every way its server can fail: the window says what the
// program says for a failed lookup, transfer or update check (or nothing), the wait ends, nothing is
// written (the update text a former check left stays byte for byte), and the window's timers keep running
// meanwhile.
#include "app/Addresses.h"
#include "app/TForm1.h"
#include "dictionary/CaptureSwitch.h"
#include "dictionary/DictionaryPage.h"
#include "dictionary/TForm7.h"
#include "grabber/WordGrabber.h"
#include "pinyin/AnimationDownload.h"
#include "pinyin/InitialsPage.h"
#include "settings/StartupUpdateCheck.h"
#include "settings/TAutoUpdate.h"
#include "support/LocalHttpServer.h"
#include "support/ProgramFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

using namespace zaruvi;
using test::LocalHttpServer;
using Route = LocalHttpServer::Route;

namespace {

constexpr qint64 k100MB = 100LL * 1024 * 1024;

const QString kUpdateFile = u"update/update.ini"_qs;
// The update text a former check left; a failed one keeps it byte for byte.
const QByteArray kOldUpdateText = "[Version]\r\nlatest version=4.51\r\n";

enum class FaultKind { Refused, Reset, Status500, Silent, Huge, WrongCharset };

struct Fault {
    const char* name;
    FaultKind kind;
};
const Fault kFaults[] = {
    {"refused", FaultKind::Refused},  {"reset mid-body", FaultKind::Reset},
    {"500", FaultKind::Status500},    {"never answers", FaultKind::Silent},
    {"100 MB body", FaultKind::Huge}, {"wrong charset", FaultKind::WrongCharset},
};

Route routeFor(FaultKind kind) {
    switch (kind) {
    case FaultKind::Reset:
        return Route::ok(QByteArray(64 * 1024, 'x')).cut(1000, true);
    case FaultKind::Status500:
        return Route::answer(500, "<h1>Internal Server Error</h1>");
    case FaultKind::Silent:
        return Route::silent();
    case FaultKind::Huge:
        return Route::generated(k100MB, false);
    case FaultKind::WrongCharset:
        // A page the service would send, in GBK while it says UTF-8.
        return Route::ok(
            QStringEncoder("GBK").encode(u"<div class=\"pinyin\">[好] good; well<br /></div><!-- -->"_qs),
            "text/html; charset=utf-8");
    case FaultKind::Refused:
        break;
    }
    return Route();
}

quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

struct Window : test::ProgramFolder {
    LocalHttpServer server;
    FakeWordGrabber* grabber = nullptr;
    std::unique_ptr<TForm1> form;

    explicit Window(FaultKind fault) {
        system.internet = true;
        dir.write(u"option.ini"_qs, "[dict]\r\nselect=1\r\nautosearch=1\r\n[start]\r\nupdate=0\r\n");
        dir.write(kUpdateFile, kOldUpdateText);
        Addresses a;
        a.site = a.dreyeSite = a.googleSite = fault == FaultKind::Refused
                                                  ? QStringLiteral("http://127.0.0.1:%1").arg(closedPort())
                                                  : server.origin();
        Addresses::setForTesting(a);
        if (fault != FaultKind::Refused)
            server.setFallback([fault](const QByteArray&, Route& route) {
                route = routeFor(fault);
                return true;
            });
        open();
    }
    ~Window() {
        form.reset();
        Addresses::setForTesting(Addresses());
        StartupUpdateCheck::setWaitForTesting(0);
    }
    void open() {
        form.reset();
        Services s = services();
        s.grabber = [this] {
            auto g = std::make_unique<FakeWordGrabber>();
            grabber = g.get();
            return g;
        };
        form = std::make_unique<TForm1>(s);
        form->resize(1280, 800);
        form->show();
        QCoreApplication::processEvents();
    }
    QByteArray updateFile() const {
        QFile f(dir.path() + kUpdateFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

// One request of the window: starts it and waits for its end; returns what the learner was shown.
struct Request {
    const char* name;
    std::function<QString(Window&)> run;
    // What a failed request shows; null where it fails in silence.
    const char* failure = "Network error.";
    // The request stores the update text.
    bool writesUpdateText = false;
};

QString dictionaryPage(Window& w) {
    w.form->selectPage(u"zd"_qs);
    DictionaryPage* zd = w.form->zd;
    zd->setLookupTimeoutMs(1500);
    zd->chineseword->setText(u"好"_qs);
    w.dialogs.shown.clear();
    zd->search->click();
    if (!QTest::qWaitFor([zd] { return !zd->lookupRunning(); }, 60000))
        return u"<still waiting>"_qs;
    return zd->memo_jieshi->toPlainText();
}

QString capturePopup(Window& w) {
    w.form->capture->imgQuciClick();
    TForm7* popup = w.form->capture->popup();
    if (!popup || !w.grabber)
        return u"<no popup>"_qs;
    popup->setLookupTimeoutMs(1500);
    w.dialogs.shown.clear();
    w.grabber->capture(QPoint(300, 200), u"好"_qs, 0);
    if (!QTest::qWaitFor([popup] { return !popup->lookupRunning(); }, 60000))
        return u"<still waiting>"_qs;
    return popup->memo_jieshi->toPlainText();
}

QString animationLesson(Window& w) {
    w.form->selectPage(u"smxx"_qs);
    InitialsPage* smxx = w.form->smxx;
    smxx->TntStringGrid1->setCurrentCell(1, 0);
    smxx->TntStringGrid1Click();
    QSignalSpy ended(smxx->HttpXiazai, &AnimationDownload::transferEnded);
    w.dialogs.shown.clear(); // the folder has no mouth pictures, which the grid click reported
    QTest::mouseClick(smxx->TntBtnWeb, Qt::LeftButton);
    if (smxx->HttpXiazai->isDownloading() && !ended.wait(70000))
        return u"<still waiting>"_qs;
    const QStringList written = QDir(w.dir.path() + u"data/pinyin"_qs).entryList(QDir::Files | QDir::Hidden);
    return written.isEmpty() ? QString() : u"wrote "_qs + written.join(u", "_qs);
}

// The messages the window showed meanwhile, taken from the log.
QString takeMessages(Window& w) {
    QStringList texts;
    for (const auto& m : w.dialogs.shown)
        texts.append(m.text);
    w.dialogs.shown.clear();
    return texts.join(u" / "_qs);
}

// The check a window with the update setting on runs while it is created.
QString startupUpdateCheck(Window& w) {
    StartupUpdateCheck::setWaitForTesting(1500);
    w.dir.write(u"option.ini"_qs, "[dict]\r\nselect=1\r\nautosearch=1\r\n[start]\r\nupdate=1\r\n");
    w.dialogs.shown.clear();
    w.open();
    // The start-up's own report of the folder's missing mouth picture is not the check's.
    w.dialogs.shown.erase(
        std::remove_if(w.dialogs.shown.begin(), w.dialogs.shown.end(),
                       [](const auto& m) { return m.text.startsWith(u"Cannot open file"_qs); }),
        w.dialogs.shown.end());
    return takeMessages(w);
}

QString updateDialog(Window& w) {
    w.form->Img_sjClick();
    QPointer<TAutoUpdate> dialog = w.form->findChild<TAutoUpdate*>();
    if (!dialog)
        return u"<no dialog>"_qs;
    w.dialogs.shown.clear();
    QTest::mouseClick(dialog->btn_next, Qt::LeftButton);
    if (!QTest::qWaitFor([&dialog] { return !dialog || !dialog->checking(); }, 60000))
        return u"<still waiting>"_qs;
    const QString shown = takeMessages(w);
    if (dialog)
        dialog->close();
    return shown;
}

const Request kRequests[] = {
    {"dictionary page", dictionaryPage},
    {"capture popup", capturePopup},
    {"animation lesson", animationLesson, nullptr},
    {"startup update check", startupUpdateCheck, nullptr, true},
    {"update dialog", updateDialog, "Download update info file failed.", true},
};

class RequestFaults : public ::testing::TestWithParam<std::tuple<Request, Fault>> {};

TEST_P(RequestFaults, TheWindowSaysNetworkErrorOrNothingAndKeepsRunning) {
    const auto& [request, fault] = GetParam();
    // The animation transfer waits its fixed minute for a silent server; the client's own test covers
    // that bound.
    if (fault.kind == FaultKind::Silent && QByteArray(request.name) == "animation lesson")
        GTEST_SKIP() << "the transfer's bound is a minute";
    Window w(fault.kind);
    int ticks = 0;
    QTimer windowTimer;
    QObject::connect(&windowTimer, &QTimer::timeout, [&] { ++ticks; });
    windowTimer.start(50);
    QElapsedTimer clock;
    clock.start();
    const QString shown = request.run(w);
    const qint64 waited = clock.elapsed();

    const QByteArray updateText = w.updateFile();
    if (fault.kind == FaultKind::WrongCharset) {
        // Decoded as well as the bytes allow: some text, never a crash.
        EXPECT_FALSE(shown.startsWith(u'<')) << shown.toStdString();
        if (request.writesUpdateText) {
            // The new text, whole: the page as it arrived, or as the dialog decoded it.
            EXPECT_NE(updateText, kOldUpdateText);
            EXPECT_TRUE(updateText.contains("<!-- -->")) << updateText.toStdString();
        }
    } else {
        // The animation lesson returns what it wrote: nothing for a failed transfer.
        EXPECT_EQ(shown, request.failure ? QString::fromUtf8(request.failure) : QString());
        EXPECT_EQ(updateText, kOldUpdateText) << "the update text a former check left";
    }
    for (const auto& m : w.dialogs.shown)
        ADD_FAILURE() << "a message: " << m.text.toStdString();
    if (waited > 400) {
        EXPECT_GT(ticks, 0);
    }
    EXPECT_TRUE(w.form->isVisible());
    std::printf("request: %s | %s | %s | %lld ms, %d ticks\n", request.name, fault.name,
                shown.isEmpty() ? "(nothing)" : qPrintable(shown.left(60).replace(u'\n', u' ')), waited,
                ticks);
}

INSTANTIATE_TEST_SUITE_P(Window, RequestFaults,
                         ::testing::Combine(::testing::ValuesIn(kRequests), ::testing::ValuesIn(kFaults)),
                         [](const ::testing::TestParamInfo<std::tuple<Request, Fault>>& info) {
                             std::string name = std::string(std::get<0>(info.param).name) + "_" +
                                                std::get<1>(info.param).name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
