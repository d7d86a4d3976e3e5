#pragma once

#include "audio/AudioEngine.h"

#include <QFileInfo>
#include <QMap>

namespace zaruvi {

// An engine without sound for page tests: streams open when the file exists (or any memory buffer),
// play until stopped or finish(), and every call is logged ("play 45", "free 45", "file <path>", …).
class FakeAudioEngine final : public AudioEngine {
public:
    bool outputAvailable = true;
    bool captureAvailable = true;
    Version built{2, 26, 5};
    Version running{2, 26, 5};
    QStringList inputs;
    double streamSeconds = 1.0;      // the length every stream reports
    std::optional<Pcm> decodedAudio; // what every decode-only stream holds (none: not measurable)
    QStringList log;

    Version builtVersion() const override { return built; }
    Version runningVersion() const override { return running; }
    bool initOutput() override {
        log.append(QStringLiteral("init output"));
        m_output = outputAvailable;
        return m_output;
    }
    void initCapture() override { log.append(QStringLiteral("init capture")); }
    Handle streamFromFile(const QString& path, bool decodeOnly) override {
        log.append(QStringLiteral("file %1%2").arg(path, decodeOnly ? QStringLiteral(" decode") : QString()));
        return m_output && QFileInfo(path).isFile() ? add(decodeOnly) : 0;
    }
    Handle streamFromMemory(const QByteArray& data, bool decodeOnly) override {
        log.append(QStringLiteral("memory %1%2")
                       .arg(data.size())
                       .arg(decodeOnly ? QStringLiteral(" decode") : QString()));
        return m_output && !data.isEmpty() ? add(decodeOnly) : 0;
    }
    bool play(Handle h, bool restart) override {
        log.append(QStringLiteral("play %1%2").arg(h).arg(restart ? QStringLiteral(" restart") : QString()));
        if (!m_streams.contains(h))
            return false;
        m_streams[h].playing = true;
        return true;
    }
    void stop(Handle h) override {
        log.append(QStringLiteral("stop %1").arg(h));
        if (h == m_capture)
            closeCapture();
        else if (m_streams.contains(h))
            m_streams[h].playing = false;
    }
    void free(Handle h) override {
        if (m_streams.remove(h))
            log.append(QStringLiteral("free %1").arg(h));
    }
    int isActive(Handle h) const override {
        if (h != 0 && h == m_capture)
            return m_sink ? 1 : 0;
        return m_streams.value(h).playing ? 1 : 0;
    }
    qint64 positionBytes(Handle h) const override { return m_streams.value(h).position; }
    double lengthSeconds(Handle h) const override { return m_streams.contains(h) ? streamSeconds : -1.0; }
    std::optional<quint32> level(Handle h) override {
        if (!m_streams.value(h).decodeOnly)
            return std::nullopt;
        return 0u;
    }
    QVector<quint32> envelope(Handle h) override {
        if (!m_streams.value(h).decodeOnly)
            return {};
        return QVector<quint32>(qsizetype(streamSeconds * 50 + 1), 0u);
    }
    std::optional<Pcm> decoded(Handle h) const override {
        if (!m_streams.value(h).decodeOnly)
            return std::nullopt;
        return decodedAudio;
    }
    QStringList captureInputs() override { return inputs; }
    void selectCaptureInput(int index) override { log.append(QStringLiteral("input %1").arg(index)); }
    Handle startCapture(CaptureCallback callback) override {
        log.append(QStringLiteral("capture"));
        if (!captureAvailable)
            return 0;
        m_sink = std::move(callback);
        m_capture = m_next++;
        return m_capture;
    }
    void freeCapture() override {
        log.append(QStringLiteral("free capture"));
        closeCapture();
    }
    void freeOutput() override {
        log.append(QStringLiteral("free output"));
        m_streams.clear();
        m_output = false;
    }
    void shutdown() override { log.append(QStringLiteral("shutdown")); }

    // Test controls: hand captured bytes to the recording, end a playing stream, move its position.
    void feed(const QByteArray& bytes) {
        if (m_sink)
            m_sink(bytes.constData(), bytes.size());
    }
    void finish(Handle h) {
        if (m_streams.contains(h))
            m_streams[h].playing = false;
    }
    void setPosition(Handle h, qint64 bytes) {
        if (m_streams.contains(h))
            m_streams[h].position = bytes;
    }
    bool exists(Handle h) const { return m_streams.contains(h); }

private:
    struct Stream {
        bool decodeOnly = false;
        bool playing = false;
        qint64 position = 0;
    };
    Handle add(bool decodeOnly) {
        const Handle h = m_next++;
        m_streams.insert(h, Stream{decodeOnly, false, 0});
        return h;
    }
    void closeCapture() { m_sink = nullptr; }

    bool m_output = false;
    Handle m_next = kFirstHandle;
    Handle m_capture = 0;
    CaptureCallback m_sink;
    QMap<Handle, Stream> m_streams;
};

} // namespace zaruvi
