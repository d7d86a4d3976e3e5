#include "audio/RecordingBuffer.h"

#include "audio/WavHeader.h"

namespace zaruvi {

void RecordingBuffer::append(const char* bytes, qsizetype size) {
    std::lock_guard guard(m_lock);
    m_bytes.append(bytes, size);
}

void RecordingBuffer::reset(const QByteArray& bytes) {
    std::lock_guard guard(m_lock);
    m_bytes = bytes;
    m_bytes.detach();
}

qsizetype RecordingBuffer::size() const {
    std::lock_guard guard(m_lock);
    return m_bytes.size();
}

QByteArray RecordingBuffer::copy() const {
    std::lock_guard guard(m_lock);
    return QByteArray(m_bytes.constData(), m_bytes.size());
}

QByteArray RecordingBuffer::copyFrom(qsizetype offset) const {
    std::lock_guard guard(m_lock);
    if (offset < 0 || offset >= m_bytes.size())
        return {};
    return QByteArray(m_bytes.constData() + offset, m_bytes.size() - offset);
}

bool RecordingBuffer::completeHeader() {
    std::lock_guard guard(m_lock);
    return WavHeader::complete(m_bytes);
}

} // namespace zaruvi
