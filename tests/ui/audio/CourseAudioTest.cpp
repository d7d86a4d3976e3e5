#include "audio/CourseAudio.h"
#include "audio/EnvelopePicture.h"
#include "audio/FakeAudioEngine.h"
#include "audio/LevelEnvelope.h"
#include "audio/SdlAudioEngine.h"
#include "support/AudioTestEnv.h"
#include "support/TempFolder.h"
#include "support/TestAudio.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::AudioDriver;
using zaruvi::test::TempFolder;

namespace {
std::vector<std::int16_t> constant(double seconds, std::int16_t left, std::int16_t right) {
    std::vector<std::int16_t> s(size_t(std::llround(seconds * 44100)) * 2);
    for (size_t i = 0; i < s.size(); i += 2) {
        s[i] = left;
        s[i + 1] = right;
    }
    return s;
}

bool isLine(const QImage& img, int x, int y) {
    return img.pixel(x, y) == EnvelopePicture::line();
}
} // namespace

TEST(CourseAudio, ANewRecordingCutsOffThePreviousOneAtOnce) {
    TempFolder dir;
    const QString out = dir.path() + QStringLiteral("out.raw");
    AudioDriver::disk(out.toLocal8Bit());
    const QString first =
        dir.write(QStringLiteral("first.wav"), test::wav(constant(10.0, 1000, 1000), 44100, 2));
    const QString second =
        dir.write(QStringLiteral("second.wav"), test::wav(constant(0.2, 2000, 2000), 44100, 2));
    {
        SdlAudioEngine engine;
        ASSERT_TRUE(engine.initOutput());
        CourseAudio audio(&engine);
        audio.PlayFile(first);
        EXPECT_TRUE(audio.isPlaying());
        const AudioEngine::Handle firstStream = audio.playbackStream();
        audio.PlayFile(second);
        EXPECT_EQ(engine.isActive(firstStream), 0);
        EXPECT_EQ(audio.modelPath(), second);
        ASSERT_TRUE(test::waitFor([&] { return !audio.isPlaying(); }));
        engine.shutdown();
    }
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    qsizetype firstSamples = 0, secondSamples = 0;
    bool secondStarted = false;
    for (qsizetype i = 0; i + 1 < raw.size(); i += 2) {
        const auto v = qFromLittleEndian<std::int16_t>(raw.constData() + i);
        ASSERT_TRUE(v == 0 || v == 1000 || v == 2000) << v;
        if (v == 1000) {
            ASSERT_FALSE(secondStarted) << "the first recording sounded after the second began";
            ++firstSamples;
        } else if (v == 2000) {
            secondStarted = true;
            ++secondSamples;
        }
    }
    EXPECT_LT(firstSamples, 10 * 44100 * 2 / 4); // cut off long before its end
    EXPECT_EQ(secondSamples, qsizetype(0.2 * 44100) * 2);
}

TEST(CourseAudio, AMissingFileStopsThePlayingOneAndKeepsTheModel) {
    TempFolder dir;
    AudioDriver::dummy();
    SdlAudioEngine engine;
    ASSERT_TRUE(engine.initOutput());
    CourseAudio audio(&engine);
    audio.createEnvelopePictures();
    const QString model =
        dir.write(QStringLiteral("m.wav"), test::wav(test::sine(22050, 1, 3.0, 200), 22050, 1));
    audio.PlayFile(model);
    ASSERT_TRUE(audio.isPlaying());
    const QImage picture = audio.modelPicture();
    EXPECT_EQ(picture.width(), 151);

    audio.PlayFile(dir.path() + QStringLiteral("missing.mp3"));
    EXPECT_FALSE(audio.isPlaying());
    EXPECT_EQ(audio.playbackStream(), 0u);
    EXPECT_EQ(audio.modelPath(), model);
    EXPECT_EQ(audio.modelPicture(), picture);

    audio.PlayFile(dir.write(QStringLiteral("broken.mp3"), "not audio at all"));
    EXPECT_EQ(audio.modelPath(), model);
    audio.stop();
    audio.stop(); // a stale handle is harmless
}

