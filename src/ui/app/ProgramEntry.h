#pragma once

class QApplication;

namespace zaruvi {

// Runs the program: the splash window, the application's title, the main window and the event loop.
// Returns the event loop's exit code once the main window has closed.
int RunProgram(QApplication& app);

} // namespace zaruvi
