#include "course_data/AppFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace zaruvi {

namespace {
QString& testingFolder() {
    static QString folder;
    return folder;
}
} // namespace

AppFolder::AppFolder(QString folder)
    : m_folder(normalize(folder)) {
    if (!m_folder.endsWith(u'/'))
        m_folder += u'/';
}

AppFolder AppFolder::current() {
    if (!testingFolder().isEmpty())
        return AppFolder(testingFolder());
    return AppFolder(QCoreApplication::applicationDirPath());
}

void AppFolder::setCurrentForTesting(const QString& folder) {
    testingFolder() = folder;
}

QString AppFolder::path(const QString& relative) const {
    return resolveCaseInsensitive(normalize(m_folder + relative));
}

QString AppFolder::dataPath(const QString& relative) const {
    return path(QStringLiteral("data/") + relative);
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
