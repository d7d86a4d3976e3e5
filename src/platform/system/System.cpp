#include "system/System.h"

#include <QLocale>
#include <QNetworkInformation>
#include <QThread>

namespace zaruvi {

int LanguageIdForLocaleName(const QString& localeName) {
    const QString name = localeName.section(u'.', 0, 0).replace(u'-', u'_');
    if (name.startsWith(QLatin1String("zh"))) {
        if (name.contains(QLatin1String("TW")) || name.contains(QLatin1String("HK")) ||
            name.contains(QLatin1String("MO")) || name.contains(QLatin1String("Hant")))
            return 1028;
        return 2052;
    }
    if (name.startsWith(QLatin1String("ja")))
        return 1041;
    return 1033;
}

int LinuxSystem::defaultLanguageId() const {
    return LanguageIdForLocaleName(QLocale::system().name());
}

bool LinuxSystem::isInternetConnected() const {
    if (QNetworkInformation::instance() == nullptr)
        QNetworkInformation::loadDefaultBackend();
    const QNetworkInformation* info = QNetworkInformation::instance();
    if (info == nullptr)
        return true; // no backend to ask: let the request itself find out
    return info->reachability() == QNetworkInformation::Reachability::Online ||
           info->reachability() == QNetworkInformation::Reachability::Unknown;
}

QDateTime LinuxSystem::now() const {
    return QDateTime::currentDateTime();
}

void LinuxSystem::randomize() {
    m_state = unsigned(QDateTime::currentMSecsSinceEpoch()) | 1u;
}

int LinuxSystem::random(int range) {
    if (range <= 0)
        return 0;
    // A linear congruential generator like the one the course's draws were designed around.
    m_state = m_state * 134775813u + 1u;
    return int((quint64(m_state) * quint64(range)) >> 32);
}

void LinuxSystem::sleepMs(int ms) {
    QThread::msleep(ulong(ms));
}

} // namespace zaruvi
