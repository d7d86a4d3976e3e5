#include "audio/RecordingPanel.h"
#include "app/TForm1.h"
#include "audio/CourseAudio.h"
#include "audio/FakeAudioEngine.h"
#include "audio/SdlAudioEngine.h"
#include "audio/WavHeader.h"
#include "course_data/AppFolder.h"
#include "kit/Skin.h"
#include "support/AudioTestEnv.h"
#include "support/MouthPicture.h"
#include "support/ProgramFolder.h"
#include "support/TempFolder.h"
#include "support/TestAudio.h"

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::AudioDriver;
using zaruvi::test::TempFolder;

namespace {

struct Fixture : test::ProgramFolder {
    Fixture() { test::writeFirstMouthPicture(dir); }

    std::unique_ptr<TForm1> start(AudioEngine* engine) { return std::make_unique<TForm1>(services(engine)); }
};

QColor fontColour(const QLabel* l) {
    return l->palette().color(QPalette::WindowText);
}

} // namespace

TEST(RecordingPanel, StartUpChecksTheLibraryTheDeviceAndTheInputs) {
    struct Case {
        AudioEngine::Version running;
        bool output;
        QStringList inputs;
        QStringList messages;
        int chosen;
    } cases[] = {
        {{2, 26, 5}, true, {}, {}, -1},
        {{2, 26, 1}, true, {u"Mic"_qs}, {}, 0},
        {{2, 28, 5}, true, {u"Mic"_qs, u"Line"_qs}, {u"An incorrect version of BASS.DLL was loaded"_qs}, 1},
        {{3, 0, 0},
         false,
         {},
         {u"An incorrect version of BASS.DLL was loaded"_qs, u"Can not start default sound device!"_qs},
         -1},
        {{2, 26, 5}, false, {u"a"_qs, u"b"_qs, u"c"_qs}, {u"Can not start default sound device!"_qs}, 2},
    };
    for (const Case& c : cases) {
        Fixture f;
        FakeAudioEngine engine;
        engine.running = c.running;
        engine.outputAvailable = c.output;
        engine.inputs = c.inputs;
        auto form = f.start(&engine);
        EXPECT_EQ(f.dialogs.texts(), c.messages);
        for (const auto& shown : f.dialogs.shown)
            EXPECT_EQ(shown.icon, Dialogs::Icon::Error);
        RecordingPanel* p = form->panel_ld;
        EXPECT_EQ(p->cmb_ld->count(), c.inputs.size());
        EXPECT_EQ(p->cmb_ld->currentIndex(), c.chosen);
        EXPECT_TRUE(engine.log.contains(QStringLiteral("input %1").arg(c.chosen)));
        EXPECT_EQ(p->lblLy->text(), u"undefined"_qs);
        EXPECT_TRUE(p->isHidden());
        EXPECT_EQ(p->parentWidget(), form.get());
        EXPECT_EQ(p->size(), QSize(448, 186));
        EXPECT_EQ(p->cmb_ld->x(), 501);

        form->FormDestroy();
        const QStringList tail = engine.log.mid(engine.log.size() - 3);
        EXPECT_EQ(tail, (QStringList{u"free capture"_qs, u"free output"_qs, u"shutdown"_qs}));
    }
}

TEST(RecordingPanel, WithoutASoundDeviceTheProgramRunsSilent) {
    Fixture f;
    AudioDriver::none();
    SdlAudioEngine engine;
    auto form = f.start(&engine);
    EXPECT_EQ(f.dialogs.texts(), QStringList{u"Can not start default sound device!"_qs});
    const QString file = f.dir.write(u"data/mp3/ba1.wav"_qs, test::wav(test::pattern(441), 44100, 2));
    form->audio()->PlayFile(file);
    EXPECT_FALSE(form->audio()->isPlaying());
    EXPECT_TRUE(form->audio()->modelPath().isEmpty());
    EXPECT_EQ(f.dialogs.shown.size(), 1);
}

