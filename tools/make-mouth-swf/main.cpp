// make-mouth-swf: the pinyin animation lessons from the articulation tables.
//   make-mouth-swf --tables course/articulation --out-dir DATA/pinyin [--only NAME]...
#include "MouthMovie.h"
#include "course_data/SafeWrite.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
    return zaruvi::WriteFileSafely(path, bytes);
}

} // namespace

int main(int argc, char** argv) {
    // Glyph outlines need the font engine, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Makes the pinyin animation lessons (Flash movies)."));
    p.addHelpOption();
    const QCommandLineOption tables(QStringLiteral("tables"),
                                    QStringLiteral("Folder of the articulation tables."),
                                    QStringLiteral("DIR"));
    const QCommandLineOption outDir(QStringLiteral("out-dir"), QStringLiteral("Where the movies go."),
                                    QStringLiteral("DIR"));
    const QCommandLineOption only(
        QStringLiteral("only"), QStringLiteral("Make only this movie (repeatable)."), QStringLiteral("NAME"));
    const QCommandLineOption font(QStringLiteral("font"), QStringLiteral("Caption font (TrueType)."),
                                  QStringLiteral("FILE"),
                                  QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    const QCommandLineOption boldFont(QStringLiteral("bold-font"), QStringLiteral("Letter font (TrueType)."),
                                      QStringLiteral("FILE"),
                                      QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
    const QCommandLineOption fws(QStringLiteral("fws"), QStringLiteral("Write uncompressed movies."));
    p.addOptions({tables, outDir, only, font, boldFont, fws});
    p.process(app);
    if (!p.isSet(tables) || !p.isSet(outDir)) {
        std::fprintf(stderr, "make-mouth-swf: --tables and --out-dir are needed\n");
        return 2;
    }
    QString error;
    const auto t = mouth::readTables(p.value(tables), &error);
    if (!t) {
        std::fprintf(stderr, "make-mouth-swf: %s\n", qPrintable(error));
        return 1;
    }
    const QString out = p.value(outDir);
    QDir().mkpath(out);
    mouth::MovieOptions options;
    options.regularFont = p.value(font);
    options.boldFont = p.value(boldFont);
    options.compress = !p.isSet(fws);
    const QStringList wanted = p.values(only);
    int written = 0;
    qint64 bytes = 0;
    for (const mouth::Sound& s : t->sounds) {
        if (!wanted.isEmpty() && !wanted.contains(s.movie))
            continue;
        const auto movie = mouth::makeMovie(*t, s, options, &error);
        const QString path = out + QStringLiteral("/") + s.movie + QStringLiteral(".swf");
        if (!movie || !writeFile(path, movie->bytes)) {
            std::fprintf(stderr, "make-mouth-swf: %s: %s\n", qPrintable(s.movie),
                         movie ? "cannot be written" : qPrintable(error));
            return 1;
        }
        ++written;
        bytes += movie->bytes.size();
    }
    // The page the viewer shows when it shows nothing.
    if (wanted.isEmpty() && !writeFile(out + QStringLiteral("/k.txt"), QByteArray("\r\n"))) {
        std::fprintf(stderr, "make-mouth-swf: k.txt cannot be written\n");
        return 1;
    }
    std::printf("%d movies, %lld bytes\n", written, static_cast<long long>(bytes));
    return 0;
}
