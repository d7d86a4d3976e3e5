// Every way a server can misbehave, against the program's requests as they are made: each ends with a
// failure the caller can report (or a body decoded as well as its bytes allow), within its bound, holding
// no more than its size limit, while the window's timers keep running.
#include "net/HttpClient.h"
#include "support/LocalHttpServer.h"

#include <QElapsedTimer>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/resource.h>

using namespace zaruvi;
using zaruvi::test::LocalHttpServer;

namespace {
using Route = LocalHttpServer::Route;
using Error = HttpResult::Error;

quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// The largest the process has been, in kilobytes.
long peakKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

constexpr qint64 k100MB = 100LL * 1024 * 1024;

struct Fault {
    const char* name;
    std::function<Route()> route; // empty: nothing listens
    std::vector<Error> expected;  // any of these
    int boundMs = 1500;           // the request's bound shortened to this, so waiting it out stays quick
};

const Fault kFaults[] = {
    {"refused", {}, {Error::Network}},
    {"reset mid-body",
     [] { return Route::ok(QByteArray(64 * 1024, 'x')).cut(1000, true); },
     {Error::Network, Error::Incomplete}},
    {"closed mid-body", [] { return Route::ok(QByteArray(64 * 1024, 'x')).cut(1000); }, {Error::Incomplete}},
    {"500", [] { return Route::answer(500, "<h1>Internal Server Error</h1>"); }, {Error::Status}},
    {"never answers", [] { return Route::silent(); }, {Error::Timeout}},
    {"slower than the bound",
     [] { return Route::ok(QByteArray(4096, 'x')).dripped(16, 100); },
     {Error::Timeout}},
    {"100 MB announced", [] { return Route::generated(k100MB, true); }, {Error::TooLarge}},
    // Sent from the test's own thread, so given the request's whole bound to arrive.
    {"100 MB unannounced", [] { return Route::generated(k100MB, false); }, {Error::TooLarge}, 60000},
};

// The requests of the program, with the limits each one sets.
struct ProgramRequest {
    const char* name;
    int timeoutMs;
    qint64 maxBytes;
};

// The client's own defaults, which every request starts from.
const ProgramRequest kRequests[] = {
    {"default request", HttpRequest().timeoutMs, HttpRequest().maxBytes},
};

class NetworkFaults : public ::testing::TestWithParam<std::tuple<ProgramRequest, Fault>> {};

TEST_P(NetworkFaults, EndInAReportableFailureWithinTheBound) {
    const auto& [request, fault] = GetParam();
    LocalHttpServer server;
    QUrl url(server.origin() + u"/x"_qs);
    if (fault.route)
        server.route("/x", fault.route());
    else
        url.setPort(closedPort());

    HttpRequest r{url};
    // The bound is the request's own, shortened where the fault would otherwise wait it out whole.
    r.timeoutMs = std::min(request.timeoutMs, fault.boundMs);
    r.maxBytes = request.maxBytes;

    int ticks = 0;
    QTimer window;
    QObject::connect(&window, &QTimer::timeout, [&] { ++ticks; });
    window.start(50);
    const long peakBefore = peakKilobytes();
    QElapsedTimer clock;
    clock.start();
    HttpClient client;
    const HttpResult result = client.fetch(r);
    const qint64 waited = clock.elapsed();

    EXPECT_NE(std::find(fault.expected.begin(), fault.expected.end(), result.error), fault.expected.end())
        << fault.name << ": " << int(result.error) << " " << result.message.toStdString();
    EXPECT_FALSE(result.ok());
    if (result.error != Error::Status) {
        EXPECT_TRUE(result.body.isEmpty());
    }
    // Generous: only a wait far past the bound fails.
    EXPECT_LT(waited, r.timeoutMs + 5000) << fault.name;
    // Never more than the size limit held, with room for the buffers around it.
    const long grewKilobytes = peakKilobytes() - peakBefore;
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // AddressSanitizer keeps freed blocks in quarantine (256 MB by default) and ThreadSanitizer's shadow of
    // every byte touched counts as resident, so the peak says nothing there.
    EXPECT_LT(grewKilobytes * 1024, request.maxBytes + 16 * 1024 * 1024) << fault.name;
#endif
    // The window's timers ran while the request waited (one tick per 50 ms is plenty; a blocked loop has
    // none).
    if (waited > 400) {
        EXPECT_GT(ticks, 0) << fault.name;
    }
    std::printf("network: %s | %s | error %d after %lld ms, %d ticks, peak +%ld MB\n", request.name,
                fault.name, int(result.error), waited, ticks, grewKilobytes / 1024);
}

INSTANTIATE_TEST_SUITE_P(Requests, NetworkFaults,
                         ::testing::Combine(::testing::ValuesIn(kRequests), ::testing::ValuesIn(kFaults)),
                         [](const ::testing::TestParamInfo<std::tuple<ProgramRequest, Fault>>& info) {
                             std::string name = std::string(std::get<0>(info.param).name) + "_" +
                                                std::get<1>(info.param).name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// A body in another charset than the one declared, or in one nobody knows, decodes to text (with
// replacement characters where the bytes do not fit), never to a crash or an empty answer.
TEST(NetworkFaults, AWrongCharsetStillGivesText) {
    LocalHttpServer server;
    const QString text = u"中文 explanation"_qs;
    const QByteArray gbk = QStringEncoder("GBK").encode(text);
    server.route("/gbk-as-utf8", Route::ok(gbk, "text/html; charset=utf-8"));
    server.route("/utf8-as-gbk", Route::ok(text.toUtf8(), "text/html; charset=gbk"));
    server.route("/unknown", Route::ok(text.toUtf8(), "text/html; charset=x-no-such-charset"));
    server.route("/empty-name", Route::ok(text.toUtf8(), "text/html; charset="));
    HttpClient client;
    const struct {
        const char* target;
        bool exact; // the text comes back unchanged
    } cases[] = {{"/gbk-as-utf8", false}, {"/utf8-as-gbk", false}, {"/unknown", true}, {"/empty-name", true}};
    for (const auto& c : cases) {
        const HttpResult r = client.fetch(HttpRequest{QUrl(server.origin() + QString::fromLatin1(c.target))});
        ASSERT_TRUE(r.ok()) << c.target;
        const QString decoded = r.text();
        EXPECT_FALSE(decoded.isEmpty()) << c.target;
        EXPECT_TRUE(decoded.contains(u"explanation"_qs)) << c.target;
        EXPECT_EQ(decoded == text, c.exact) << c.target;
    }
}

} // namespace
