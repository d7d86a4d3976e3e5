#include "app/TForm1.h"
#include "audio/SdlAudioEngine.h"
#include "dialogs/Dialogs.h"
#include "system/System.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zaruvi"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zaruvi"));

    zaruvi::LinuxSystem system;
    zaruvi::QtDialogs dialogs;
    zaruvi::SdlAudioEngine audio;
    zaruvi::Services services;
    services.system = &system;
    services.dialogs = &dialogs;
    services.audio = &audio;

    zaruvi::TForm1 window(services);
    // Without a window manager a maximize request does nothing, so the window takes the screen itself.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return app.exec();
}
