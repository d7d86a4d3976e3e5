#pragma once

#include <QString>

namespace zaruvi {

// What speaking pinyin needs from the sound side and the window. The program passes one that plays
// through the course playback stream; tests record the calls.
class SyllableVoice {
public:
    virtual ~SyllableVoice() = default;
    // Frees the playback stream and creates it anew from the file; false when the file cannot be opened.
    virtual bool openSyllable(const QString& path) = 0;
    // Starts the stream just opened (without restarting it).
    virtual void startSyllable() = 0;
    // Lets pending window messages be processed.
    virtual void processEvents() = 0;
    // Waits without processing messages.
    virtual void sleepMs(int ms) = 0;
};

// The part of the last text given to SpeakPinyin that was not taken up yet; shared by the whole window
// (the HSK page reads it to tell whether a reading is still going on).
struct PendingSyllables {
    QString text;
};

// Pause between the starts of two syllables.
inline constexpr int kSyllablePauseMs = 800;
// A run takes up at most this many syllables (skipped ones included).
inline constexpr int kMaxSyllablePasses = 10;

// Speaks a tone-marked pinyin text syllable by syllable from data/mp3/<numbered>.mp3, blocking between
// syllables. Syllables without a numbered form are skipped; a missing recording ends the run.
void SpeakPinyin(const QString& text, SyllableVoice& voice, PendingSyllables& pending);

} // namespace zaruvi
