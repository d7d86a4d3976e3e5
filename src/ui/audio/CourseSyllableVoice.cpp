#include "audio/CourseSyllableVoice.h"

#include "audio/CourseAudio.h"

#include <QCoreApplication>

namespace zaruvi {

CourseSyllableVoice::CourseSyllableVoice(CourseAudio* audio, std::function<void(int)> sleep)
    : m_audio(audio)
    , m_sleep(std::move(sleep)) {}

bool CourseSyllableVoice::openSyllable(const QString& path) {
    return m_audio->openPlayback(path) != 0;
}

void CourseSyllableVoice::startSyllable() {
    m_audio->play(false);
}

void CourseSyllableVoice::processEvents() {
    QCoreApplication::processEvents();
}

void CourseSyllableVoice::sleepMs(int ms) {
    if (m_sleep)
        m_sleep(ms);
}

} // namespace zaruvi
