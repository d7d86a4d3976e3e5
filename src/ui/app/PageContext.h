#pragma once

#include "app/MainState.h"
#include "course_data/SpeakPinyin.h"
#include "dialogs/Dialogs.h"
#include "system/System.h"

#include <functional>

namespace zaruvi {

// What the main window hands its pages: the shared state and the platform seams.
struct PageContext {
    MainState* state = nullptr;
    System* system = nullptr;
    Dialogs* dialogs = nullptr;
    QWidget* window = nullptr;
    std::function<void(const QString&)> speakPinyin; // the window's SpeakPinyin
    const PendingSyllables* pendingSyllables = nullptr;
};

} // namespace zaruvi
