#include "kit/Skin.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <memory>

namespace zaruvi {

namespace {

// Pictures no control holds any more are kept up to this many bytes before they are dropped.
constexpr qint64 kSpareBytes = 8 * 1024 * 1024;

struct Source {
    QString path;
    bool svg = false;
    QSize designed;
    std::shared_ptr<QSvgRenderer> renderer; // parsed on first use, then kept: the files are small
};

struct Store {
    QHash<QString, Source> sources; // by lower-case name
    QHash<QString, QPixmap> drawn;  // by name, size and device ratio
    int draws = 0;
};

Store& store() {
    static Store s = [] {
        Store out;
        QDirIterator it(QStringLiteral(":/skin"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            Source source;
            source.path = path;
            source.svg = path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
            out.sources.insert(QFileInfo(path).completeBaseName().toLower(), std::move(source));
        }
        // Pixmaps belong to the application object: let them go with it.
        qAddPostRoutine([] {
            store().drawn.clear();
            for (Source& source : store().sources)
                source.renderer.reset();
        });
        return out;
    }();
    return s;
}

Source* find(const QString& name) {
    Store& s = store();
    const auto it = s.sources.find(name.toLower());
    return it == s.sources.end() ? nullptr : &*it;
}

QSvgRenderer& renderer(Source& source) {
    if (!source.renderer)
        source.renderer = std::make_shared<QSvgRenderer>(source.path);
    return *source.renderer;
}

// The width and height written on the root element, read without parsing the whole drawing.
QSize sizeAttributes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != u"svg")
        return {};
    bool wide = false, high = false;
    const int width = xml.attributes().value(QLatin1String("width")).toInt(&wide);
    const int height = xml.attributes().value(QLatin1String("height")).toInt(&high);
    return wide && high ? QSize(width, height) : QSize();
}

QSize designed(Source& source) {
    if (!source.designed.isValid()) {
        if (!source.svg)
            source.designed = QImageReader(source.path).size();
        else if (const QSize written = sizeAttributes(source.path); written.isValid())
            source.designed = written;
        else
            source.designed = renderer(source).defaultSize();
    }
    return source.designed;
}

qreal deviceRatio() {
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

QPixmap draw(Source& source, const QSize& size, qreal ratio) {
    ++store().draws;
    if (!source.svg) {
        QPixmap picture(source.path);
        return size == designed(source)
                   ? picture
                   : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QPixmap out(size * ratio);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    renderer(source).render(&painter);
    painter.end();
    out.setDevicePixelRatio(ratio);
    return out;
}

// Drops the drawings nobody else holds once they take more than the spare allowance.
void trim(QHash<QString, QPixmap>& drawn) {
    qint64 spare = 0;
    for (const QPixmap& p : std::as_const(drawn))
        if (p.isDetached())
            spare += qint64(p.width()) * p.height() * p.depth() / 8;
    if (spare <= kSpareBytes)
        return;
    for (auto it = drawn.begin(); it != drawn.end();)
        it = it->isDetached() ? drawn.erase(it) : std::next(it);
}

} // namespace

bool Skin::has(const QString& name) {
    return find(name) != nullptr;
}

QStringList Skin::names() {
    return store().sources.keys();
}

int Skin::drawCount() {
    return store().draws;
}

QSize Skin::designedSize(const QString& name) {
    Source* source = find(name);
    return source ? designed(*source) : QSize();
}

QPixmap Skin::pixmap(const QString& name) {
    Source* source = find(name);
    return source ? pixmap(name, designed(*source)) : QPixmap();
}

QPixmap Skin::pixmap(const QString& name, const QSize& size) {
    Source* source = find(name);
    if (!source || size.isEmpty())
        return {};
    // Raster pictures are not drawn sharper on dense screens, so they share one entry per size.
    const qreal ratio = source->svg ? deviceRatio() : 1.0;
    const QString key =
        QStringLiteral("%1/%2x%3@%4").arg(name.toLower()).arg(size.width()).arg(size.height()).arg(ratio);
    Store& s = store();
    if (const auto it = s.drawn.constFind(key); it != s.drawn.cend())
        return *it;
    const QPixmap out = draw(*source, size, ratio);
    s.drawn.insert(key, out);
    trim(s.drawn);
    return out;
}

} // namespace zaruvi
