// The yardstick for the start-up benchmark: a bare Qt Widgets window, shown the way the program shows its
// main window and marked with the same first-paint probe (ZARUVI_STARTUP_PROBE=paint or pages).
#include "kit/FirstPaint.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    const QByteArray probe = qgetenv("ZARUVI_STARTUP_PROBE");
    if (probe == "paint") {
        zaruvi::whenFirstPainted(&window, [] {
            std::printf("first-paint %lld\nfirst-paint-cpu %lld\n",
                        static_cast<long long>(zaruvi::monotonicNanoseconds()),
                        static_cast<long long>(zaruvi::processorNanoseconds()));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    } else if (probe == "pages") {
        // No pages: its resident memory after the same pause is the floor for both figures.
        zaruvi::whenFirstPainted(&window, [&window] {
            QTimer::singleShot(200, &window, [] {
                const long long rss = zaruvi::residentKilobytes();
                std::printf("idle-rss %lld\npages-rss %lld\n", rss, rss);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        });
    }
    window.showMaximized();
    return app.exec();
}
