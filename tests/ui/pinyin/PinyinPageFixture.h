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
    // Every play, model and pinyin call in order: "play data/mp3/ba1.mp3", "model …", "pinyin ba1".
    QStringList audioCalls;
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
            audioCalls.append(QStringLiteral("play ") + relative(path));
            model = path;
        };
        context.stopPlayback = [this] { ++stops; };
        context.setModelPinyin = [this](const QString& text) {
            audioCalls.append(QStringLiteral("pinyin ") + text);
        };
        context.speakPinyin = [this](const QString& text) { spoken.append(text); };
        context.setModelRecording = [this](const QString& path) {
            models.append(relative(path));
            audioCalls.append(QStringLiteral("model ") + relative(path));
            model = path;
        };
        context.modelRecordingPath = [this] { return model; };
        context.toggleRecordingPanel = [this] { ++panelToggles; };
    }
    ~PinyinPageFixture() { AppFolder::setCurrentForTesting(QString()); }

    // The last `n` audio calls.
    QStringList lastCalls(int n) const {
        return audioCalls.mid(std::max<qsizetype>(0, audioCalls.size() - n));
    }

    QString relative(const QString& path) const {
        return path.startsWith(dir.path()) ? path.mid(dir.path().size()) : path;
    }

    void writePicture(const QString& name) const {
        dir.write(QStringLiteral("data/bmp/") + name + QStringLiteral(".bmp"), bitmapBytes());
    }
    void writeSound(const QString& name) const { dir.write(QStringLiteral("data/mp3/") + name, "ID3"); }
};

} // namespace zaruvi::test
