// zaruvi-icon: the program's icon.
//   zaruvi-icon svg OUT.svg             draws the icon, 拼 outlined from the interface face
//   zaruvi-icon png IN.svg SIZE OUT.png renders IN.svg at SIZE x SIZE pixels
#include "course_data/SafeWrite.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <cstdio>

namespace {

// The skin's palette (tools/skin/make_skin.py).
constexpr const char* kTeal = "#2b766c";
constexpr const char* kTealDeep = "#1d5a53";
constexpr const char* kTealDark = "#174a44";
constexpr const char* kAmber = "#e8943a";
constexpr const char* kPaper = "#fbf8f1";

int fail(const char* text) {
    std::fprintf(stderr, "zaruvi-icon: %s\n", text);
    return 1;
}

QString number(qreal v) {
    return QString::number(v, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

// The outline of `text` as SVG path data, its box centred on (cx, baseline-free) and scaled so that its
// ink is `height` units tall.
QString outline(const QString& text, const QFont& font, qreal cx, qreal cy, qreal height) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    const qreal scale = height / box.height();
    QTransform t;
    t.translate(cx - box.center().x() * scale, cy - box.center().y() * scale);
    t.scale(scale, scale);
    path = t.map(path);
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo())
            d += u'M' + number(e.x) + u' ' + number(e.y);
        else if (e.isLineTo())
            d += u'L' + number(e.x) + u' ' + number(e.y);
        else if (e.type == QPainterPath::CurveToElement) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            d += u'C' + number(e.x) + u' ' + number(e.y) + u' ' + number(c2.x) + u' ' + number(c2.y) + u' ' +
                 number(end.x) + u' ' + number(end.y);
            i += 2;
        }
    }
    return d + u'Z';
}

// The title bar's mark, 拼 on paper over an amber tone wave, as a tile of its own with a teal rim so that
// it holds on light and dark panels alike.
QByteArray drawIcon(const QFont& font) {
    const QString glyph = outline(QStringLiteral("拼"), font, 64, 51, 60);
    const QString svg =
        QStringLiteral(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" viewBox=\"0 0 128 "
            "128\">\n"
            "<defs><linearGradient id=\"rim\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
            "<stop offset=\"0\" stop-color=\"%1\"/><stop offset=\"1\" "
            "stop-color=\"%2\"/></linearGradient></defs>\n"
            "<rect x=\"6\" y=\"8\" width=\"116\" height=\"116\" rx=\"28\" fill=\"%3\"/>\n"
            "<rect x=\"6\" y=\"4\" width=\"116\" height=\"116\" rx=\"28\" fill=\"url(#rim)\"/>\n"
            "<rect x=\"15\" y=\"13\" width=\"98\" height=\"98\" rx=\"21\" fill=\"%4\"/>\n"
            "<path d=\"M31 96c12-9 22-9 31-1s22 6 34-3\" fill=\"none\" stroke=\"%5\" stroke-width=\"7\" "
            "stroke-linecap=\"round\"/>\n"
            "<path d=\"%6\" fill=\"%2\"/>\n"
            "</svg>\n")
            .arg(QLatin1String(kTeal), QLatin1String(kTealDeep), QLatin1String(kTealDark),
                 QLatin1String(kPaper), QLatin1String(kAmber), glyph);
    return svg.toUtf8();
}

bool save(const QString& path, const QByteArray& bytes) {
    return zaruvi::WriteFileSafely(path, bytes);
}

} // namespace

int main(int argc, char** argv) {
    // Drawing needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("svg")) {
        QFont font(QStringLiteral("WenQuanYi Micro Hei"));
        font.setPixelSize(200);
        if (QFontInfo(font).family() != font.family())
            return fail("the face WenQuanYi Micro Hei (fonts-wqy-microhei) is not installed");
        return save(args[2], drawIcon(font)) ? 0 : fail("cannot write the icon");
    }
    if (args.size() == 5 && args[1] == QLatin1String("png")) {
        QSvgRenderer renderer(args[2]);
        const int size = args[3].toInt();
        if (!renderer.isValid() || size <= 0)
            return fail("cannot read the icon");
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        QByteArray png;
        QBuffer buffer(&png);
        if (!image.save(&buffer, "PNG") || !save(args[4], png))
            return fail("cannot write the picture");
        return 0;
    }
    return fail("usage: zaruvi-icon svg OUT.svg | zaruvi-icon png IN.svg SIZE OUT.png");
}
