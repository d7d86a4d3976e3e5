#pragma once

#include "kit/ImageControl.h"

#include <QTimer>
#include <QWidget>

namespace zaruvi {

// The splash window: the program's picture with its version, without border, on top of other windows.
// It opens the program and is shown again as the About box. Every splash window's timer advances one
// counter they share; on its eighth tick the most recent splash window closes. A click on any splash
// window closes the most recent one as well. Closing only hides a splash window: its timer keeps
// counting until it is the one that reaches the closing tick.
class Tsplash : public QWidget {
    Q_OBJECT
public:
    // `parent` owns the window (the main window for the About box; none at start-up).
    explicit Tsplash(QWidget* parent = nullptr);

    // The version written on the picture: [Version] Version of the settings, as the main window shows it.
    static QString versionText();
    // The most recently created splash window, or nullptr when it is gone.
    static Tsplash* mostRecent();
    static void closeMostRecent();

    // Shows the window and waits until it is closed, blocking the other windows meanwhile.
    void showModal();

    void Timer1Timer();
    void Image1Click();

    ImageControl* Image1 = nullptr;
    QTimer* Timer1 = nullptr;

Q_SIGNALS:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace zaruvi
