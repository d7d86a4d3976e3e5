#include <QApplication>

#include <gtest/gtest.h>

// Runs under a real X server (run-under-x): no offscreen platform here.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zaruvi"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