TEST(CourseAudio, ModelPictureShowsTheEnvelopeAtTheDisplayHeight) {
    TempFolder dir;
    AudioDriver::dummy();
    SdlAudioEngine engine;
    ASSERT_TRUE(engine.initOutput());
    CourseAudio audio(&engine);
    audio.setPictureHeights(55, 55);
    int repaints = 0;
    QObject::connect(&audio, &CourseAudio::modelPictureChanged, [&] { ++repaints; });

    // Full scale: every column reaches both edges.
    audio.PlayFile(dir.write(QStringLiteral("loud.wav"), test::wav(constant(2.0, -32768, -32768), 44100, 2)));
    QImage p = audio.modelPicture();
    ASSERT_EQ(p.size(), QSize(101, 55));
    EXPECT_EQ(repaints, 1);
    EXPECT_TRUE(isLine(p, 50, 0));
    EXPECT_TRUE(isLine(p, 50, 54));
    EXPECT_EQ(p.pixel(100, 0), EnvelopePicture::background()); // the word past the end is silence
    EXPECT_TRUE(isLine(p, 100, 27));

    // Silence: one dot per column on the middle line, yellow elsewhere.
    audio.PlayFile(dir.write(QStringLiteral("quiet.wav"), test::wav(constant(0.01, 0, 0), 44100, 2)));
    p = audio.modelPicture();
    ASSERT_EQ(p.size(), QSize(1, 55));
    for (int y = 0; y < 55; ++y)
        EXPECT_EQ(isLine(p, 0, y), y == 27) << y;

    // Left up, right down.
    audio.PlayFile(dir.write(QStringLiteral("left.wav"), test::wav(constant(0.1, 16384, 0), 44100, 2)));
    p = audio.modelPicture();
    EXPECT_TRUE(isLine(p, 2, 27 - 13));
    EXPECT_FALSE(isLine(p, 2, 27 - 14));
    EXPECT_FALSE(isLine(p, 2, 28));
}

TEST(CourseAudio, LiveRecordingPictureEqualsAFullDrawing) {
    FakeAudioEngine engine;
    CourseAudio audio(&engine);
    audio.setPictureHeights(55, 40);
    const std::vector<std::int16_t> pcm = test::sine(44100, 2, 3.0, 3.0, 0.9);
    IncrementalEnvelope live;
    const QByteArray bytes = test::pcmBytes(pcm);
    for (qsizetype step : {4, 1000, 3, 141120, 141120, 17, 400000, 882 * 4}) {
        for (qsizetype at = 0; at < bytes.size(); at += step) {
            live.append(bytes.constData() + at, std::min(step, bytes.size() - at));
            audio.drawRecordingGrowth(live.words());
            if (at % (step * 7) == 0) {
                ASSERT_EQ(audio.recordingPicture(), EnvelopePicture::draw(live.words(), 40))
                    << step << " " << at;
            }
        }
        EXPECT_EQ(audio.recordingPicture(), EnvelopePicture::draw(live.words(), 40)) << step;
        live.clear();
    }
}

TEST(CourseAudio, ClickSoundsCutEachOtherButNotTheCourseRecording) {
    TempFolder dir;
    FakeAudioEngine engine;
    engine.initOutput();
    CourseAudio audio(&engine);
    const QString course = dir.write(QStringLiteral("c.mp3"), "x");
    const QString click1 = dir.write(QStringLiteral("data/mp3/sound1.wav"), "x");
    const QString click2 = dir.write(QStringLiteral("data/mp3/sound2.wav"), "x");
    audio.PlayFile(course);
    audio.playInterfaceSound(click1);
    const AudioEngine::Handle first = audio.clickStream();
    EXPECT_EQ(engine.isActive(first), 1);
    audio.playInterfaceSound(click2);
    EXPECT_FALSE(engine.exists(first));
    EXPECT_EQ(engine.isActive(audio.clickStream()), 1);
    EXPECT_TRUE(audio.isPlaying());
    EXPECT_EQ(audio.modelPath(), course);
    audio.playInterfaceSound(dir.path() + QStringLiteral("data/mp3/none.wav"));
    EXPECT_EQ(audio.clickStream(), 0u);
    EXPECT_TRUE(audio.isPlaying());
}
