#pragma once

#include "app/TForm1.h"
#include "course_data/AppFolder.h"
#include "support/MouthPicture.h"
#include "support/TempFolder.h"

namespace zaruvi::test {

// A temporary folder standing in for the program's own, with fake system services and dialogs; it is the
// program folder for as long as it lives.
struct ProgramFolder {
    TempFolder dir;
    FakeSystem system;
    FakeDialogs dialogs;

    ProgramFolder() { AppFolder::setCurrentForTesting(dir.path()); }
    ~ProgramFolder() { AppFolder::setCurrentForTesting(QString()); }

    Services services(AudioEngine* audio = nullptr) {
        Services s;
        s.system = &system;
        s.dialogs = &dialogs;
        s.audio = audio;
        return s;
    }
};

} // namespace zaruvi::test
