// bench_grabber_idle [SECONDS]: the word grabber's processor use while capture is on and the pointer rests.
// Run it under an X server and a session bus: tests/integration/run-under-x build/bench_grabber_idle 20
#include "grabber/AtspiWordGrabber.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {
double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    zaruvi::AtspiWordGrabber grabber;
    int captures = 0;
    grabber.start([&](const zaruvi::WordCapture&) { ++captures; });
    double cpuStart = 0;
    QElapsedTimer wall;
    // A second to settle (bus start, first look at the selection), then the measured idle time.
    QTimer::singleShot(1000, &app, [&] {
        cpuStart = processSeconds();
        wall.start();
    });
    QTimer::singleShot(1000 + seconds * 1000, &app, [&] {
        const double cpu = processSeconds() - cpuStart;
        const double elapsed = double(wall.elapsed()) / 1000.0;
        std::printf("grabber idle: %.3f s processor in %.1f s wall = %.2f %% of one core (%d captures)\n",
                    cpu, elapsed, 100.0 * cpu / elapsed, captures);
        app.quit();
    });
    const int rc = app.exec();
    grabber.stop();
    return rc;
}
