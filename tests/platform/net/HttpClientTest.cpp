#include "net/HttpClient.h"
#include "support/LocalHttpServer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTcpServer>

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::LocalHttpServer;

namespace {
using Route = LocalHttpServer::Route;
using Error = HttpResult::Error;

QUrl at(const LocalHttpServer& server, const char* target) {
    return QUrl(server.origin() + QString::fromLatin1(target));
}

// A port on which nothing listens.
quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}
} // namespace

TEST(HttpClient, EachWayARequestCanEnd) {
    LocalHttpServer server;
    const QByteArray big(4096, 'x');
    server.route("/ok", Route::ok("hello"));
    server.route("/error", Route::answer(500, "<h1>oops</h1>"));
    server.route("/silent", Route::silent());
    server.route("/cut", Route::ok(big).cut(100));
    server.route("/reset", Route::ok(big).cut(100, true));
    server.route("/big", Route::ok(big));
    server.route("/drip", Route::ok(big).dripped(512, 5));

    const struct {
        const char* target;
        qint64 maxBytes;
        Error expected;
        QByteArray body;
    } cases[] = {
        {"/ok", 1000, Error::Ok, "hello"},
        {"/error", 1000, Error::Status, "<h1>oops</h1>"},
        {"/missing", 1000, Error::Status, "not found"},
        {"/silent", 1000, Error::Timeout, {}},
        {"/cut", 10000, Error::Incomplete, {}},
        {"/big", 1000, Error::TooLarge, {}},
        {"/drip", 1000, Error::TooLarge, {}},
        {"/drip", 10000, Error::Ok, big},
    };
    HttpClient client;
    for (const auto& c : cases) {
        HttpRequest request{at(server, c.target)};
        request.maxBytes = c.maxBytes;
        request.timeoutMs = 500;
        const HttpResult r = client.fetch(request);
        EXPECT_EQ(r.error, c.expected) << c.target << " " << r.message.toStdString();
        EXPECT_EQ(r.body, c.body) << c.target;
    }
    // A reset mid-body is a failure of some kind, never a success with half a body.
    HttpRequest reset{at(server, "/reset")};
    reset.timeoutMs = 1000;
    const HttpResult r = client.fetch(reset);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.body.isEmpty());

    HttpRequest refused{QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort()))};
    EXPECT_EQ(client.fetch(refused).error, Error::Network);
}

TEST(HttpClient, AServerThatNeverAnswersEndsAtTheBound) {
    LocalHttpServer server;
    server.route("/silent", Route::silent());
    HttpClient client;
    HttpRequest request{at(server, "/silent")};
    request.timeoutMs = 300;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(client.fetch(request).error, Error::Timeout);
    EXPECT_LT(clock.elapsed(), 5000); // generous: only a hang fails
}

TEST(HttpClient, SendsItsHeadersAndDecodesTheDeclaredCharset) {
    LocalHttpServer server;
    const QString text = u"中文 explanation"_qs;
    server.route("/gbk?q=%E4%B8%AD", Route::ok(QStringEncoder("GBK").encode(text), "text/html; charset=GBK"));
    server.route("/plain", Route::ok(text.toUtf8(), "text/html"));
    HttpClient client;
    HttpRequest request{at(server, "/gbk?q=%E4%B8%AD")};
    request.userAgent = "Mozilla/3.0 (compatible; Indy Library)";
    request.accept = "text/html, */*";
    const HttpResult gbk = client.fetch(request);
    ASSERT_TRUE(gbk.ok());
    EXPECT_EQ(gbk.charset(), "gbk");
    EXPECT_EQ(gbk.text(), text);
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.requests()[0].headers.value("user-agent"), request.userAgent);
    EXPECT_EQ(server.requests()[0].headers.value("accept"), request.accept);
    EXPECT_EQ(client.fetch(HttpRequest{at(server, "/plain")}).text(), text);
}

TEST(HttpClient, ReportsProgressAndCanBeAborted) {
    LocalHttpServer server;
    server.route("/drip", Route::ok(QByteArray(8192, 'y')).dripped(1024, 20));
    HttpClient client;
    HttpGet* get = client.get(HttpRequest{at(server, "/drip")});
    QSignalSpy progress(get, &HttpGet::progress);
    QSignalSpy finished(get, &HttpGet::finished);
    ASSERT_TRUE(progress.wait(3000));
    EXPECT_EQ(progress.last().at(1).toLongLong(), 8192);
    get->abort();
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished[0][0].value<HttpResult>().error, Error::Aborted);
}
