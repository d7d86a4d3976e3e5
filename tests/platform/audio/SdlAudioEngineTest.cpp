#include "audio/SdlAudioEngine.h"
#include "audio/LevelEnvelope.h"
#include "support/AudioTestEnv.h"
#include "support/TempFolder.h"
#include "support/TestAudio.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QThread>

#include <cmath>
#include <mutex>

using namespace zaruvi;
using zaruvi::test::AudioDriver;
using zaruvi::test::TempFolder;

namespace {

std::vector<std::int16_t> samplesOf(const QByteArray& raw) {
    std::vector<std::int16_t> out;
    out.reserve(size_t(raw.size() / 2));
    for (qsizetype i = 0; i + 1 < raw.size(); i += 2)
        out.push_back(qFromLittleEndian<std::int16_t>(raw.constData() + i));
    return out;
}

// The played samples between the leading and trailing silence of the disk driver's output.
std::vector<std::int16_t> sounding(const QByteArray& raw) {
    std::vector<std::int16_t> s = samplesOf(raw);
    size_t begin = 0, end = s.size();
    while (begin < end && s[begin] == 0)
        ++begin;
    while (end > begin && s[end - 1] == 0)
        --end;
    begin -= begin % 2;
    end += end % 2;
    return {s.begin() + qsizetype(begin), s.begin() + qsizetype(end)};
}

} // namespace

TEST(SdlAudioEngine, DecodesAndConvertsToDeviceRateAtTheRightPitchAndLength) {
    TempFolder dir;
    struct Case {
        int rate;
        int channels;
        double seconds;
        double hz;
    } cases[] = {{48000, 2, 0.5, 1000},
                 {8000, 1, 0.5, 300},
                 {22050, 1, 1.0, 440},
                 {44100, 2, 0.25, 2000},
                 {11025, 2, 0.3, 500}};
    for (const Case& c : cases) {
        const QString path =
            dir.write(QStringLiteral("t%1.wav").arg(c.rate),
                      test::wav(test::sine(c.rate, c.channels, c.seconds, c.hz), c.rate, c.channels));
        const auto pcm = SdlAudioEngine::decodeFile(path);
        ASSERT_TRUE(pcm) << c.rate;
        EXPECT_EQ(pcm->rate, c.rate);
        EXPECT_EQ(pcm->frames(), std::llround(c.seconds * c.rate));
        const SdlAudioEngine::Pcm out = SdlAudioEngine::toDeviceFormat(*pcm);
        EXPECT_EQ(out.rate, 44100);
        EXPECT_EQ(out.channels, 2);
        EXPECT_EQ(out.frames(), std::llround(double(pcm->frames()) * 44100 / c.rate)) << c.rate;
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_NEAR(test::crossings(out.samples.data() + ch, out.frames(), 2), c.hz * c.seconds, 2)
                << c.rate;
    }
}

TEST(SdlAudioEngine, DecodesMp3FromFileAndMemory) {
    const QString path = test::fixturesFolder() + QStringLiteral("audio/tone2s_22050.mp3");
    const auto fromFile = SdlAudioEngine::decodeFile(path);
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->rate, 22050);
    EXPECT_NEAR(double(fromFile->frames()) / 22050, 2.0, 0.1);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto fromMemory = SdlAudioEngine::decodeMemory(f.readAll());
    ASSERT_TRUE(fromMemory);
    EXPECT_EQ(fromMemory->samples, fromFile->samples);
    const SdlAudioEngine::Pcm out = SdlAudioEngine::toDeviceFormat(*fromFile);
    // The encoder adds a little silence at both ends: the tone itself lasts two seconds.
    EXPECT_NEAR(test::crossings(out.samples.data(), out.frames(), 2), 880, 3);

    EXPECT_FALSE(SdlAudioEngine::decodeFile(test::fixturesFolder() + QStringLiteral("audio/none.mp3")));
    EXPECT_FALSE(SdlAudioEngine::decodeMemory(QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16)));
    EXPECT_FALSE(SdlAudioEngine::decodeMemory(QByteArray()));
}

TEST(SdlAudioEngine, TwoSecondFileGivesOneHundredAndOneLevelWords) {
    TempFolder dir;
    AudioDriver::dummy();
    SdlAudioEngine engine;
    ASSERT_TRUE(engine.initOutput());
    const QString path =
        dir.write(QStringLiteral("two.wav"), test::wav(test::sine(22050, 2, 2.0, 100, 1.0), 22050, 2));
    const AudioEngine::Handle whole = engine.streamFromFile(path, true);
    const AudioEngine::Handle stepped = engine.streamFromFile(path, true);
    ASSERT_TRUE(AudioEngine::isValid(whole));
    EXPECT_DOUBLE_EQ(engine.lengthSeconds(whole), 2.0);
    const QVector<quint32> words = engine.envelope(whole);
    ASSERT_EQ(words.size(), 101);
    for (int i = 0; i < 101; ++i)
        EXPECT_EQ(engine.level(stepped), words[i]) << i;
    EXPECT_EQ(LevelEnvelope::left(words[10]), 32767u);
    EXPECT_EQ(words[100], 0u);
    EXPECT_EQ(engine.isActive(whole), 0);
    EXPECT_FALSE(engine.play(whole, true)); // decode-only streams make no sound

    const AudioEngine::Handle mp3 =
        engine.streamFromFile(test::fixturesFolder() + QStringLiteral("audio/tone2s_22050.mp3"), true);
    ASSERT_TRUE(AudioEngine::isValid(mp3));
    EXPECT_EQ(engine.envelope(mp3).size(), qsizetype(std::floor(engine.lengthSeconds(mp3) * 50 + 1)));

    engine.free(whole);
    engine.free(whole); // stale: harmless
    EXPECT_LT(engine.lengthSeconds(whole), 0);
    EXPECT_FALSE(engine.level(whole).has_value());
    EXPECT_EQ(engine.streamFromFile(dir.path() + QStringLiteral("missing.mp3"), false), 0u);
}

