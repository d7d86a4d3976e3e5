#pragma once

class QApplication;
class QWidget;

namespace zaruvi {

// Runs the program: the splash window, the application's title, the main window and the event loop.
// Returns the event loop's exit code once the main window has closed.
int RunProgram(QApplication& app);

// The names and icon by which the desktop knows the program's windows: the window class (which the
// menu entry's StartupWMClass names), the menu entry's file name and the icon. Set before any window.
void SetDesktopIdentity();

// Ends the event loop (and any modal loop inside it) when `mainWindow` closes, whatever other windows
// of the program are still open; the last-window rule no longer applies.
void QuitWhenClosed(QWidget* mainWindow);

} // namespace zaruvi
