#include "kit/Skin.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace zaruvi {

namespace {

const QHash<QString, QString>& index() {
    static const QHash<QString, QString> files = [] {
        QHash<QString, QString> out;
        QDirIterator it(QStringLiteral(":/skin"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            out.insert(QFileInfo(path).completeBaseName().toLower(), path);
        }
        return out;
    }();
    return files;
}

qreal deviceRatio() {
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

} // namespace

bool Skin::has(const QString& name) {
    return index().contains(name.toLower());
}

QPixmap Skin::pixmap(const QString& name) {
    const QString path = index().value(name.toLower());
    if (path.isEmpty())
        return {};
    if (!path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return QPixmap(path);
    QSvgRenderer renderer(path);
    return pixmap(name, renderer.defaultSize());
}

QPixmap Skin::pixmap(const QString& name, const QSize& size) {
    const QString path = index().value(name.toLower());
    if (path.isEmpty() || size.isEmpty())
        return {};
    if (!path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return QPixmap(path).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const qreal ratio = deviceRatio();
    QPixmap out(size * ratio);
    out.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    QPainter painter(&out);
    renderer.render(&painter);
    painter.end();
    out.setDevicePixelRatio(ratio);
    return out;
}

} // namespace zaruvi
