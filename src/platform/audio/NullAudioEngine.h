#pragma once

#include "audio/AudioEngine.h"

namespace zaruvi {

// The engine of a window that runs without sound: it starts, opens no stream, plays and records nothing
// and keeps nothing, however long the program runs.
class NullAudioEngine final : public AudioEngine {
public:
    Version builtVersion() const override { return {}; }
    Version runningVersion() const override { return {}; }
    // There is nothing to start, so nothing fails.
    bool initOutput() override { return true; }
    void initCapture() override {}
    Handle streamFromFile(const QString&, bool) override { return 0; }
    Handle streamFromMemory(const QByteArray&, bool) override { return 0; }
    bool play(Handle, bool) override { return false; }
    void stop(Handle) override {}
    void free(Handle) override {}
    int isActive(Handle) const override { return 0; }
    qint64 positionBytes(Handle) const override { return 0; }
    double lengthSeconds(Handle) const override { return -1.0; }
    std::optional<quint32> level(Handle) override { return std::nullopt; }
    QVector<quint32> envelope(Handle) override { return {}; }
    std::optional<Pcm> decoded(Handle) const override { return std::nullopt; }
    QStringList captureInputs() override { return {}; }
    void selectCaptureInput(int) override {}
    Handle startCapture(CaptureCallback) override { return 0; }
    void freeCapture() override {}
    void freeOutput() override {}
    void shutdown() override {}
};

} // namespace zaruvi
