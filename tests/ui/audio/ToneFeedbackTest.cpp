#include "audio/ToneFeedback.h"
#include "app/TForm1.h"
#include "audio/CourseAudio.h"
#include "audio/FakeAudioEngine.h"
#include "audio/RecordingPanel.h"
#include "audio/SdlAudioEngine.h"
#include "pinyin/SyllableTablePage.h"
#include "support/AudioTestEnv.h"
#include "support/MouthPicture.h"
#include "support/ProgramFolder.h"
#include "support/TestAudio.h"
#include "support/ToneAudio.h"

#include <QFileInfo>
#include <QPainter>

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::AudioDriver;

namespace {

struct Fixture : test::ProgramFolder {
    Fixture() { test::writeFirstMouthPicture(dir); }
    std::unique_ptr<TForm1> start(AudioEngine* engine) { return std::make_unique<TForm1>(services(engine)); }

    // A fixture recording as the capture device delivers it: 44.1 kHz stereo 16-bit, in a file for the
    // disk driver.
    QString captureInput(const QString& fixture) {
        auto pcm = SdlAudioEngine::decodeFile(test::toneFixture(fixture));
        if (!pcm)
            return {};
        const AudioEngine::Pcm device = SdlAudioEngine::toDeviceFormat(*pcm);
        return dir.write(u"capture-"_qs + fixture + u".raw"_qs, test::pcmBytes(device.samples));
    }
};

int voicedFrames(const std::vector<float>& st) {
    int n = 0;
    for (float v : st)
        n += std::isnan(v) ? 0 : 1;
    return n;
}

} // namespace

