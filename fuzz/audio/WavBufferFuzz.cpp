// The learner's recording held in memory: captured blocks of any length after the header, the header
// completed, the live envelope read from byte 44 in pieces, and the buffer decoded for playback. The
// first byte sets the block length, the rest is the captured audio.
#include "audio/LevelEnvelope.h"
#include "audio/RecordingBuffer.h"
#include "audio/SdlAudioEngine.h"
#include "audio/WavHeader.h"

#include <cstddef>
#include <cstdint>

using namespace zaruvi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const qsizetype block = qsizetype(data[0]) * 7 + 1;
    const char* pcm = reinterpret_cast<const char*>(data + 1);
    const qsizetype bytes = qsizetype(size - 1);

    RecordingBuffer buffer;
    buffer.reset(WavHeader::recordingStart());
    IncrementalEnvelope live;
    qsizetype read = WavHeader::kSize;
    for (qsizetype at = 0; at < bytes; at += block) {
        buffer.append(pcm + at, std::min(block, bytes - at));
        const QByteArray fresh = buffer.copyFrom(read);
        live.append(fresh.constData(), fresh.size());
        read += fresh.size();
    }
    (void)live.words();
    if (!buffer.completeHeader())
        __builtin_trap();
    const QByteArray wav = buffer.copy();
    if (WavHeader::readU32(wav, 40) != quint32(wav.size() - WavHeader::kSize))
        __builtin_trap();
    if (auto decoded = SdlAudioEngine::decodeMemory(wav)) {
        if (decoded->frames() > 10 * 44100)
            return 0;
        LevelEnvelope::fromPcm(decoded->samples.data(), decoded->frames(), decoded->channels, decoded->rate);
    }

    // The same bytes as a buffer that lost its header: completing must refuse a short one.
    QByteArray raw(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool completed = WavHeader::complete(raw);
    if (completed != (raw.size() >= WavHeader::kSize))
        __builtin_trap();
    for (qsizetype offset : {qsizetype(-1), qsizetype(0), qsizetype(4), qsizetype(40), raw.size() - 4,
                             raw.size() - 3, raw.size()})
        (void)WavHeader::readU32(raw, offset);
    return 0;
}
