#include "app/ProgramEntry.h"

#include "app/TForm1.h"
#include "audio/SdlAudioEngine.h"
#include "dialogs/Dialogs.h"
#include "help/Splash.h"
#include "help/Tsplash.h"
#include "system/System.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>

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

int RunProgram(QApplication& app) {
    // 1. The splash window.
    QPointer<Tsplash> splash = showSplash();
    // 2. The application and its title.
    QApplication::setApplicationName(QStringLiteral("Zaruvi"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zaruvi"));
    QApplication::setQuitOnLastWindowClosed(false);

    LinuxSystem system;
    QtDialogs dialogs;
    SdlAudioEngine audio;
    Services services;
    services.system = &system;
    services.dialogs = &dialogs;
    services.audio = &audio;
    services.closeSplash = [&splash] { closeSplash(splash); };

    // 3. The main window, maximized, and the event loop.
    int result = 0;
    {
        TForm1 window(services);
        QuitWhenClosed(&window);
        // Without a window manager a maximize request does nothing, so the window takes the screen itself.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            window.setGeometry(screen->availableGeometry());
        window.showMaximized();
        result = app.exec();
    }
    // 4.
    closeSplash(splash);
    delete splash.data();
    return result;
}

} // namespace zaruvi
