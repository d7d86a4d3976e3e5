#pragma once

#include "app/TForm1.h"
#include "course_data/AppFolder.h"
#include "support/MouthPicture.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace zaruvi::test {

// A temporary folder standing in for the program's own, with fake system services and dialogs; it is the
// program folder for as long as it lives. It holds the language files, as the installed program does.
struct ProgramFolder {
    TempFolder dir;
    FakeSystem system;
    FakeDialogs dialogs;

    ProgramFolder() {
        AppFolder::setCurrentForTesting(dir.path());
        installLanguageFiles();
    }
    ~ProgramFolder() { AppFolder::setCurrentForTesting(QString()); }

    Services services(AudioEngine* audio = nullptr) {
        Services s;
        s.system = &system;
        s.dialogs = &dialogs;
        s.audio = audio;
        return s;
    }

    // The build installs the language files beside the test programs, as beside the program.
    static QString installedLanguageFolder() {
        return QCoreApplication::applicationDirPath() + u"/language/"_qs;
    }

    void installLanguageFiles() const {
        const QString from = installedLanguageFolder();
        QDir().mkpath(dir.path() + u"language"_qs);
        for (const QString& name : QDir(from).entryList({u"*.ini"_qs}, QDir::Files))
            QFile::copy(from + name, dir.path() + u"language/"_qs + name);
    }
    void removeLanguageFile(const QString& name) const { QFile::remove(dir.path() + u"language/"_qs + name); }
};

} // namespace zaruvi::test
