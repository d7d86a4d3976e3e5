// Parse and render times of a stroke-order movie. The movie is fuzz/corpus/swf/stroke-yong.swf (5 strokes),
// or the file named by ZARUVI_BENCH_SWF (e.g. a many-stroke character). At 24 fps a frame has 41 ms.
// Also a many-edged shape as drawing programs make them: a mosaic of curved cells in 16 colours, every
// edge shared by two fills and outlined, under a small object that moves every frame.
#include "swf/Movie.h"
#include "swf/Player.h"

#include "SwfWriter.h"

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

// 48 x 48 cells: 4,704 curved edges, each with a fill on both sides and a 1 px outline.
QByteArray manyEdgedMovie() {
    constexpr int kCells = 48, kStage = 3200, kCell = kStage / kCells;
    const auto jitter = [](int i, int j, int salt) {
        return int((i * 7919 + j * 104729 + salt * 31) % 41) - 20;
    };
    const auto vertex = [&](int i, int j) {
        const bool inside = i > 0 && j > 0 && i < kCells && j < kCells;
        return QPoint(i * kCell + (inside ? jitter(i, j, 1) : 0), j * kCell + (inside ? jitter(i, j, 2) : 0));
    };
    const auto style = [](int i, int j) {
        return (i < 0 || j < 0 || i >= kCells || j >= kCells) ? 0 : 1 + (i * 5 + j * 3 + (i * j) % 7) % 16;
    };
    swfwrite::ShapeWriter s(3);
    for (int k = 0; k < 16; ++k)
        s.addSolidFill({std::uint8_t(40 + k * 13), std::uint8_t(200 - k * 9), std::uint8_t((k * 67) % 256)});
    const int outline = s.addLineStyle(20, {0, 0, 0});
    const auto curve = [&](QPoint a, QPoint b, int salt) {
        const QPoint mid = (a + b) / 2;
        const int bend = jitter(a.x(), b.y(), salt) / 2;
        s.curveTo(mid.x() + (a.y() == b.y() ? 0 : bend), mid.y() + (a.y() == b.y() ? bend : 0), b.x(), b.y());
    };
    for (int j = 0; j <= kCells; ++j) { // rows of horizontal edges, drawn rightwards: fill1 lies below
        const QPoint start = vertex(0, j);
        s.moveTo(start.x(), start.y());
        for (int i = 0; i < kCells; ++i) {
            s.setStyles(style(i, j - 1), style(i, j), outline);
            curve(vertex(i, j), vertex(i + 1, j), 3);
        }
    }
    for (int i = 0; i <= kCells; ++i) { // columns of vertical edges, drawn downwards: fill1 lies left
        const QPoint start = vertex(i, 0);
        s.moveTo(start.x(), start.y());
        for (int j = 0; j < kCells; ++j) {
            s.setStyles(style(i, j), style(i - 1, j), outline);
            curve(vertex(i, j), vertex(i, j + 1), 4);
        }
    }
    swfwrite::ShapeWriter dot(3);
    dot.moveTo(0, 0);
    dot.setStyles(-1, dot.addSolidFill({255, 255, 255}));
    dot.lineTo(200, 0);
    dot.lineTo(200, 200);
    dot.lineTo(0, 200);
    dot.lineTo(0, 0);
    swfwrite::MovieWriter m(8, kStage, kStage, 24);
    m.backgroundColor({255, 255, 255});
    m.tag(32, s.defineBody(1));
    m.tag(32, dot.defineBody(2));
    m.placeObject2(1, 1);
    for (int f = 0; f < 48; ++f) {
        swfwrite::Matrix at;
        at.translateX = at.translateY = 100 + f * 60;
        if (f == 0)
            m.placeObject2(2, 2, &at);
        else
            m.placeObject2(2, -1, &at, nullptr, -1, -1, true);
        m.showFrame();
    }
    return m.finish(true);
}

// Steady playback of the many-edged movie: tick and draw, as the widget does every 41 ms.
void BM_ManyEdgedFrame(benchmark::State& state) {
    const int size = int(state.range(0));
    static const QByteArray bytes = manyEdgedMovie();
    zaruvi::swf::Player player(zaruvi::swf::parseMovie(bytes).movie);
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&img); // the first frame is BM_ManyEdgedFirstFrame's
        player.render(p, QRectF(0, 0, size, size));
    }
    for (auto _ : state) {
        player.tick();
        QPainter p(&img);
        player.render(p, QRectF(0, 0, size, size));
        p.end();
        benchmark::ClobberMemory();
    }
}

// The first frame a new player draws of the many-edged movie (shape paths already built).
void BM_ManyEdgedFirstFrame(benchmark::State& state) {
    const int size = int(state.range(0));
    static const QByteArray bytes = manyEdgedMovie();
    const auto movie = zaruvi::swf::parseMovie(bytes).movie;
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        zaruvi::swf::Player player(movie);
        QPainter p(&img);
        player.render(p, QRectF(0, 0, size, size));
        p.end();
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_Parse)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderFrame)
    ->Arg(160)
    ->Arg(600)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ManyEdgedFrame)
    ->Arg(160)
    ->Arg(600)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ManyEdgedFirstFrame)
    ->Arg(160)
    ->Arg(600)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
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
