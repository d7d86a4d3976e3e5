#include "support/LocalHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace zaruvi::test {

namespace {
constexpr qint64 kBlock = 64 * 1024; // how much of a generated body is made at a time
}

LocalHttpServer::LocalHttpServer() {
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::onConnection);
}

LocalHttpServer::~LocalHttpServer() {
    m_server.close();
}

QString LocalHttpServer::origin() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void LocalHttpServer::onConnection() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        auto* buffer = new QByteArray;
        connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
            delete buffer;
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            buffer->remove(0, end + 4);
            Request request;
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.target = first.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0)
                    request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                           lines[i].mid(colon + 1).trimmed());
            }
            m_requests.append(request);
            serve(socket, request);
        });
    }
}

void LocalHttpServer::serve(QTcpSocket* socket, const Request& request) {
    Route route;
    if (m_routes.contains(request.target))
        route = m_routes.value(request.target);
    else if (!m_fallback || !m_fallback(request.target, route))
        route = Route::answer(404, "not found");
    if (route.neverAnswer)
        return;

    QPointer<QTcpSocket> guard(socket);
    auto answer = [guard, route] {
        if (!guard)
            return;
        const qint64 length = route.generatedBytes > 0 ? route.generatedBytes : route.body.size();
        QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + " X\r\n";
        head += "Content-Type: " + route.contentType + "\r\n";
        if (route.announceLength)
            head += "Content-Length: " + QByteArray::number(length) + "\r\n";
        head += "Connection: close\r\n\r\n";
        guard->write(head);
        if (route.generatedBytes > 0) {
            // Refilled as the socket drains, so no more than a few blocks wait in its buffer.
            const QByteArray block(kBlock, 'z');
            auto left = std::make_shared<qint64>(route.generatedBytes);
            auto refill = [guard, block, left] {
                if (!guard)
                    return;
                while (*left > 0 && guard->bytesToWrite() < 4 * kBlock) {
                    const qint64 n = std::min(*left, kBlock);
                    guard->write(block.constData(), n);
                    *left -= n;
                }
                if (*left == 0 && guard->bytesToWrite() == 0)
                    guard->disconnectFromHost();
            };
            QObject::connect(guard, &QTcpSocket::bytesWritten, guard, refill);
            refill();
            return;
        }
        const QByteArray body = route.cutAfter >= 0 ? route.body.left(route.cutAfter) : route.body;
        auto finish = [guard, route] {
            if (!guard)
                return;
            if (route.reset)
                guard->abort();
            else
                guard->disconnectFromHost();
        };
        if (route.chunkBytes <= 0) {
            guard->write(body);
            finish();
            return;
        }
        auto* timer = new QTimer(guard);
        auto sent = std::make_shared<qsizetype>(0);
        QObject::connect(timer, &QTimer::timeout, guard, [guard, timer, body, sent, route, finish] {
            guard->write(body.mid(*sent, route.chunkBytes));
            *sent += route.chunkBytes;
            if (*sent >= body.size()) {
                timer->stop();
                finish();
            }
        });
        timer->start(route.chunkDelayMs);
    };
    if (route.delayMs > 0)
        QTimer::singleShot(route.delayMs, socket, answer);
    else
        answer();
}

} // namespace zaruvi::test