TEST(RecordingPanel, RecordsFromTheInputIntoACompleteWav) {
    Fixture f;
    const QByteArray input = test::pcmBytes(test::sine(44100, 2, 1.0, 300, 0.7));
    const QString in = f.dir.write(u"in.raw"_qs, input);
    AudioDriver::disk("/dev/null", in.toLocal8Bit(), "0");
    SdlAudioEngine engine;
    auto form = f.start(&engine);
    ASSERT_TRUE(f.dialogs.shown.isEmpty());
    RecordingPanel* p = form->panel_ld;
    auto buffer = form->audio()->recordingBuffer();

    p->img_LuyinClick();
    EXPECT_FALSE(p->isHidden());
    p->imgRecordClick();
    ASSERT_EQ(engine.isActive(p->recordingChannel()), 1);
    EXPECT_EQ(p->lblRecord->text(), u"Recording,Please read out loud."_qs);
    EXPECT_EQ(p->imgRecord->pictureName(), p->imgStop->pictureName());
    EXPECT_TRUE(p->PosTimer->isActive());
    EXPECT_EQ(p->PosTimer->interval(), 800);
    ASSERT_TRUE(test::waitFor([&] { return buffer->size() >= 44 + input.size(); }));

    p->PosTimerTimer();
    EXPECT_EQ(fontColour(p->lblRecord), QColor(Qt::red));
    const qsizetype counted = p->lPos->text().toLongLong();
    EXPECT_GE(counted, 44 + input.size());
    const QImage live = form->audio()->recordingPicture();
    EXPECT_EQ(live.width(), (counted - 44) / 4 / 882 + 1);
    EXPECT_EQ(live.height(), p->PaintBox2->height() - 5);

    p->imgRecordClick(); // stops
    EXPECT_EQ(engine.isActive(p->recordingChannel()), 0);
    EXPECT_EQ(p->lblRecord->text(), u"Record"_qs);
    EXPECT_EQ(fontColour(p->lblRecord), QColor(Qt::black));
    EXPECT_EQ(p->imgRecord->pictureName(), p->imgHt->pictureName());
    EXPECT_FALSE(p->PosTimer->isActive());
    const QByteArray wav = buffer->copy();
    EXPECT_EQ((wav.size() - 44) % 4, 0);
    EXPECT_EQ(*WavHeader::readU32(wav, 4), quint32(wav.size() - 8));
    EXPECT_EQ(*WavHeader::readU32(wav, 40), quint32(wav.size() - 44));
    EXPECT_EQ(wav.mid(44, input.size()), input);
    EXPECT_TRUE(AudioEngine::isValid(p->recordingStream()));
    EXPECT_EQ(form->audio()->recordingPicture().width(), (wav.size() - 44) / 4 / 882 + 1);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());

    // A second recording discards the first.
    const AudioEngine::Handle firstStream = p->recordingStream();
    p->imgRecordClick();
    EXPECT_LT(engine.lengthSeconds(firstStream), 0); // freed
    EXPECT_EQ(buffer->copy().left(44), WavHeader::recordingStart());
    p->imgClose2Click(); // hiding leaves the recording running
    EXPECT_TRUE(p->isHidden());
    EXPECT_FALSE(p->PosTimer->isActive());
    EXPECT_EQ(engine.isActive(p->recordingChannel()), 1);
    p->img_LuyinClick();
    p->imgRecordClick();
    EXPECT_EQ(engine.isActive(p->recordingChannel()), 0);
}

TEST(RecordingPanel, RecordingThatCannotStartShowsTheMessage) {
    Fixture f;
    AudioDriver::disk("/dev/null", (f.dir.path() + u"no-such-input.raw"_qs).toLocal8Bit(), "0");
    SdlAudioEngine engine;
    auto form = f.start(&engine);
    RecordingPanel* p = form->panel_ld;
    p->imgRecordClick();
    EXPECT_EQ(f.dialogs.texts(), QStringList{u"Can not start recording!"_qs});
    EXPECT_EQ(f.dialogs.shown.value(0).icon, Dialogs::Icon::Error);
    EXPECT_EQ(p->imgRecord->pictureName(), p->imgHt->pictureName());
    EXPECT_TRUE(form->audio()->recordingBuffer()->isEmpty());
    EXPECT_EQ(p->lblRecord->text(), u"Record"_qs);
    EXPECT_FALSE(p->PosTimer->isActive());
}

