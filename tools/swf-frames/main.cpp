// swf-frames: renders frames of a Flash movie with the program's own player, to look at them.
//   swf-frames MOVIE.swf OUT-PREFIX [--width PX] [--every N | FRAME...]
// Writes OUT-PREFIX-NNN.png for each frame asked for (0-based); with --every N, every Nth frame.
#include "swf/Movie.h"
#include "swf/Player.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int width = 480, every = 0;
    QList<int> frames;
    QStringList plain;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--width") && i + 1 < args.size())
            width = args[++i].toInt();
        else if (args[i] == QLatin1String("--every") && i + 1 < args.size())
            every = args[++i].toInt();
        else
            plain << args[i];
    }
    if (plain.size() < 2) {
        std::fprintf(stderr, "usage: swf-frames MOVIE.swf OUT-PREFIX [--width PX] [--every N | FRAME...]\n");
        return 2;
    }
    for (int i = 2; i < plain.size(); ++i)
        frames << plain[i].toInt();
    QFile f(plain[0]);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "swf-frames: cannot read %s\n", qPrintable(plain[0]));
        return 1;
    }
    const zaruvi::swf::ParseResult parsed = zaruvi::swf::parseMovie(f.readAll());
    if (!parsed.movie) {
        std::fprintf(stderr, "swf-frames: %s\n", qPrintable(parsed.error));
        return 1;
    }
    zaruvi::swf::Player player(parsed.movie);
    const int count = player.frameCount();
    if (every > 0)
        for (int k = 0; k < count; k += every)
            frames << k;
    const QRect stage = parsed.movie->stage;
    const int height = stage.width() > 0 ? width * stage.height() / stage.width() : width;
    std::sort(frames.begin(), frames.end());
    for (int target : frames) {
        if (target < 0 || target >= count)
            continue;
        // Played frame by frame from the start, as the widget's clock would.
        zaruvi::swf::Player p(parsed.movie);
        for (int k = 0; k < target; ++k)
            p.tick();
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        p.render(painter, QRectF(0, 0, width, height));
        painter.end();
        const QString out = QStringLiteral("%1-%2.png").arg(plain[1]).arg(target, 3, 10, QLatin1Char('0'));
        image.save(out);
    }
    std::printf("%d frames in the movie\n", count);
    return 0;
}
