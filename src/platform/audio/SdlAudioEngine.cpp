#include "audio/SdlAudioEngine.h"

#include "audio/LevelEnvelope.h"

#include <QFile>

#include <SDL.h>
#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zaruvi {

namespace {
constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kDeviceSamples = 1024;

// Output and capture both run at 44.1 kHz, stereo, 16-bit little endian (the byte order of WAV data).
SDL_AudioSpec deviceSpec(SDL_AudioCallback callback, void* userdata) {
    SDL_AudioSpec spec{};
    spec.freq = kDeviceRate;
    spec.format = AUDIO_S16LSB;
    spec.channels = kDeviceChannels;
    spec.samples = kDeviceSamples;
    spec.callback = callback;
    spec.userdata = userdata;
    return spec;
}

// libsndfile reading from a byte array.
struct MemoryFile {
    const QByteArray* data;
    sf_count_t pos = 0;
};
sf_count_t vioLength(void* user) {
    return static_cast<MemoryFile*>(user)->data->size();
}
sf_count_t vioSeek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? f->data->size() : 0;
    f->pos = std::clamp<sf_count_t>(base + offset, 0, f->data->size());
    return f->pos;
}
sf_count_t vioRead(void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t n = std::clamp<sf_count_t>(f->data->size() - f->pos, 0, count);
    std::memcpy(ptr, f->data->constData() + f->pos, size_t(n));
    f->pos += n;
    return n;
}
sf_count_t vioWrite(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t vioTell(void* user) {
    return static_cast<MemoryFile*>(user)->pos;
}

std::optional<SdlAudioEngine::Pcm> readAll(SNDFILE* file, const SF_INFO& info) {
    if (!file)
        return std::nullopt;
    SdlAudioEngine::Pcm pcm;
    pcm.channels = info.channels;
    pcm.rate = info.samplerate;
    if (pcm.channels < 1 || pcm.rate < 1) {
        sf_close(file);
        return std::nullopt;
    }
    // The frame count of compressed formats is an estimate: read until the decoder stops.
    std::vector<std::int16_t> chunk(size_t(4096) * pcm.channels);
    if (info.frames > 0 && info.frames < (sf_count_t(1) << 31))
        pcm.samples.reserve(size_t(info.frames) * pcm.channels);
    for (;;) {
        const sf_count_t got = sf_readf_short(file, chunk.data(), 4096);
        if (got <= 0)
            break;
        pcm.samples.insert(pcm.samples.end(), chunk.begin(), chunk.begin() + got * pcm.channels);
    }
    sf_close(file);
    return pcm;
}

SdlAudioEngine::Version fromSdl(const SDL_version& v) {
    return {v.major, v.minor, v.patch};
}
} // namespace

struct SdlAudioEngine::Stream {
    std::vector<std::int16_t> samples; // device format for playing streams, decoded format otherwise
    int channels = 2;
    int rate = kDeviceRate;
    bool decodeOnly = false;
    qint64 position = 0; // frames
    qint64 block = 0;    // next level block of a decode-only stream
    bool playing = false;
    qint64 frames() const { return qint64(samples.size()) / channels; }
};

SdlAudioEngine::SdlAudioEngine() {
    // SDL would turn SIGINT and SIGTERM into events of its own that nothing reads, so the program could
    // no longer be stopped; the program's entry handles those signals itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

SdlAudioEngine::~SdlAudioEngine() {
    shutdown();
}

AudioEngine::Version SdlAudioEngine::builtVersion() const {
    SDL_version v;
    SDL_VERSION(&v);
    return fromSdl(v);
}

AudioEngine::Version SdlAudioEngine::runningVersion() const {
    SDL_version v;
    SDL_GetVersion(&v);
    return fromSdl(v);
}

bool SdlAudioEngine::initOutput() {
    if (m_output)
        return true;
    if (!m_sdlAudio) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        m_sdlAudio = true;
    }
    SDL_AudioSpec want = deviceSpec(&SdlAudioEngine::mixCallback, this);
    SDL_AudioSpec have{};
    m_output = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!m_output)
        return false;
    SDL_PauseAudioDevice(m_output, 0);
    return true;
}

void SdlAudioEngine::initCapture() {
    if (!m_sdlAudio && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
        m_sdlAudio = true;
}

std::optional<SdlAudioEngine::Pcm> SdlAudioEngine::decodeFile(const QString& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    return readAll(file, info);
}

std::optional<SdlAudioEngine::Pcm> SdlAudioEngine::decodeMemory(const QByteArray& data) {
    SF_VIRTUAL_IO io{vioLength, vioSeek, vioRead, vioWrite, vioTell};
    MemoryFile mem{&data};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &mem);
    return readAll(file, info); // reads everything before `mem` goes out of scope
}

