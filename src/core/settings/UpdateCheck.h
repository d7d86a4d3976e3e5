#pragma once

#include <QString>
#include <QStringView>

namespace zaruvi {

// The rules shared by the start-up check and the update dialog: where the downloaded text is kept, how
// versions compare and what the learner is asked.
class UpdateCheck {
public:
    // The downloaded update text, relative to the program folder. The folder is made by the build and
    // the install; the program never creates it.
    static inline const QString kFile = QStringLiteral("update/update.ini");
    static inline const QString kSection = QStringLiteral("Version");
    static inline const QString kKey = QStringLiteral("latest version");

    // True when `latest` sorts after `current` unit by unit (UTF-16 code units, a proper beginning
    // sorting first). No numbers are read: "4.6" is newer than "4.51", "10.0" older.
    static bool isNewer(QStringView latest, QStringView current);

    static QString startupQuestion(const QString& current, const QString& latest);
    static QString dialogQuestion(const QString& current, const QString& latest);

    static inline const QString kQuestionCaption = QStringLiteral("license");
    static inline const QString kNoConnection = QStringLiteral("Please connect to the network first!");
    static inline const QString kNoConnectionCaption = QStringLiteral("info");
    static inline const QString kDownloadFailed = QStringLiteral("Download update info file failed.");
    static inline const QString kDownloadFailedCaption = QStringLiteral("error");
    static inline const QString kUpToDate = QStringLiteral("You are using a newest version.");
    static inline const QString kUpToDateCaption = QStringLiteral("Update");
};

} // namespace zaruvi
