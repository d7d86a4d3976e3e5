#include "app/ProgramEntry.h"

#include "app/StartupProbe.h"
#include "app/TForm1.h"
#include "audio/SdlAudioEngine.h"
#include "dialogs/Dialogs.h"
#include "grabber/AtspiWordGrabber.h"
#include "help/Splash.h"
#include "help/Tsplash.h"
#include "system/StopSignals.h"
#include "system/System.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QPointer>
#include <QScreen>

#include <csignal>

namespace zaruvi {

namespace {

class QuitOnClose final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close)
            QCoreApplication::quit();
        return QObject::eventFilter(watched, event);
    }
};

// The start-up splash, centred on the screen, painted before the main window is built.
Tsplash* showSplash() {
    auto* splash = new Tsplash();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        splash->move(screen->geometry().topLeft() + Splash::position(screen->geometry().size()));
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return splash;
}

void closeSplash(const QPointer<Tsplash>& splash) {
    if (splash)
        splash->close();
}

} // namespace

void QuitWhenClosed(QWidget* mainWindow) {
    QApplication::setQuitOnLastWindowClosed(false);
    mainWindow->installEventFilter(new QuitOnClose(mainWindow));
}

void SetDesktopIdentity() {
    // X11 takes the window class from the application name when the first window is made, and keeps it:
    // without a name set by then it is the executable's, whatever name the program was started by.
    QApplication::setApplicationName(QStringLiteral(ZARUVI_WINDOW_CLASS));
    // Task bars and window managers match the window to the menu entry and its icon by this name
    // (Wayland's application id).
    QGuiApplication::setDesktopFileName(QStringLiteral(ZARUVI_APP_ID));
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral(ZARUVI_APP_ID), QIcon(u":/icon/zaruvi.svg"_qs)));
}

int RunProgram(QApplication& app) {
    SetDesktopIdentity();
    // 1. The splash window.
    QPointer<Tsplash> splash = showSplash();
    // 2. The application and its title.
    QApplication::setApplicationDisplayName(QStringLiteral("Zaruvi"));
    QApplication::setQuitOnLastWindowClosed(false);

    // A write over a file-size limit fails with an error the program reports instead of ending it.
    std::signal(SIGXFSZ, SIG_IGN);
    LinuxSystem system;
    QtDialogs dialogs;
    // A stop signal closes the program as closing its window does: every event loop ends (a message box
    // that is open answers as if dismissed, and none waits for an answer afterwards), then the window is
    // destroyed with its whole shutdown.
    StopSignals stopSignals;
    QObject::connect(&stopSignals, &StopSignals::stopRequested, &app, [&dialogs] {
        dialogs.dismissFromNowOn();
        QCoreApplication::exit(0);
    });
    SdlAudioEngine audio;
    Services services;
    services.system = &system;
    services.dialogs = &dialogs;
    services.audio = &audio;
    services.closeSplash = [&splash] { closeSplash(splash); };
    // Screen capture needs X11 (under Wayland the pointer's place on the screen is not known).
    services.grabber = []() -> std::unique_ptr<WordGrabber> {
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            return std::make_unique<AtspiWordGrabber>();
        return std::make_unique<NullWordGrabber>();
    };

    // 3. The main window, maximized, and the event loop.
    int result = 0;
    {
        TForm1 window(services);
        QuitWhenClosed(&window);
        // A stop signal handled during the window's creation (in a message box) ends the program here.
        if (!stopSignals.requested()) {
            // Without a window manager a maximize request does nothing, so the window takes the screen.
            if (const QScreen* screen = QGuiApplication::primaryScreen())
                window.setGeometry(screen->availableGeometry());
            installStartupProbe(window);
            window.showMaximized();
            result = app.exec();
        }
    }
    // 4.
    closeSplash(splash);
    delete splash.data();
    return result;
}

} // namespace zaruvi
