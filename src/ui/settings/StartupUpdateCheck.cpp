#include "settings/StartupUpdateCheck.h"

#include "app/Addresses.h"
#include "course_data/AppFolder.h"
#include "course_data/SafeWrite.h"
#include "settings/IniFile.h"
#include "settings/UpdateCheck.h"

namespace zaruvi {

namespace {
int& waitOverride() {
    static int ms = 0;
    return ms;
}
} // namespace

void StartupUpdateCheck::setWaitForTesting(int ms) {
    waitOverride() = ms;
}

void StartupUpdateCheck::run(HttpClient& http, Dialogs* dialogs, QWidget* owner,
                             const QString& currentVersion,
                             const std::function<void(const QString&)>& openAddress) {
    HttpRequest request(QUrl(Addresses::current().updateText()));
    request.timeoutMs = waitOverride() > 0 ? waitOverride() : kWaitMs;
    request.maxBytes = 1024 * 1024;
    const HttpResult result = http.fetch(request);
    if (!result.ok())
        return;
    const QString path = AppFolder::current().path(UpdateCheck::kFile);
    // The text is kept exactly as it arrived.
    if (!WriteFileSafely(path, result.body))
        return;
    const QString latest = IniFile(path).read(UpdateCheck::kSection, UpdateCheck::kKey, QStringLiteral("1"));
    if (!UpdateCheck::isNewer(latest, currentVersion) || !dialogs)
        return;
    const Dialogs::Answer answer =
        dialogs->message(owner, Dialogs::Icon::Question, UpdateCheck::kQuestionCaption,
                         UpdateCheck::startupQuestion(currentVersion, latest), Dialogs::Buttons::YesNo);
    if (answer == Dialogs::Answer::Yes && openAddress)
        openAddress(Addresses::current().downloadPage());
}

} // namespace zaruvi
