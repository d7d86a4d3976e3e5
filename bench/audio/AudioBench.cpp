// Envelope of a course recording against plain decoding, and one live-envelope tick of a long recording.
// The test audio is made here: a 60-second MP3 encoded with libsndfile, PCM generated in memory.
#include "audio/CourseAudio.h"
#include "audio/EnvelopePicture.h"
#include "audio/LevelEnvelope.h"
#include "audio/RecordingBuffer.h"
#include "audio/SdlAudioEngine.h"
#include "audio/WavHeader.h"

#include <QDir>
#include <QTemporaryDir>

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

} // namespace

int main(int argc, char** argv) {
    qputenv("SDL_AUDIODRIVER", qgetenv("SDL_AUDIODRIVER").isEmpty() ? "dummy" : qgetenv("SDL_AUDIODRIVER"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
