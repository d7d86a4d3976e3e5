#include "settings/UpdateCheck.h"

#include <algorithm>

namespace zaruvi {

bool UpdateCheck::isNewer(QStringView latest, QStringView current) {
    const qsizetype n = std::min(latest.size(), current.size());
    for (qsizetype i = 0; i < n; ++i)
        if (latest[i].unicode() != current[i].unicode())
            return latest[i].unicode() > current[i].unicode();
    return latest.size() > current.size();
}

QString UpdateCheck::startupQuestion(const QString& current, const QString& latest) {
    return QStringLiteral("Current version:") + current + QStringLiteral(" ,") +
           QStringLiteral("Newest version:") + latest + QStringLiteral(".") + QStringLiteral("\r\n") +
           QStringLiteral("Do you update now?");
}

QString UpdateCheck::dialogQuestion(const QString& current, const QString& latest) {
    return QStringLiteral("Current version:") + current + QStringLiteral(" ,") +
           QStringLiteral("Newest version:") + latest + QStringLiteral("\r\n") +
           QStringLiteral("Do you update from website now ?");
}

} // namespace zaruvi
