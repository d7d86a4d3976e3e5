#pragma once

#include "course_data/SpeakPinyin.h"

#include <functional>

namespace zaruvi {

// Speaks pinyin without sound: checks that each recording exists, lets messages be processed and keeps
// the pauses. Stands in until the window is given a voice that plays through the course playback stream.
class SilentSyllableVoice final : public SyllableVoice {
public:
    explicit SilentSyllableVoice(std::function<void(int)> sleep);

    bool openSyllable(const QString& path) override;
    void startSyllable() override {}
    void processEvents() override;
    void sleepMs(int ms) override;

private:
    std::function<void(int)> m_sleep;
};

} // namespace zaruvi
