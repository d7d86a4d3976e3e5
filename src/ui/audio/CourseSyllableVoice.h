#pragma once

#include "course_data/SpeakPinyin.h"

#include <functional>

namespace zaruvi {

class CourseAudio;

// Speaks pinyin through the course playback stream: each syllable replaces the stream, so it cuts off
// the one before. Syllables played this way do not become the model recording.
class CourseSyllableVoice final : public SyllableVoice {
public:
    CourseSyllableVoice(CourseAudio* audio, std::function<void(int)> sleep);

    bool openSyllable(const QString& path) override;
    void startSyllable() override;
    void processEvents() override;
    void sleepMs(int ms) override;

private:
    CourseAudio* m_audio;
    std::function<void(int)> m_sleep;
};

} // namespace zaruvi
