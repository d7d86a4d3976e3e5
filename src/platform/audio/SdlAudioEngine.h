#pragma once

#include "audio/AudioEngine.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace zaruvi {

// The real engine: SDL2 for the devices, libsndfile for decoding, libsamplerate for rate conversion.
class SdlAudioEngine final : public AudioEngine {
public:
    SdlAudioEngine();
    ~SdlAudioEngine() override;

    Version builtVersion() const override;
    Version runningVersion() const override;
    bool initOutput() override;
    void initCapture() override;
    Handle streamFromFile(const QString& path, bool decodeOnly) override;
    Handle streamFromMemory(const QByteArray& data, bool decodeOnly) override;
    bool play(Handle h, bool restart) override;
    void stop(Handle h) override;
    void free(Handle h) override;
    int isActive(Handle h) const override;
    qint64 positionBytes(Handle h) const override;
    double lengthSeconds(Handle h) const override;
    std::optional<quint32> level(Handle h) override;
    QVector<quint32> envelope(Handle h) override;
    std::optional<Pcm> decoded(Handle h) const override;
    QStringList captureInputs() override;
    void selectCaptureInput(int index) override;
    Handle startCapture(CaptureCallback callback) override;
    void freeCapture() override;
    void freeOutput() override;
    void shutdown() override;

    static std::optional<Pcm> decodeFile(const QString& path);
    static std::optional<Pcm> decodeMemory(const QByteArray& data);
    // Stereo at 44.1 kHz, with exactly round(frames × 44100 / rate) frames.
    static Pcm toDeviceFormat(Pcm pcm);

private:
    struct Stream;
    Handle add(std::optional<Pcm> pcm, bool decodeOnly);
    std::shared_ptr<Stream> find(Handle h) const;
    static void mixCallback(void* self, unsigned char* out, int len);
    static void captureCallback(void* self, unsigned char* in, int len);
    void closeCapture();

    mutable std::mutex m_lock; // the streams and their play state, shared with the mixing thread
    std::map<Handle, std::shared_ptr<Stream>> m_streams;
    std::vector<std::int32_t> m_mix;
    Handle m_next = kFirstHandle;
    bool m_sdlAudio = false;
    quint32 m_output = 0;
    quint32 m_capture = 0;
    Handle m_captureHandle = 0;
    int m_captureInput = -1;
    CaptureCallback m_captureSink;
};

} // namespace zaruvi