TEST(RecordingPanel, CountsPlaysBackAndReplaysTheModel) {
    Fixture f;
    FakeAudioEngine engine;
    engine.streamSeconds = 2.0;
    auto form = f.start(&engine);
    RecordingPanel* p = form->panel_ld;
    p->StartRecording();
    const QByteArray twoSeconds(2 * 176400, '\0');
    engine.feed(twoSeconds.left(1000));
    engine.feed(twoSeconds.mid(1000));
    p->PosTimerTimer();
    EXPECT_EQ(p->lPos->text(), u"352844"_qs);
    EXPECT_EQ(fontColour(p->lblRecord), QColor(Qt::red));
    p->PosTimerTimer();
    EXPECT_EQ(fontColour(p->lblRecord), QColor(Qt::black));
    EXPECT_EQ(form->audio()->recordingPicture().width(), 101);
    p->StopRecording();
    const QByteArray wav = form->audio()->recordingBuffer()->copy();
    EXPECT_EQ(wav.size(), 352844);
    EXPECT_EQ(*WavHeader::readU32(wav, 4), 352836u);
    EXPECT_EQ(*WavHeader::readU32(wav, 40), 352800u);
    EXPECT_TRUE(engine.log.contains(u"memory 352844"_qs));
    EXPECT_TRUE(engine.log.contains(u"memory 352844 decode"_qs));

    p->imgPlayClick();
    EXPECT_TRUE(p->PosTimer->isActive());
    EXPECT_EQ(engine.isActive(p->recordingStream()), 1);
    engine.setPosition(p->recordingStream(), 1000);
    p->PosTimerTimer();
    EXPECT_EQ(p->lPos->text(), u"1000 / 352844"_qs);
    EXPECT_EQ(fontColour(p->lblRecord), QColor(Qt::black));
    engine.finish(p->recordingStream());
    p->PosTimerTimer();
    EXPECT_EQ(p->lPos->text(), u"352844"_qs);

    // The model: empty until a course recording played, then replayed by imgJiqi.
    engine.log.clear();
    p->imgJiqiClick();
    EXPECT_TRUE(engine.log.isEmpty());
    const QString model = f.dir.write(u"data/mp3/ma3.mp3"_qs, "x");
    form->audio()->PlayFile(model);
    EXPECT_EQ(p->imgJiqi->toolTip(), model);
    form->audio()->stop();
    engine.log.clear();
    p->imgJiqiClick();
    EXPECT_TRUE(engine.log.contains(u"file "_qs + model));
    EXPECT_TRUE(form->audio()->isPlaying());
}

TEST(RecordingPanel, FinishedBufferThatCannotBeOpenedShowsTheMessage) {
    Fixture f;
    FakeAudioEngine engine;
    engine.outputAvailable = false;
    auto form = f.start(&engine);
    f.dialogs.shown.clear();
    RecordingPanel* p = form->panel_ld;
    p->StartRecording();
    engine.feed(QByteArray(400, '\0'));
    p->StopRecording();
    EXPECT_EQ(f.dialogs.texts(), QStringList{u"Error creating stream from recorded data!"_qs});
    EXPECT_EQ(form->audio()->recordingBuffer()->size(), 444);
}

TEST(RecordingPanel, DraggingTheBackgroundMovesThePanelInsideTheWindow) {
    Fixture f;
    FakeAudioEngine engine;
    auto form = f.start(&engine);
    RecordingPanel* p = form->panel_ld;
    p->move(100, 100);
    Q_EMIT p->Image27->pressed(Qt::LeftButton, QPoint(10, 10));
    Q_EMIT p->Image27->mouseMoved(QPoint(60, 30));
    EXPECT_EQ(p->pos(), QPoint(150, 120));
    Q_EMIT p->Image27->mouseMoved(QPoint(5000, -5000));
    EXPECT_EQ(p->pos(), QPoint(form->width() - 448, 0));
    Q_EMIT p->Image27->released(Qt::LeftButton, QPoint(0, 0));
    Q_EMIT p->Image27->mouseMoved(QPoint(0, 300));
    EXPECT_EQ(p->pos(), QPoint(form->width() - 448, 0));
}

TEST(RecordingPanel, EveryPanelPictureIsInTheSkin) {
    Fixture f;
    FakeAudioEngine engine;
    auto form = f.start(&engine);
    RecordingPanel* p = form->panel_ld;
    for (ImageControl* c : {p->Image27, p->imgRecord, p->imgPlay, p->imgJiqi, p->imgClose2, p->imgStop,
                            p->imgHt, p->img_qwld, p->Image28, p->Image30}) {
        EXPECT_TRUE(Skin::has(c->pictureName())) << c->objectName().toStdString();
        // Drawn when shown; three of them are hidden picture sources.
        EXPECT_FALSE(Skin::pixmap(c->pictureName()).isNull()) << c->objectName().toStdString();
    }
    EXPECT_EQ(p->imgPlay->toolTip(), u"Play"_qs);
    EXPECT_EQ(p->imgClose2->toolTip(), u"Close"_qs);
}

TEST(RecordingPanel, ClosingTheWindowWhileRecordingIsSafe) {
    Fixture f;
    const QString in = f.dir.write(u"in.raw"_qs, test::pcmBytes(test::pattern(44100)));
    AudioDriver::disk("/dev/null", in.toLocal8Bit(), "0");
    SdlAudioEngine engine;
    auto form = f.start(&engine);
    form->panel_ld->imgRecordClick();
    std::weak_ptr<RecordingBuffer> buffer = form->audio()->recordingBuffer();
    ASSERT_TRUE(test::waitFor([&] { return buffer.lock()->size() > 44; }));
    // The buffer is let go before capture ends; blocks still arriving land in the capture's own reference.
    form.reset();
    EXPECT_TRUE(buffer.expired());
}
