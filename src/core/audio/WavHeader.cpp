#include "audio/WavHeader.h"

#include <QtEndian>

#include <cstring>

namespace zaruvi {

namespace {
void putU32(char* p, quint32 v) {
    qToLittleEndian<quint32>(v, p);
}
void putU16(char* p, quint16 v) {
    qToLittleEndian<quint16>(v, p);
}
} // namespace

QByteArray WavHeader::forData(quint32 dataBytes) {
    QByteArray h(kSize, '\0');
    char* p = h.data();
    std::memcpy(p, "RIFF", 4);
    putU32(p + 4, dataBytes + 36);
    std::memcpy(p + 8, "WAVE", 4);
    std::memcpy(p + 12, "fmt ", 4);
    putU32(p + 16, 16);
    putU16(p + 20, 1);
    putU16(p + 22, kChannels);
    putU32(p + 24, kRate);
    putU32(p + 28, kBytesPerSecond);
    putU16(p + 32, kBytesPerFrame);
    putU16(p + 34, 16);
    std::memcpy(p + 36, "data", 4);
    putU32(p + 40, dataBytes);
    return h;
}

QByteArray WavHeader::recordingStart() {
    return forData(0);
}

bool WavHeader::complete(QByteArray& wav) {
    if (wav.size() < kSize)
        return false;
    putU32(wav.data() + 4, quint32(wav.size() - 8));
    putU32(wav.data() + 40, quint32(wav.size() - kSize));
    return true;
}

std::optional<quint32> WavHeader::readU32(const QByteArray& bytes, qsizetype offset) {
    if (offset < 0 || offset + 4 > bytes.size())
        return std::nullopt;
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

} // namespace zaruvi
