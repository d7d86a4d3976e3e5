#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>

#include <functional>

namespace zaruvi::test {

// A small HTTP/1.1 server on 127.0.0.1 at a free port, answering from a table of routes, for tests of
// the program's requests. It runs on the test's thread: requests are served while the test waits in an
// event loop (QTRY_*, QSignalSpy::wait, or a blocking fetch that processes events).
class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    struct Route {
        int status = 200;
        QByteArray contentType = "text/plain; charset=utf-8";
        QByteArray body;
        int delayMs = 0;          // wait before answering
        bool neverAnswer = false; // read the request, then keep the connection open and silent
        qint64 cutAfter = -1;     // send only this many body bytes (announcing the full length), then close
        bool reset = false;       // with cutAfter: reset the connection instead of closing it
        int chunkBytes = 0;       // > 0: send the body in chunks of this size, one every chunkDelayMs
        int chunkDelayMs = 10;
        qint64 generatedBytes = 0;  // > 0: a body of this many bytes made while sending, never held whole
        bool announceLength = true; // false: no Content-Length, the body ends when the connection closes

        static Route ok(QByteArray body, QByteArray contentType = "text/plain; charset=utf-8") {
            Route r;
            r.body = std::move(body);
            r.contentType = std::move(contentType);
            return r;
        }
        static Route answer(int code, QByteArray body = {}) {
            Route r;
            r.status = code;
            r.body = std::move(body);
            return r;
        }
        static Route silent() {
            Route r;
            r.neverAnswer = true;
            return r;
        }
        // The body in pieces of `bytes`, one every `delayMs`.
        Route dripped(int bytes, int delayMs) const {
            Route r = *this;
            r.chunkBytes = bytes;
            r.chunkDelayMs = delayMs;
            return r;
        }
        // Only the first `bytes` of the body, then the connection closed (or reset).
        Route cut(qint64 bytes, bool resetConnection = false) const {
            Route r = *this;
            r.cutAfter = bytes;
            r.reset = resetConnection;
            return r;
        }
        // A body of `bytes` made up as it is sent, so its size costs the server nothing; without a length
        // the client only learns its size by reading it.
        static Route generated(qint64 bytes, bool withLength) {
            Route r;
            r.generatedBytes = bytes;
            r.announceLength = withLength;
            r.contentType = "application/octet-stream";
            return r;
        }
    };
    struct Request {
        QByteArray method;
        QByteArray target;                     // path and query, as sent
        QHash<QByteArray, QByteArray> headers; // names in lower case
    };

    LocalHttpServer();
    ~LocalHttpServer() override;

    // The server's address, e.g. "http://127.0.0.1:39017" (no trailing slash).
    QString origin() const;
    quint16 port() const { return m_server.serverPort(); }

    // The route for a request target (path and query, exactly as sent). Unknown targets get 404.
    void route(const QByteArray& target, const Route& route) { m_routes.insert(target, route); }
    // Answers any target the table does not name; returns true when it handled it.
    void setFallback(std::function<bool(const QByteArray& target, Route& route)> fallback) {
        m_fallback = std::move(fallback);
    }

    const QList<Request>& requests() const { return m_requests; }
    int requestCount() const { return int(m_requests.size()); }

private:
    void onConnection();
    void serve(class QTcpSocket* socket, const Request& request);

    QTcpServer m_server;
    QHash<QByteArray, Route> m_routes;
    std::function<bool(const QByteArray&, Route&)> m_fallback;
    QList<Request> m_requests;
};

} // namespace zaruvi::test
