#pragma once

#include "app/MainState.h"
#include "dialogs/Dialogs.h"
#include "system/System.h"

#include <functional>

namespace zaruvi {

class AnimationViewer;
class CourseAudio;
class HttpClient;
class OfflineDictionary;

// What the main window hands its pages: the shared state, the platform seams and the window-wide
// operations every page may call. The main window fills the operations in; each defaults to doing nothing,
// so a page can be built and tested on its own.
struct PageContext {
    MainState* state = nullptr;
    System* system = nullptr;
    Dialogs* dialogs = nullptr;
    QWidget* window = nullptr;

    // Plays a course recording through the one shared playback stream (it becomes the model recording).
    std::function<void(const QString& path)> playFile = [](const QString&) {};
    // Stops the shared playback stream and frees it, so the recording played last falls silent.
    std::function<void()> stopPlayback = [] {};
    // Speaks a tone-marked pinyin text syllable by syllable.
    std::function<void(const QString& pinyin)> speakPinyin = [](const QString&) {};
    // True while syllables of the last speakPinyin run are still waiting.
    std::function<bool()> pinyinPending = [] { return false; };
    // The tone-marked pinyin of the recording just played, for the recording panel's tone feedback; call
    // it right after playFile (each playFile forgets the previous text; unknown text is simply not given).
    std::function<void(const QString& pinyin)> setModelPinyin = [](const QString&) {};
    // Makes a recording the recording panel's model without playing it and draws its envelope.
    std::function<void(const QString& path)> setModelRecording = [](const QString&) {};
    // The model recording's path; empty until a recording has been chosen.
    std::function<QString()> modelRecordingPath = [] { return QString(); };
    // Shows the recording panel if hidden, hides it if shown.
    std::function<void()> toggleRecordingPanel = [] {};
    CourseAudio* audio = nullptr; // the shared playback stream, model recording and click sounds
    HttpClient* http = nullptr;   // the window's one HTTP client
    // The offline dictionary, read on the first call; null when the data folder has none.
    std::function<const OfflineDictionary*()> offlineDictionary = [] { return nullptr; };
    // The animation viewer the initials and finals pages show their lessons in.
    AnimationViewer* animationViewer = nullptr;
    // Opens a web or mailto address with the desktop's handler; a missing browser or mail program is
    // ignored.
    std::function<void(const QString& address)> openAddress = [](const QString&) {};
};

} // namespace zaruvi
