#include "course_data/AppFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace zaruvi {

namespace {
QString& testingFolder() {
    static QString folder;
    return folder;
}

std::optional<AppFolder::UserFolders>& testingUserFolders() {
    static std::optional<AppFolder::UserFolders> user;
    return user;
}

QString withSlash(QString folder) {
    folder = AppFolder::normalize(folder);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// The settings live with the learner's configuration, everything else with the learner's data.
bool isSettingsFile(const QString& normalizedRelative) {
    QString name = normalizedRelative;
    while (name.startsWith(u'/'))
        name.remove(0, 1);
    return name.compare(QLatin1String("option.ini"), Qt::CaseInsensitive) == 0;
}

QString xdgFolder(const char* variable, const QString& fallbackBelowHome) {
    const QString value = qEnvironmentVariable(variable);
    // Relative values are invalid and ignored.
    if (QDir::isAbsolutePath(value))
        return withSlash(value) + QStringLiteral("zaruvi/");
    return withSlash(QDir::homePath()) + fallbackBelowHome + QStringLiteral("/zaruvi/");
}
} // namespace

AppFolder::AppFolder(QString folder)
    : m_folder(withSlash(std::move(folder))) {}

AppFolder::AppFolder(QString folder, UserFolders user)
    : m_folder(withSlash(std::move(folder)))
    , m_user(UserFolders{withSlash(user.config), withSlash(user.data)}) {}

AppFolder AppFolder::current() {
    const QString folder =
        testingFolder().isEmpty() ? QCoreApplication::applicationDirPath() : testingFolder();
    if (testingUserFolders())
        return AppFolder(folder, *testingUserFolders());
    // A test's own folder is always written in place, so no test reaches the real home folder.
    if (!testingFolder().isEmpty() || isWritableFolder(folder))
        return AppFolder(folder);
    return AppFolder(folder, xdgUserFolders());
}

void AppFolder::setCurrentForTesting(const QString& folder) {
    testingFolder() = folder;
}

void AppFolder::setUserFoldersForTesting(std::optional<UserFolders> user) {
    testingUserFolders() = std::move(user);
}

QString AppFolder::userCopy(const QString& relative) const {
    const QString rel = normalize(relative);
    return normalize((isSettingsFile(rel) ? m_user->config : m_user->data) + rel);
}

QString AppFolder::path(const QString& relative) const {
    if (m_user) {
        // The learner's copies are written under the names the program builds, so no case folding here.
        const QString copy = userCopy(relative);
        if (QFileInfo::exists(copy))
            return copy;
    }
    return programPath(relative);
}

QString AppFolder::dataPath(const QString& relative) const {
    return path(QStringLiteral("data/") + relative);
}

QString AppFolder::writablePath(const QString& relative) const {
    if (!m_user)
        return path(relative);
    const QString copy = userCopy(relative);
    // A folder that cannot be made shows up as the write's own failure.
    QDir().mkpath(QFileInfo(copy).path());
    return copy;
}

QString AppFolder::programPath(const QString& relative) const {
    return resolveCaseInsensitive(normalize(m_folder + relative));
}

bool AppFolder::isWritableFolder(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder);
    return !name.isEmpty() && ::faccessat(AT_FDCWD, name.constData(), W_OK | X_OK, AT_EACCESS) == 0 &&
           QFileInfo(folder).isDir();
}

AppFolder::UserFolders AppFolder::xdgUserFolders() {
    return {xdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config")),
            xdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share"))};
}

QString AppFolder::normalize(const QString& path) {
    QString out;
    out.reserve(path.size());
    for (QChar c : path) {
        if (c == u'\\')
            c = u'/';
        if (c == u'/' && out.endsWith(u'/'))
            continue;
        out += c;
    }
    return out;
}
QString AppFolder::resolveCaseInsensitive(const QString& path) {
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const bool absolute = path.startsWith(u'/');
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    QString resolved = absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const QString base = resolved.isEmpty() ? QStringLiteral(".") : resolved;
        QString candidate = resolved + part;
        if (!QFileInfo::exists(candidate)) {
            QString match;
            const QStringList entries =
                QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    match = entry;
                    break;
                }
            }
            if (match.isEmpty()) {
                // Nothing matches: keep the rest as written.
                QString rest = resolved;
                for (qsizetype j = i; j < parts.size(); ++j)
                    rest += parts[j] + (j + 1 < parts.size() ? QStringLiteral("/") : QString());
                return rest;
            }
            candidate = resolved + match;
        }
        resolved = candidate;
        if (i + 1 < parts.size())
            resolved += u'/';
    }
    if (path.endsWith(u'/') && !resolved.endsWith(u'/'))
        resolved += u'/';
    return resolved;
}

} // namespace zaruvi
