#pragma once

class QApplication;
class QWidget;

namespace zaruvi {

// Runs the program: the splash window, the application's title, the main window and the event loop.
// Returns the event loop's exit code once the main window has closed.
int RunProgram(QApplication& app);

// Ends the event loop (and any modal loop inside it) when `mainWindow` closes, whatever other windows
// of the program are still open; the last-window rule no longer applies.
void QuitWhenClosed(QWidget* mainWindow);

} // namespace zaruvi
