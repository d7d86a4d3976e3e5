#include "net/HttpClient.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>

namespace zaruvi {

namespace {
constexpr qint64 kReplyBuffer = 256 * 1024;
}

QByteArray HttpResult::charset() const {
    for (QByteArray part : contentType.split(';')) {
        part = part.trimmed();
        if (part.toLower().startsWith("charset=")) {
            QByteArray value = part.mid(8).trimmed();
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            return value.toLower();
        }
    }
    return {};
}

QString HttpResult::text() const {
    const QByteArray name = charset();
    if (!name.isEmpty()) {
        QStringDecoder decoder(name.constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    return QString::fromUtf8(body);
}

HttpGet::HttpGet(QNetworkReply* reply, const HttpRequest& request, QObject* parent)
    : QObject(parent)
    , m_reply(reply)
    , m_request(request) {
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this,
            [this] { finish(HttpResult::Error::Timeout, QStringLiteral("no complete answer in time")); });
    m_deadline.start(std::max(1, request.timeoutMs));
    connect(reply, &QNetworkReply::readyRead, this, &HttpGet::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &HttpGet::onFinished);
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        if (!m_done)
            Q_EMIT progress(received, total);
    });
}

void HttpGet::abort() {
    finish(HttpResult::Error::Aborted, QStringLiteral("aborted"));
}

void HttpGet::onReadyRead() {
    if (m_done || !m_reply)
        return;
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > m_request.maxBytes) {
        finish(HttpResult::Error::TooLarge, QStringLiteral("announced body too large"));
        return;
    }
    const qint64 available = m_reply->bytesAvailable();
    if (m_result.body.size() + available > m_request.maxBytes) {
        finish(HttpResult::Error::TooLarge, QStringLiteral("body too large"));
        return;
    }
    // One block for the whole body, its pages touched only as bytes arrive: growing the body as it comes
    // would copy what it holds and, near the limit, hold it twice.
    if (m_result.body.capacity() == 0 && available > 0)
        m_result.body.reserve(length.isValid() ? length.toLongLong() : m_request.maxBytes);
    m_result.body += m_reply->read(available);
}

void HttpGet::onFinished() {
    if (m_done || !m_reply)
        return;
    onReadyRead();
    if (m_done)
        return;
    m_result.status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_result.contentType = m_reply->rawHeader("Content-Type");
    const QNetworkReply::NetworkError error = m_reply->error();
    if (m_result.status != 0 && (m_result.status < 200 || m_result.status > 299)) {
        finish(HttpResult::Error::Status, QStringLiteral("HTTP status %1").arg(m_result.status));
        return;
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (m_result.status != 0 && length.isValid() && length.toLongLong() != m_result.body.size()) {
        finish(HttpResult::Error::Incomplete, QStringLiteral("body shorter than announced"));
        return;
    }
    if (error != QNetworkReply::NoError) {
        finish(HttpResult::Error::Network, m_reply->errorString());
        return;
    }
    finish(HttpResult::Error::Ok, QString());
}

void HttpGet::finish(HttpResult::Error error, const QString& message) {
    if (m_done)
        return;
    m_done = true;
    m_deadline.stop();
    m_result.error = error;
    m_result.message = message;
    if (m_reply) {
        if (m_result.contentType.isEmpty())
            m_result.contentType = m_reply->rawHeader("Content-Type");
        if (m_result.status == 0)
            m_result.status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        m_reply->disconnect(this);
        if (m_reply->isRunning())
            m_reply->abort();
        m_reply->deleteLater();
    }
    if (error != HttpResult::Error::Ok && error != HttpResult::Error::Status)
        m_result.body.clear();
    Q_EMIT finished(m_result);
    deleteLater();
}

HttpClient::HttpClient(QObject* parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this)) {
    m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

HttpGet* HttpClient::get(const HttpRequest& request) {
    QNetworkRequest r(request.url);
    if (!request.userAgent.isEmpty())
        r.setHeader(QNetworkRequest::UserAgentHeader, request.userAgent);
    r.setRawHeader("Accept", request.accept);
    r.setMaximumRedirectsAllowed(5);
    QNetworkReply* reply = m_manager->get(r);
    // The network thread stops reading once this much waits unread, so a body arriving faster than the
    // window takes it in is held once, in the result, and never also in the reply.
    reply->setReadBufferSize(kReplyBuffer);
    return new HttpGet(reply, request, this);
}

HttpResult HttpClient::fetch(const HttpRequest& request) {
    HttpResult result;
    QEventLoop loop;
    HttpGet* get = this->get(request);
    connect(get, &HttpGet::finished, &loop, [&](const HttpResult& r) {
        result = r;
        loop.quit();
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return result;
}

} // namespace zaruvi