SdlAudioEngine::Pcm SdlAudioEngine::toDeviceFormat(Pcm pcm) {
    const qint64 frames = pcm.frames();
    if (pcm.channels != kDeviceChannels) {
        std::vector<std::int16_t> stereo(size_t(frames) * 2);
        for (qint64 f = 0; f < frames; ++f) {
            const std::int16_t* in = pcm.samples.data() + f * pcm.channels;
            stereo[size_t(f) * 2] = in[0];
            stereo[size_t(f) * 2 + 1] = pcm.channels > 1 ? in[1] : in[0];
        }
        pcm.samples = std::move(stereo);
        pcm.channels = kDeviceChannels;
    }
    if (pcm.rate == kDeviceRate || frames == 0) {
        pcm.rate = kDeviceRate;
        return pcm;
    }
    const double ratio = double(kDeviceRate) / pcm.rate;
    const qint64 wanted = std::llround(double(frames) * ratio);
    std::vector<float> in(pcm.samples.size());
    src_short_to_float_array(pcm.samples.data(), in.data(), int(in.size()));
    std::vector<float> out(size_t(wanted + 64) * 2);
    SRC_DATA job{};
    job.data_in = in.data();
    job.input_frames = long(frames);
    job.data_out = out.data();
    job.output_frames = long(wanted + 64);
    job.end_of_input = 1;
    job.src_ratio = ratio;
    Pcm result;
    result.channels = kDeviceChannels;
    result.rate = kDeviceRate;
    if (src_simple(&job, SRC_SINC_MEDIUM_QUALITY, kDeviceChannels) != 0)
        return result;
    // The converter may give a frame or so less or more than the exact length: pad with silence or trim.
    out.resize(size_t(wanted) * 2, 0.0f);
    if (job.output_frames_gen < wanted)
        std::fill(out.begin() + job.output_frames_gen * 2, out.end(), 0.0f);
    result.samples.resize(out.size());
    src_float_to_short_array(out.data(), result.samples.data(), int(out.size()));
    return result;
}

AudioEngine::Handle SdlAudioEngine::add(std::optional<Pcm> pcm, bool decodeOnly) {
    if (!m_output || !pcm)
        return 0;
    auto stream = std::make_shared<Stream>();
    stream->decodeOnly = decodeOnly;
    Pcm ready = decodeOnly ? std::move(*pcm) : toDeviceFormat(std::move(*pcm));
    stream->samples = std::move(ready.samples);
    stream->channels = ready.channels;
    stream->rate = ready.rate;
    std::lock_guard guard(m_lock);
    const Handle h = m_next++;
    if (m_next < kFirstHandle)
        m_next = kFirstHandle;
    m_streams.emplace(h, std::move(stream));
    return h;
}

AudioEngine::Handle SdlAudioEngine::streamFromFile(const QString& path, bool decodeOnly) {
    if (!m_output)
        return 0;
    return add(decodeFile(path), decodeOnly);
}

AudioEngine::Handle SdlAudioEngine::streamFromMemory(const QByteArray& data, bool decodeOnly) {
    if (!m_output)
        return 0;
    return add(decodeMemory(data), decodeOnly);
}

std::shared_ptr<SdlAudioEngine::Stream> SdlAudioEngine::find(Handle h) const {
    std::lock_guard guard(m_lock);
    auto it = m_streams.find(h);
    return it == m_streams.end() ? nullptr : it->second;
}

bool SdlAudioEngine::play(Handle h, bool restart) {
    std::lock_guard guard(m_lock);
    auto it = m_streams.find(h);
    if (it == m_streams.end() || it->second->decodeOnly)
        return false;
    Stream& s = *it->second;
    if (restart || s.position >= s.frames())
        s.position = 0;
    s.playing = true;
    return true;
}

void SdlAudioEngine::stop(Handle h) {
    if (h != 0 && h == m_captureHandle) {
        closeCapture();
        return;
    }
    std::lock_guard guard(m_lock);
    if (auto it = m_streams.find(h); it != m_streams.end())
        it->second->playing = false;
}

void SdlAudioEngine::free(Handle h) {
    std::shared_ptr<Stream> gone;
    std::lock_guard guard(m_lock);
    if (auto it = m_streams.find(h); it != m_streams.end()) {
        gone = std::move(it->second); // released after the lock, outside the mixing path
        m_streams.erase(it);
    }
}

int SdlAudioEngine::isActive(Handle h) const {
    if (h != 0 && h == m_captureHandle)
        return m_capture ? 1 : 0;
    std::lock_guard guard(m_lock);
    auto it = m_streams.find(h);
    return it != m_streams.end() && it->second->playing ? 1 : 0;
}

qint64 SdlAudioEngine::positionBytes(Handle h) const {
    std::lock_guard guard(m_lock);
    auto it = m_streams.find(h);
    if (it == m_streams.end())
        return 0;
    return it->second->position * it->second->channels * qint64(sizeof(std::int16_t));
}

double SdlAudioEngine::lengthSeconds(Handle h) const {
    auto s = find(h);
    return s ? double(s->frames()) / s->rate : -1.0;
}

