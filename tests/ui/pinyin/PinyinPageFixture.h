#pragma once

#include "course_data/AppFolder.h"
#include "kit/PageContext.h"
#include "support/MouthPicture.h"
#include "support/TempFolder.h"

#include <QBuffer>
#include <QImage>
#include <QStringList>

namespace zaruvi::test {

// A program folder with mouth pictures and syllable files, and a page context whose operations record
// what the page asks for.
struct PinyinPageFixture {
    TempFolder dir;
    MainState state;
    FakeSystem system;
    FakeDialogs dialogs;
    QStringList played;
    QStringList spoken;
    QStringList models;
    QString model; // the model recording's full path, as the window keeps it
    int panelToggles = 0;
    int stops = 0; // of the shared playback stream
    PageContext context;

    PinyinPageFixture() {
        AppFolder::setCurrentForTesting(dir.path());
        context.state = &state;
        context.system = &system;
        context.dialogs = &dialogs;
        context.playFile = [this](const QString& path) {
            played.append(relative(path));
            model = path;
        };
        context.stopPlayback = [this] { ++stops; };
        context.speakPinyin = [this](const QString& text) { spoken.append(text); };
        context.setModelRecording = [this](const QString& path) {
            models.append(relative(path));
            model = path;
        };
        context.modelRecordingPath = [this] { return model; };
        context.toggleRecordingPanel = [this] { ++panelToggles; };
    }
    ~PinyinPageFixture() { AppFolder::setCurrentForTesting(QString()); }

    QString relative(const QString& path) const {
        return path.startsWith(dir.path()) ? path.mid(dir.path().size()) : path;
    }

    void writePicture(const QString& name) const {
        dir.write(QStringLiteral("data/bmp/") + name + QStringLiteral(".bmp"), bitmapBytes());
    }
    void writeSound(const QString& name) const { dir.write(QStringLiteral("data/mp3/") + name, "ID3"); }
};

} // namespace zaruvi::test
