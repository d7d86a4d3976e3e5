// Envelope of a course recording against plain decoding, and one live-envelope tick of a long recording.
// The test audio is made here: a 60-second MP3 encoded with libsndfile, PCM generated in memory.
#include "audio/ContourPainter.h"
#include "audio/CourseAudio.h"
#include "audio/EnvelopePicture.h"
#include "audio/LevelEnvelope.h"
#include "audio/RecordingBuffer.h"
#include "audio/SdlAudioEngine.h"
#include "audio/ToneFeedback.h"
#include "audio/ToneVerdict.h"
#include "audio/WavHeader.h"

#include <QDir>
#include <QTemporaryDir>

#include <QPainter>

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>

using namespace zaruvi;

namespace {

std::vector<std::int16_t> speechLike(qint64 frames, int channels, int rate) {
    // A tone whose loudness swells and falls like syllables.
    std::vector<std::int16_t> out(size_t(frames) * channels);
    for (qint64 f = 0; f < frames; ++f) {
        const double t = double(f) / rate;
        const double env = 0.5 + 0.5 * std::sin(2 * M_PI * 2.5 * t);
        const auto v = std::int16_t(20000 * env * std::sin(2 * M_PI * 220 * t));
        for (int c = 0; c < channels; ++c)
            out[size_t(f * channels + c)] = v;
    }
    return out;
}

// A voice: 250 ms syllables cycling through the four tones around 150 Hz, six harmonics, with a short
// pause between syllables.
std::vector<std::int16_t> voiceLike(qint64 frames, int channels, int rate) {
    std::vector<std::int16_t> out(size_t(frames) * channels);
    double phase = 0;
    for (qint64 f = 0; f < frames; ++f) {
        const double t = double(f) / rate;
        const int syllable = int(t / 0.3);
        const double x = std::fmod(t, 0.3) / 0.25; // 0..1 inside the syllable, past 1 in the pause
        double hz = 150;
        switch (syllable % 4) {
        case 0:
            hz = 180;
            break;
        case 1:
            hz = 130 + 60 * x;
            break;
        case 2:
            hz = 130 - 30 * std::sin(M_PI * x) + 20 * x;
            break;
        case 3:
            hz = 190 - 80 * x;
            break;
        }
        phase += 2 * M_PI * hz / rate;
        double v = 0;
        for (int k = 1; k <= 6; ++k)
            v += std::sin(k * phase) / k;
        const double env = x < 1 ? std::sin(M_PI * x) : 0.0;
        const auto s = std::int16_t(9000 * env * v);
        for (int c = 0; c < channels; ++c)
            out[size_t(f * channels + c)] = s;
    }
    return out;
}

const QString& sixtySecondMp3() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.path() + QStringLiteral("/sixty.mp3");
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 2;
        info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
        SNDFILE* f = sf_open(QFile::encodeName(p).constData(), SFM_WRITE, &info);
        if (!f) {
            std::fprintf(stderr, "cannot encode MP3: %s\n", sf_strerror(nullptr));
            std::exit(1);
        }
        const auto pcm = speechLike(60 * 44100, 2, 44100);
        sf_writef_short(f, pcm.data(), 60 * 44100);
        sf_close(f);
        return p;
    }();
    return path;
}

void DecodeMp3_60s(benchmark::State& state) {
    const QString& path = sixtySecondMp3();
    for (auto _ : state) {
        auto pcm = SdlAudioEngine::decodeFile(path);
        benchmark::DoNotOptimize(pcm->samples.data());
    }
}
BENCHMARK(DecodeMp3_60s)->Unit(benchmark::kMillisecond);

// What the model display costs: open as a decoding stream, measure, free, draw.
void EnvelopeMp3_60s(benchmark::State& state) {
    const QString& path = sixtySecondMp3();
    SdlAudioEngine engine;
    if (!engine.initOutput()) {
        state.SkipWithError("no output device (set SDL_AUDIODRIVER=dummy)");
        return;
    }
    CourseAudio audio(&engine);
    qsizetype words = 0;
    for (auto _ : state) {
        const auto envelope = audio.envelopeOfFile(path);
        audio.drawModel(*envelope);
        words = envelope->size();
    }
    state.counters["words"] = double(words);
}
BENCHMARK(EnvelopeMp3_60s)->Unit(benchmark::kMillisecond);

