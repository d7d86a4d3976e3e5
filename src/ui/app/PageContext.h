#pragma once

#include "app/MainState.h"
#include "dialogs/Dialogs.h"
#include "system/System.h"

#include <functional>

namespace zaruvi {

class CourseAudio;

// What the main window hands its pages: the shared state and the platform seams.
struct PageContext {
    MainState* state = nullptr;
    System* system = nullptr;
    Dialogs* dialogs = nullptr;
    QWidget* window = nullptr;
    CourseAudio* audio = nullptr; // the shared playback stream, model recording and click sounds
};

} // namespace zaruvi
