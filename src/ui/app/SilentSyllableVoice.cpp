#include "app/SilentSyllableVoice.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace zaruvi {

SilentSyllableVoice::SilentSyllableVoice(std::function<void(int)> sleep)
    : m_sleep(std::move(sleep)) {}

bool SilentSyllableVoice::openSyllable(const QString& path) {
    return QFileInfo(path).isFile();
}

void SilentSyllableVoice::processEvents() {
    QCoreApplication::processEvents();
}

void SilentSyllableVoice::sleepMs(int ms) {
    if (m_sleep)
        m_sleep(ms);
}

} // namespace zaruvi
