// make-stroke-swf: stroke-order movies from hanzi-writer-data character files.
//   make-stroke-swf [options] --data DIR CHAR OUT.swf
//   make-stroke-swf [options] --json FILE OUT.swf
//   make-stroke-swf [options] --data DIR --list FILE --out-dir DIR
#include "StrokeMovie.h"
#include "course_data/SafeWrite.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextStream>

#include <cstdio>

namespace {

void fail(const QString& text) {
    std::fprintf(stderr, "make-stroke-swf: %s\n", qPrintable(text));
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    if (!zaruvi::WriteFileSafely(path, bytes, &error)) {
        fail(QStringLiteral("cannot write %1: %2").arg(path, error));
        return false;
    }
    return true;
}

// 0 written, 1 missing, 2 other error.
int makeOne(const QString& jsonPath, const QString& out, const swfwrite::StrokeMovieOptions& options) {
    QFile f(jsonPath);
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    QString error;
    const auto data = swfwrite::parseStrokeJson(f.readAll(), &error);
    const auto movie = data ? swfwrite::makeStrokeMovie(*data, options, &error) : std::nullopt;
    if (!movie) {
        fail(QStringLiteral("%1: %2").arg(jsonPath, error));
        return 2;
    }
    return writeFile(out, movie->bytes) ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Makes stroke-order Flash movies from hanzi-writer-data."));
    p.addHelpOption();
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Folder of <char>.json files."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("One character file."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption list(QStringLiteral("list"),
                                  QStringLiteral("Lines 'relative/path.swf<TAB>char'."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption outDir(QStringLiteral("out-dir"), QStringLiteral("Folder for --list."),
                                    QStringLiteral("DIR"));
    const QCommandLineOption fps(QStringLiteral("fps"), QStringLiteral("Frame rate (24)."),
                                 QStringLiteral("N"), QStringLiteral("24"));
    const QCommandLineOption speed(QStringLiteral("speed"), QStringLiteral("Writing speed (1.0)."),
                                   QStringLiteral("X"), QStringLiteral("1.0"));
    const QCommandLineOption pause(QStringLiteral("pause"), QStringLiteral("Seconds between strokes (0.3)."),
                                   QStringLiteral("S"), QStringLiteral("0.3"));
    const QCommandLineOption hold(QStringLiteral("hold"),
                                  QStringLiteral("Seconds the whole character stays (2.0)."),
                                  QStringLiteral("S"), QStringLiteral("2.0"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Stage size in px (160)."),
                                  QStringLiteral("PX"), QStringLiteral("160"));
    const QCommandLineOption stop(QStringLiteral("stop"),
                                  QStringLiteral("Stop at the last frame instead of looping."));
    const QCommandLineOption fws(QStringLiteral("fws"), QStringLiteral("Write uncompressed movies."));
    const QCommandLineOption noGrid(QStringLiteral("no-grid"), QStringLiteral("Leave out the grid."));
    p.addOptions({data, json, list, outDir, fps, speed, pause, hold, size, stop, fws, noGrid});
    p.addPositionalArgument(QStringLiteral("char"), QStringLiteral("Character (with --data)."));
    p.addPositionalArgument(QStringLiteral("out"), QStringLiteral("Output .swf file."));
    p.process(app);

    swfwrite::StrokeMovieOptions o;
    o.fps = p.value(fps).toDouble();
    o.speed = p.value(speed).toDouble();
    o.pause = p.value(pause).toDouble();
    o.hold = p.value(hold).toDouble();
    o.size = p.value(size).toInt();
    o.stop = p.isSet(stop);
    o.compress = !p.isSet(fws);
    o.grid = !p.isSet(noGrid);
    const QString dataDir = p.value(data);
    const auto charFile = [&](const QString& ch) {
        return QDir(dataDir).filePath(ch + QStringLiteral(".json"));
    };

    if (p.isSet(list)) {
        if (!p.isSet(data) || !p.isSet(outDir)) {
            fail(QStringLiteral("--list needs --data and --out-dir"));
            return 2;
        }
        QFile f(p.value(list));
        if (!f.open(QIODevice::ReadOnly)) {
            fail(QStringLiteral("cannot read %1").arg(p.value(list)));
            return 2;
        }
        QByteArray bytes = f.readAll();
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        const QString text = QString::fromUtf8(bytes);
        QStringList missing;
        int errors = 0, written = 0;
        int lineNo = 0;
        for (QString line : text.split(QLatin1Char('\n'))) {
            ++lineNo;
            line.remove(QLatin1Char('\r'));
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList parts = line.split(QLatin1Char('\t'));
            if (parts.size() != 2 || parts[0].isEmpty() || parts[1].isEmpty()) {
                fail(QStringLiteral("%1:%2: expected 'path<TAB>character'").arg(p.value(list)).arg(lineNo));
                ++errors;
                continue;
            }
            const int rc = makeOne(charFile(parts[1]), QDir(p.value(outDir)).filePath(parts[0]), o);
            if (rc == 1 && !missing.contains(parts[1]))
                missing.append(parts[1]);
            errors += rc == 2;
            written += rc == 0;
        }
        if (!missing.isEmpty())
            fail(QStringLiteral("no stroke data for %1 character(s): %2")
                     .arg(missing.size())
                     .arg(missing.join(QLatin1Char(' '))));
        std::printf("make-stroke-swf: %d movie(s) written\n", written);
        return missing.isEmpty() && errors == 0 ? 0 : 1;
    }

    const QStringList args = p.positionalArguments();
    if (p.isSet(json) && args.size() == 1) {
        const int rc = makeOne(p.value(json), args[0], o);
        if (rc == 1)
            fail(QStringLiteral("cannot read %1").arg(p.value(json)));
        return rc == 0 ? 0 : 1;
    }
    if (p.isSet(data) && args.size() == 2) {
        const int rc = makeOne(charFile(args[0]), args[1], o);
        if (rc == 1)
            fail(QStringLiteral("no stroke data for %1").arg(args[0]));
        return rc == 0 ? 0 : 1;
    }
    p.showHelp(2);
}
