// Parse and render times of a stroke-order movie. The movie is fuzz/corpus/swf/stroke-yong.swf (5 strokes),
// or the file named by ZARUVI_BENCH_SWF (e.g. a many-stroke character). At 24 fps a frame has 41 ms.
#include "swf/Movie.h"
#include "swf/Player.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QByteArray movieBytes() {
    static const QByteArray bytes = [] {
        QString path = QString::fromLocal8Bit(qgetenv("ZARUVI_BENCH_SWF"));
        if (path.isEmpty())
            path = QStringLiteral(ZARUVI_SOURCE_DIR "/fuzz/corpus/swf/stroke-yong.swf");
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::fprintf(stderr, "movie: %s (%lld bytes)\n", qPrintable(path), static_cast<long long>(f.size()));
        return f.readAll();
    }();
    return bytes;
}

void BM_Parse(benchmark::State& state) {
    const QByteArray bytes = movieBytes();
    for (auto _ : state) {
        auto parsed = zaruvi::swf::parseMovie(bytes);
        benchmark::DoNotOptimize(parsed.movie.get());
    }
}

// One frame in the middle of the movie (outlines, finished strokes, mask and brush all present), drawn
// the way the widget draws it.
void BM_RenderFrame(benchmark::State& state) {
    const int size = int(state.range(0));
    zaruvi::swf::Player player(zaruvi::swf::parseMovie(movieBytes()).movie);
    player.gotoFrame(player.frameCount() / 2);
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&img);
        player.render(p, QRectF(0, 0, size, size));
        p.end();
        benchmark::ClobberMemory();
    }
}

// Loading plus playing the whole movie once at 160 px (every frame ticked and drawn).
void BM_PlayWholeMovie160(benchmark::State& state) {
    QImage img(160, 160, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        zaruvi::swf::Player player(zaruvi::swf::parseMovie(movieBytes()).movie);
        for (int f = 0; f < player.frameCount(); ++f) {
            QPainter p(&img);
            player.render(p, QRectF(0, 0, 160, 160));
            p.end();
            player.tick();
        }
    }
}

BENCHMARK(BM_Parse)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderFrame)
    ->Arg(160)
    ->Arg(600)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PlayWholeMovie160)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv); // fonts and the raster engine as in the program
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