std::optional<quint32> SdlAudioEngine::level(Handle h) {
    auto s = find(h);
    if (!s || !s->decodeOnly)
        return std::nullopt;
    // Only the window thread touches a decode-only stream.
    const qint64 begin = s->block * s->rate / LevelEnvelope::kBlocksPerSecond;
    const qint64 end = std::min((s->block + 1) * s->rate / LevelEnvelope::kBlocksPerSecond, s->frames());
    ++s->block;
    if (begin >= end)
        return 0u;
    return LevelEnvelope::peak(s->samples.data() + begin * s->channels, end - begin, s->channels);
}

QVector<quint32> SdlAudioEngine::envelope(Handle h) {
    auto s = find(h);
    if (!s || !s->decodeOnly)
        return {};
    QVector<quint32> all = LevelEnvelope::fromPcm(s->samples.data(), s->frames(), s->channels, s->rate);
    const qsizetype from = std::min<qsizetype>(s->block, all.size());
    s->block += all.size() - from;
    return all.mid(from);
}

std::optional<AudioEngine::Pcm> SdlAudioEngine::decoded(Handle h) const {
    auto s = find(h);
    if (!s || !s->decodeOnly)
        return std::nullopt;
    // Only the window thread touches a decode-only stream.
    Pcm pcm;
    pcm.samples = s->samples;
    pcm.channels = s->channels;
    pcm.rate = s->rate;
    return pcm;
}

void SdlAudioEngine::mixCallback(void* self, unsigned char* out, int len) {
    auto* e = static_cast<SdlAudioEngine*>(self);
    const int samples = len / int(sizeof(std::int16_t));
    e->m_mix.assign(size_t(samples), 0);
    bool any = false;
    {
        std::lock_guard guard(e->m_lock);
        for (auto& [h, s] : e->m_streams) {
            if (!s->playing || s->decodeOnly)
                continue;
            const qint64 left = s->frames() - s->position;
            const qint64 n = std::min<qint64>(left, samples / kDeviceChannels);
            const std::int16_t* src = s->samples.data() + s->position * kDeviceChannels;
            for (qint64 i = 0; i < n * kDeviceChannels; ++i)
                e->m_mix[size_t(i)] += src[i];
            s->position += n;
            any = any || n > 0;
            if (s->position >= s->frames())
                s->playing = false;
        }
    }
    auto* dst = reinterpret_cast<std::int16_t*>(out);
    if (!any) {
        std::memset(out, 0, size_t(len));
        return;
    }
    for (int i = 0; i < samples; ++i)
        dst[i] = std::int16_t(std::clamp<std::int32_t>(e->m_mix[size_t(i)], -32768, 32767));
}

QStringList SdlAudioEngine::captureInputs() {
    initCapture();
    QStringList names;
    const int n = SDL_GetNumAudioDevices(1);
    for (int i = 0; i < n; ++i)
        if (const char* name = SDL_GetAudioDeviceName(i, 1))
            names.append(QString::fromUtf8(name));
    return names;
}

void SdlAudioEngine::selectCaptureInput(int index) {
    m_captureInput = index;
}

void SdlAudioEngine::captureCallback(void* self, unsigned char* in, int len) {
    auto* e = static_cast<SdlAudioEngine*>(self);
    if (e->m_captureSink)
        e->m_captureSink(reinterpret_cast<const char*>(in), len);
}

AudioEngine::Handle SdlAudioEngine::startCapture(CaptureCallback callback) {
    closeCapture();
    if (!m_sdlAudio)
        return 0;
    QByteArray name;
    if (m_captureInput >= 0 && m_captureInput < SDL_GetNumAudioDevices(1))
        name = SDL_GetAudioDeviceName(m_captureInput, 1);
    m_captureSink = std::move(callback);
    SDL_AudioSpec want = deviceSpec(&SdlAudioEngine::captureCallback, this);
    SDL_AudioSpec have{};
    m_capture = SDL_OpenAudioDevice(name.isEmpty() ? nullptr : name.constData(), 1, &want, &have, 0);
    if (!m_capture) {
        m_captureSink = nullptr;
        return 0;
    }
    m_captureHandle = m_next++;
    SDL_PauseAudioDevice(m_capture, 0);
    return m_captureHandle;
}

void SdlAudioEngine::closeCapture() {
    if (m_capture) {
        // Closing waits for the capture thread: no callback follows.
        SDL_CloseAudioDevice(m_capture);
        m_capture = 0;
    }
    m_captureSink = nullptr;
}

void SdlAudioEngine::freeCapture() {
    closeCapture();
    m_captureHandle = 0;
}

void SdlAudioEngine::freeOutput() {
    if (m_output) {
        SDL_CloseAudioDevice(m_output);
        m_output = 0;
    }
    std::lock_guard guard(m_lock);
    m_streams.clear();
}

void SdlAudioEngine::shutdown() {
    freeCapture();
    freeOutput();
    if (m_sdlAudio) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_sdlAudio = false;
    }
}

} // namespace zaruvi
