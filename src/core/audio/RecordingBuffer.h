#pragma once

#include <QByteArray>

#include <mutex>

namespace zaruvi {

// The learner's recording in memory: a WAV header followed by the captured PCM. The capture thread
// appends while the window thread reads; both go through one lock, and readers get copies, so a buffer
// being enlarged is never read.
class RecordingBuffer {
public:
    void append(const char* bytes, qsizetype size);
    // Empties the buffer and writes `bytes` (a fresh header) at its start.
    void reset(const QByteArray& bytes = {});
    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    QByteArray copy() const;
    // The bytes from `offset` to the current end (empty when there are none).
    QByteArray copyFrom(qsizetype offset) const;
    // Completes the WAV header in place; false when the buffer holds no full header.
    bool completeHeader();

private:
    mutable std::mutex m_lock;
    QByteArray m_bytes;
};

} // namespace zaruvi