TEST(ToneFeedback, LearnerRecordingsAreJudgedAgainstTheModelsText) {
    Fixture f;
    AudioDriver::disk("/dev/null", {}, "5");
    SdlAudioEngine engine;
    auto form = f.start(&engine);
    ASSERT_TRUE(f.dialogs.shown.isEmpty());
    RecordingPanel* p = form->panel_ld;
    CourseAudio* audio = form->audio();
    p->img_LuyinClick();
    struct Case {
        QString model;
        QString pinyin;
        QString learner;
        QString verdict;
    } cases[] = {
        {u"ma3.wav"_qs, u"mǎ"_qs, u"ma3.wav"_qs, u"tone 3 \u2713"_qs},
        {u"ma3.wav"_qs, u"mǎ"_qs, u"ma2.wav"_qs, u"tone 3 \u2014 yours rose like tone 2"_qs},
        {u"nihao.wav"_qs, u"Nǐ hǎo!"_qs, u"nihao.wav"_qs, u"All 2 tones right"_qs},
        {u"nihao.wav"_qs, u"Nǐ hǎo!"_qs, u"ma1.wav"_qs, u"Text: 2 syllables, heard 1 \u2014 not judged"_qs},
        // Without the model's text the contour is drawn but nothing is judged.
        {u"ma1.wav"_qs, u""_qs, u"ma1.wav"_qs, u""_qs},
    };
    for (const Case& c : cases) {
        audio->PlayFile(test::toneFixture(c.model));
        if (!c.pinyin.isEmpty())
            audio->setModelPinyin(c.pinyin);
        EXPECT_GT(voicedFrames(audio->tones()->model().semitones), 20) << c.model.toStdString();
        const QString input = f.captureInput(c.learner);
        ASSERT_FALSE(input.isEmpty());
        AudioDriver::disk("/dev/null", input.toLocal8Bit(), "5");
        p->imgRecordClick();
        ASSERT_TRUE(
            test::waitFor([&] { return audio->recordingBuffer()->size() >= 44 + QFileInfo(input).size(); }));
        // While recording the contour grows with each tick, from the new audio only.
        p->PosTimerTimer();
        EXPECT_GT(voicedFrames(audio->tones()->learnerContour()), 20) << c.learner.toStdString();
        EXPECT_FALSE(audio->tones()->learnerFinished());
        EXPECT_TRUE(p->lblTones->text().isEmpty());
        p->imgRecordClick();
        EXPECT_TRUE(audio->tones()->learnerFinished());
        EXPECT_EQ(p->lblTones->text(), c.verdict)
            << c.learner.toStdString() << " for " << c.pinyin.toStdString();
    }
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

TEST(ToneFeedback, TheEnvelopeUnderTheContourIsUnchanged) {
    Fixture f;
    const QString input = f.captureInput(u"ma2.wav"_qs);
    AudioDriver::disk("/dev/null", input.toLocal8Bit(), "5");
    SdlAudioEngine engine;
    auto form = f.start(&engine);
    RecordingPanel* p = form->panel_ld;
    CourseAudio* audio = form->audio();
    p->img_LuyinClick();
    audio->PlayFile(test::toneFixture(u"ma3.wav"_qs));
    audio->setModelPinyin(u"mǎ"_qs);
    p->imgRecordClick();
    ASSERT_TRUE(
        test::waitFor([&] { return audio->recordingBuffer()->size() >= 44 + QFileInfo(input).size(); }));
    p->imgRecordClick();
    ASSERT_EQ(audio->tones()->verdict().outcome, ToneVerdict::Outcome::Judged);

    struct Display {
        EnvelopeDisplay* box;
        const QImage& picture;
        std::function<void(QPainter&)> layer;
    } displays[] = {
        {p->PaintBox1, audio->modelPicture(), [p](QPainter& q) { p->paintModelContour(q); }},
        {p->PaintBox2, audio->recordingPicture(), [p](QPainter& q) { p->paintLearnerContour(q); }},
    };
    for (const Display& d : displays) {
        // The envelope alone, as the display drew it before there were contours.
        QImage plain(d.box->size(), QImage::Format_ARGB32_Premultiplied);
        plain.fill(Qt::transparent);
        {
            QPainter q(&plain);
            q.drawImage(d.box->rect(), d.picture);
        }
        // The pitch layer alone marks the only pixels it may change.
        QImage layer(d.box->size(), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        {
            QPainter q(&layer);
            d.layer(q);
        }
        const QImage shown = d.box->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(shown.size(), plain.size());
        int changed = 0, underLayer = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) {
                if (qAlpha(layer.pixel(x, y)) > 0) {
                    ++underLayer;
                    changed += shown.pixel(x, y) != plain.pixel(x, y) ? 1 : 0;
                    continue;
                }
                ASSERT_EQ(shown.pixel(x, y), plain.pixel(x, y))
                    << d.box->objectName().toStdString() << " " << x << "," << y;
            }
        EXPECT_GT(changed, 100) << d.box->objectName().toStdString();
        EXPECT_LT(underLayer, plain.width() * plain.height() / 3) << d.box->objectName().toStdString();
        // Without the layer the display is exactly the envelope.
        d.box->setOverlay({});
        EXPECT_EQ(d.box->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), plain);
    }
}

TEST(ToneFeedback, PagesGiveThePinyinAndEachPlayForgetsIt) {
    Fixture f;
    FakeAudioEngine engine;
    for (const char* name : {"ba1", "ma3"})
        f.dir.write(QStringLiteral("data/mp3/%1.mp3").arg(QLatin1String(name)), "x");
    auto form = f.start(&engine);
    ToneFeedback* tones = form->audio()->tones();
    // The syllable table plays ba1 and gives its pinyin through the page context.
    form->pd->TntListBox2->setCurrentRow(0);
    ASSERT_TRUE(form->audio()->modelPath().endsWith(u"data/mp3/ba1.mp3"_qs));
    EXPECT_EQ(tones->modelPinyin(), u"ba1"_qs);
    ASSERT_EQ(tones->modelText().size(), 1u);
    EXPECT_EQ(tones->modelText()[0].expected, 1);
    // Replaying the model keeps its text.
    form->panel_ld->imgJiqiClick();
    EXPECT_EQ(tones->modelPinyin(), u"ba1"_qs);
    // Any other recording played forgets it, whether or not it opens.
    form->audio()->PlayFile(f.dir.path() + u"data/mp3/ma3.mp3"_qs);
    EXPECT_TRUE(tones->modelPinyin().isEmpty());
    form->audio()->setModelPinyin(u"mǎ"_qs);
    form->audio()->PlayFile(f.dir.path() + u"data/mp3/missing.mp3"_qs);
    EXPECT_TRUE(tones->modelText().empty());
}