// One PosTimer tick 5 minutes into a recording: 800 ms of new PCM arrived since the last tick.
void LiveTick_5min(benchmark::State& state) {
    const qint64 tickFrames = 44100 * 8 / 10;
    const QByteArray fiveMinutes(qsizetype(300) * WavHeader::kBytesPerSecond, '\0');
    const auto block = speechLike(tickFrames, 2, 44100);
    const QByteArray tickBytes(reinterpret_cast<const char*>(block.data()), qsizetype(block.size() * 2));
    SdlAudioEngine engine; // not opened: the tick does not touch the device
    CourseAudio audio(&engine);
    audio.setPictureHeights(55, 55);
    RecordingBuffer buffer;
    buffer.reset(WavHeader::recordingStart());
    buffer.append(fiveMinutes.constData(), fiveMinutes.size());
    IncrementalEnvelope live;
    qsizetype read = WavHeader::kSize;
    auto tick = [&] {
        const QByteArray fresh = buffer.copyFrom(read);
        read += fresh.size();
        live.append(fresh.constData(), fresh.size());
        audio.drawRecordingGrowth(live.words());
    };
    tick();
    for (auto _ : state) {
        state.PauseTiming();
        buffer.append(tickBytes.constData(), tickBytes.size()); // the capture thread's share
        state.ResumeTiming();
        tick();
    }
    state.counters["columns"] = double(audio.recordingPicture().width());
}
BENCHMARK(LiveTick_5min)->Unit(benchmark::kMillisecond)->Iterations(50);

// The same tick done the plain way: the whole recording measured and drawn again.
void FullTick_5min(benchmark::State& state) {
    const auto pcm = speechLike(300 * 44100, 2, 44100);
    for (auto _ : state) {
        const QVector<quint32> words = LevelEnvelope::fromPcm(pcm.data(), 300 * 44100, 2, 44100);
        const QImage picture = EnvelopePicture::draw(words, 55);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(FullTick_5min)->Unit(benchmark::kMillisecond)->Iterations(10);

// The tone feedback's share of a model recording: track, clean, split and classify 5 s of voice.
void PitchAnalysis_5s(benchmark::State& state) {
    const auto pcm = voiceLike(5 * 44100, 2, 44100);
    const auto text = PinyinTones::parse(
        QStringLiteral("ma1 ma2 ma3 ma4 ma1 ma2 ma3 ma4 ma1 ma2 ma3 ma4 ma1 ma2 ma3 ma4 ma1"));
    size_t syllables = 0;
    for (auto _ : state) {
        const ToneAnalysis a = ToneAnalysis::of(pcm.data(), 5 * 44100, 2, 44100);
        const ToneVerdict v = ToneVerdict::judge(text, a);
        syllables = a.syllables.size();
        benchmark::DoNotOptimize(v.outcome);
    }
    state.counters["syllables"] = double(syllables);
}
BENCHMARK(PitchAnalysis_5s)->Unit(benchmark::kMillisecond);

// The same on a 22.05 kHz mono recording, as the course's are.
void PitchAnalysis_5s_22k(benchmark::State& state) {
    const auto pcm = voiceLike(5 * 22050, 1, 22050);
    for (auto _ : state) {
        const ToneAnalysis a = ToneAnalysis::of(pcm.data(), 5 * 22050, 1, 22050);
        benchmark::DoNotOptimize(a.syllables.data());
    }
}
BENCHMARK(PitchAnalysis_5s_22k)->Unit(benchmark::kMillisecond);

// One PosTimer tick of the learner's contour 5 minutes into a recording: 800 ms of new PCM tracked and
// cleaned, then the display's contour drawn.
void LivePitchTick_5min(benchmark::State& state) {
    const qint64 tickFrames = 44100 * 8 / 10;
    const auto fiveMinutes = voiceLike(300 * 44100, 2, 44100);
    const auto block = voiceLike(tickFrames, 2, 44100);
    const QByteArray tickBytes(reinterpret_cast<const char*>(block.data()), qsizetype(block.size() * 2));
    ToneFeedback tones;
    tones.startLearner();
    tones.appendLearner(reinterpret_cast<const char*>(fiveMinutes.data()), qsizetype(fiveMinutes.size() * 2));
    QImage display(354, 60, QImage::Format_RGB32);
    for (auto _ : state) {
        tones.appendLearner(tickBytes.constData(), tickBytes.size());
        QPainter painter(&display);
        const double seconds = double(tones.learnerContour().size()) / PitchTracker::kFramesPerSecond;
        ContourPainter::paint(painter, display.rect(), tones.learnerContour(), seconds, tones.learnerRange());
    }
    state.counters["frames"] = double(tones.learnerContour().size());
}
BENCHMARK(LivePitchTick_5min)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv) {
    qputenv("SDL_AUDIODRIVER", qgetenv("SDL_AUDIODRIVER").isEmpty() ? "dummy" : qgetenv("SDL_AUDIODRIVER"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
