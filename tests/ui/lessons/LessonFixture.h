#pragma once

#include "audio/CourseAudio.h"
#include "audio/FakeAudioEngine.h"
#include "course_data/AppFolder.h"
#include "kit/PageContext.h"
#include "lessons/LessonStyle.h"
#include "support/TempFolder.h"

#include <QFileInfo>
#include <QLabel>
#include <QStringList>

#include <memory>

namespace zaruvi::test {

// A program folder for the lesson and dialogue pages, and a page context that plays through a course
// audio (a fake engine unless a test brings a real one) and records what the page asked for.
struct LessonFixture {
    TempFolder dir;
    MainState state;
    FakeSystem system;
    FakeDialogs dialogs;
    QWidget window;
    FakeAudioEngine fakeEngine;
    std::unique_ptr<CourseAudio> audio;
    QStringList played; // file names handed to playFile, in order
    QStringList pinyin; // texts handed to setModelPinyin, in order
    int panelToggles = 0;
    PageContext context;

    explicit LessonFixture(AudioEngine* engine = nullptr) {
        AppFolder::setCurrentForTesting(dir.path());
        if (!engine) {
            fakeEngine.initOutput();
            engine = &fakeEngine;
        }
        audio = std::make_unique<CourseAudio>(engine);
        context.state = &state;
        context.system = &system;
        context.dialogs = &dialogs;
        context.window = &window;
        context.audio = audio.get();
        context.playFile = [this](const QString& path) {
            played.append(QFileInfo(path).fileName());
            audio->PlayFile(path);
        };
        context.setModelPinyin = [this](const QString& text) { pinyin.append(text); };
        context.toggleRecordingPanel = [this] { ++panelToggles; };
        window.resize(800, 620);
    }
    ~LessonFixture() { AppFolder::setCurrentForTesting(QString()); }

    // A text of the title group and `sentences` groups: pinyin, Chinese (with a speaker), English.
    static QStringList text(int sentences, const QString& title = QStringLiteral("换钱")) {
        QStringList lines = {QStringLiteral("Huàn qián"), title, QStringLiteral("Exchanging Money")};
        for (int k = 1; k <= sentences; ++k)
            lines << QStringLiteral("Mǎlì: Jùzi %1.").arg(k) << QStringLiteral("玛丽：句子%1。").arg(k)
                  << QStringLiteral("Mary: Sentence %1.").arg(k);
        return lines;
    }

    void write(const QString& relative, const QStringList& lines) const {
        dir.write(relative, lineListBytes(lines));
    }
    void writeSound(const QString& relative, const QByteArray& bytes = "ID3") const {
        dir.write(relative, bytes);
    }

    // Ends the course recording that is playing, as its end would.
    void finishPlaying() { fakeEngine.finish(audio->playbackStream()); }
    bool playing() const { return audio->isPlaying(); }

    static bool isRed(const QLabel* l) { return LessonStyle::colour(l) == LessonStyle::kHeard; }
    static bool isBlue(const QLabel* l) { return LessonStyle::colour(l) == LessonStyle::kReading; }
};

} // namespace zaruvi::test
