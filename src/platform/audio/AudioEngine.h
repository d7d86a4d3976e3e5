#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zaruvi {

// The sound library of the program: one output device mixing any number of playing streams (the course
// recording, the learner's recording, the click sound), decode-only streams for measuring, and capture.
// Stream handles are 45 or more; 0 means the stream could not be opened. Every call comes from the
// window thread except the capture callback, which runs on the capture thread.
class AudioEngine {
public:
    using Handle = quint32;
    static constexpr Handle kFirstHandle = 45;
    static bool isValid(Handle h) { return h >= kFirstHandle; }

    struct Version {
        int major = 0;
        int minor = 0;
        int patch = 0;
    };
    // Decoded audio: interleaved 16-bit samples.
    struct Pcm {
        std::vector<std::int16_t> samples;
        int channels = 0;
        int rate = 0;
        qint64 frames() const { return channels ? qint64(samples.size()) / channels : 0; }
    };
    // Receives every captured block of 44.1 kHz stereo 16-bit PCM.
    using CaptureCallback = std::function<void(const char* bytes, qsizetype size)>;

    virtual ~AudioEngine() = default;

    // The library the program was built against and the one actually running.
    virtual Version builtVersion() const = 0;
    virtual Version runningVersion() const = 0;

    // Opens the default output device at 44.1 kHz stereo 16-bit; false when there is none. Without it no
    // stream can be opened.
    virtual bool initOutput() = 0;
    virtual void initCapture() = 0;

    // Whole file or memory buffer (MP3 or WAV at any rate). A decode-only stream makes no sound and is
    // read with level(); a playing stream is resampled to the device rate.
    virtual Handle streamFromFile(const QString& path, bool decodeOnly) = 0;
    virtual Handle streamFromMemory(const QByteArray& data, bool decodeOnly) = 0;

    virtual bool play(Handle h, bool restart) = 0;
    virtual void stop(Handle h) = 0;
    // Frees the stream and silences it; does nothing for a freed or unknown handle.
    virtual void free(Handle h) = 0;
    // 1 while playing (or capturing), 0 otherwise.
    virtual int isActive(Handle h) const = 0;
    // Bytes played so far (44.1 kHz stereo 16-bit).
    virtual qint64 positionBytes(Handle h) const = 0;
    // Duration in seconds; negative for an unknown handle.
    virtual double lengthSeconds(Handle h) const = 0;
    // The level word of the next 20 ms of a decode-only stream; advances it by 20 ms. None when the
    // handle is not a decode-only stream.
    virtual std::optional<quint32> level(Handle h) = 0;
    // The whole envelope of a decode-only stream from its current position: ⌊d × 50 + 1⌋ words.
    virtual QVector<quint32> envelope(Handle h) = 0;
    // The whole audio of a decode-only stream as decoded (the file's own rate and channels), for
    // measuring more than its level. None for any other handle.
    virtual std::optional<Pcm> decoded(Handle h) const = 0;

    // Capture inputs by name, in device order.
    virtual QStringList captureInputs() = 0;
    // Which input the next capture uses; −1 is the system default.
    virtual void selectCaptureInput(int index) = 0;
    // Starts capturing into `callback`; 0 on failure.
    virtual Handle startCapture(CaptureCallback callback) = 0;

    virtual void freeCapture() = 0;
    virtual void freeOutput() = 0;
    virtual void shutdown() = 0;
};

} // namespace zaruvi
