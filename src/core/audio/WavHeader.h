#pragma once

#include <QByteArray>

#include <optional>

namespace zaruvi {

// The 44-byte header of the learner's recording: PCM, 2 channels, 44100 Hz, 16 bits, little-endian sizes.
class WavHeader {
public:
    static constexpr int kSize = 44;
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kBytesPerFrame = 4;
    static constexpr int kBytesPerSecond = kRate * kBytesPerFrame; // 176400

    // The header written when a recording starts: RIFF size 36, data size 0.
    static QByteArray recordingStart();
    // A header for `dataBytes` bytes of PCM in the format above.
    static QByteArray forData(quint32 dataBytes);
    // Sets the RIFF size (offset 4) to size − 8 and the data size (offset 40) to size − 44. False when the
    // buffer is shorter than a header.
    static bool complete(QByteArray& wav);

    static std::optional<quint32> readU32(const QByteArray& bytes, qsizetype offset);
};

} // namespace zaruvi
