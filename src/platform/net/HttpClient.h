#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace zaruvi {

// One plain GET request: what to fetch and how long and how much to accept.
struct HttpRequest {
    HttpRequest() = default;
    explicit HttpRequest(QUrl address)
        : url(std::move(address)) {}

    QUrl url;
    QByteArray userAgent; // empty: Qt's default
    QByteArray accept = "*/*";
    int timeoutMs = 15000;              // the whole request, from start to last byte
    qint64 maxBytes = 32 * 1024 * 1024; // a larger body fails with TooLarge, without holding it
};

// What a request ended with. Only `Ok` means a complete body with a 2xx status.
struct HttpResult {
    enum class Error { Ok, Network, Status, Timeout, TooLarge, Incomplete, Aborted };
    Error error = Error::Network;
    int status = 0;         // the HTTP status, 0 when none arrived
    QByteArray body;        // what arrived (also on an error status)
    QByteArray contentType; // the Content-Type header as sent
    QString message;        // a short description for logs

    bool ok() const { return error == Error::Ok; }
    // The charset named in Content-Type ("gbk", "utf-8", …), lower case; empty when none is named.
    QByteArray charset() const;
    // The body decoded by its declared charset; UTF-8 when none is declared or it is unknown.
    QString text() const;
};

// One GET in flight. It reports progress and ends exactly once with finished(), on the thread it was
// started on; it deletes itself after that. abort() ends it at once with Error::Aborted.
class HttpGet : public QObject {
    Q_OBJECT
public:
    void abort();

Q_SIGNALS:
    // `total` is -1 when the server sent no length.
    void progress(qint64 received, qint64 total);
    void finished(const zaruvi::HttpResult& result);

private:
    friend class HttpClient;
    HttpGet(QNetworkReply* reply, const HttpRequest& request, QObject* parent);
    void finish(HttpResult::Error error, const QString& message);
    void onReadyRead();
    void onFinished();

    QPointer<QNetworkReply> m_reply;
    HttpRequest m_request;
    HttpResult m_result;
    QTimer m_deadline;
    bool m_done = false;
};

// The program's HTTP client, standing in for the HTTP components of the original platform: plain GET
// requests, asynchronous, with bounded time and size. Redirects are followed within the same scheme or
// to HTTPS.
class HttpClient : public QObject {
    Q_OBJECT
public:
    explicit HttpClient(QObject* parent = nullptr);

    // Starts a request; connect to the returned object's signals right away (nothing is emitted before
    // the event loop runs).
    HttpGet* get(const HttpRequest& request);

    // Fetches and waits, processing window events except user input meanwhile (the window repaints
    // but takes no clicks), for at most the request's timeout.
    HttpResult fetch(const HttpRequest& request);

private:
    QNetworkAccessManager* m_manager;
};

} // namespace zaruvi
