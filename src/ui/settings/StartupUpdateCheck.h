#pragma once

#include "dialogs/Dialogs.h"
#include "net/HttpClient.h"

#include <functional>

namespace zaruvi {

// The update check run at start-up when the learner has switched it on. It blocks the main window's
// creation while the update text downloads, but never longer than the wait below, so a site that does
// not answer cannot keep the program from starting. Every failure is silent.
class StartupUpdateCheck {
public:
    static constexpr int kWaitMs = 5000;

    // Downloads the update text to update/update.ini, and when its latest version is newer than
    // `currentVersion` asks the learner (a message box owned by `owner`) and opens the download page on
    // Yes.
    static void run(HttpClient& http, Dialogs* dialogs, QWidget* owner, const QString& currentVersion,
                    const std::function<void(const QString& address)>& openAddress);

    // Shortens the wait (tests); 0 restores kWaitMs.
    static void setWaitForTesting(int ms);
};

} // namespace zaruvi