TEST(SdlAudioEngine, PlaysByteExactAndReportsBusyAndPosition) {
    TempFolder dir;
    const QByteArray out = (dir.path() + QStringLiteral("out.raw")).toLocal8Bit();
    AudioDriver::disk(out);
    const std::vector<std::int16_t> clip = test::pattern(22050); // half a second
    {
        SdlAudioEngine engine;
        ASSERT_TRUE(engine.initOutput());
        const AudioEngine::Handle h = engine.streamFromMemory(test::wav(clip, 44100, 2), false);
        ASSERT_TRUE(AudioEngine::isValid(h));
        EXPECT_DOUBLE_EQ(engine.lengthSeconds(h), 0.5);
        EXPECT_EQ(engine.isActive(h), 0);
        ASSERT_TRUE(engine.play(h, true));
        EXPECT_EQ(engine.isActive(h), 1);
        ASSERT_TRUE(test::waitFor([&] { return engine.isActive(h) == 0; }));
        EXPECT_EQ(engine.positionBytes(h), 22050 * 4);
        engine.shutdown();
    }
    QFile f(QString::fromLocal8Bit(out));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(sounding(f.readAll()), clip);
}

TEST(SdlAudioEngine, MixesStreamsAndStopsAndFrees) {
    TempFolder dir;
    const QByteArray out = (dir.path() + QStringLiteral("out.raw")).toLocal8Bit();
    AudioDriver::disk(out);
    std::vector<std::int16_t> a(size_t(4410) * 2, 1000), b(size_t(4410) * 2, 30000);
    {
        SdlAudioEngine engine;
        ASSERT_TRUE(engine.initOutput());
        const AudioEngine::Handle ha = engine.streamFromMemory(test::wav(a, 44100, 2), false);
        const AudioEngine::Handle hb = engine.streamFromMemory(test::wav(b, 44100, 2), false);
        const AudioEngine::Handle hc = engine.streamFromMemory(test::wav(b, 44100, 2), false);
        engine.play(hc, true);
        engine.stop(hc);
        EXPECT_EQ(engine.isActive(hc), 0);
        engine.free(hc);
        engine.play(ha, true);
        engine.play(hb, true);
        ASSERT_TRUE(test::waitFor([&] { return !engine.isActive(ha) && !engine.isActive(hb); }));
        engine.shutdown();
    }
    QFile f(QString::fromLocal8Bit(out));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::vector<std::int16_t> s = samplesOf(f.readAll());
    // Each sample is silence, one stream, or both mixed and clipped.
    int both = 0;
    for (std::int16_t v : s) {
        ASSERT_TRUE(v == 0 || v == 1000 || v == 30000 || v == 31000 || v == 32767) << v;
        both += v == 31000;
    }
    EXPECT_GT(both, 0);
}

TEST(SdlAudioEngine, CapturesTheInputBlocksInOrder) {
    TempFolder dir;
    const QByteArray input = test::pcmBytes(test::pattern(44100));
    const QString in = dir.write(QStringLiteral("in.raw"), input);
    AudioDriver::disk("/dev/null", in.toLocal8Bit(), "0");
    SdlAudioEngine engine;
    engine.initCapture();
    const QStringList inputs = engine.captureInputs();
    ASSERT_FALSE(inputs.isEmpty());
    engine.selectCaptureInput(int(inputs.size()) - 1);
    QByteArray got;
    std::mutex lock;
    const AudioEngine::Handle h = engine.startCapture([&](const char* bytes, qsizetype size) {
        std::lock_guard g(lock);
        got.append(bytes, size);
    });
    ASSERT_TRUE(AudioEngine::isValid(h));
    EXPECT_EQ(engine.isActive(h), 1);
    ASSERT_TRUE(test::waitFor([&] {
        std::lock_guard g(lock);
        return got.size() >= input.size();
    }));
    engine.stop(h);
    EXPECT_EQ(engine.isActive(h), 0);
    const QByteArray after = got; // no block arrives once stopped
    QThread::msleep(50);
    EXPECT_EQ(got, after);
    EXPECT_EQ(got.left(input.size()), input);
    EXPECT_EQ(got.size() % 4, 0);
}

TEST(SdlAudioEngine, FailuresWithoutDevices) {
    TempFolder dir;
    {
        AudioDriver::none();
        SdlAudioEngine engine;
        EXPECT_FALSE(engine.initOutput());
        EXPECT_EQ(
            engine.streamFromFile(test::fixturesFolder() + QStringLiteral("audio/tone2s_22050.mp3"), true),
            0u);
        EXPECT_EQ(engine.streamFromMemory(test::wav(test::pattern(10), 44100, 2), false), 0u);
        EXPECT_EQ(engine.startCapture([](const char*, qsizetype) {}), 0u);
    }
    {
        AudioDriver::disk("/dev/null", (dir.path() + QStringLiteral("no-input.raw")).toLocal8Bit(), "0");
        SdlAudioEngine engine;
        engine.initCapture();
        EXPECT_EQ(engine.startCapture([](const char*, qsizetype) {}), 0u);
    }
    SdlAudioEngine engine;
    const AudioEngine::Version built = engine.builtVersion();
    EXPECT_EQ(built.major, 2);
    EXPECT_EQ(engine.runningVersion().major, built.major);
}
