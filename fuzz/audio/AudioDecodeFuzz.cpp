// Audio bytes from anywhere (a recording held in memory, a damaged course file): decoding, conversion to
// the device format and the level envelope must never read out of bounds.
#include "audio/LevelEnvelope.h"
#include "audio/SdlAudioEngine.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (auto pcm = zaruvi::SdlAudioEngine::decodeMemory(bytes)) {
        // Very long decoded audio only slows the fuzzer down.
        if (pcm->frames() > 10 * 44100)
            return 0;
        zaruvi::LevelEnvelope::fromPcm(pcm->samples.data(), pcm->frames(), pcm->channels, pcm->rate);
        zaruvi::SdlAudioEngine::toDeviceFormat(*pcm);
    }
    zaruvi::IncrementalEnvelope live;
    live.append(bytes.constData(), bytes.size());
    live.words();
    return 0;
}
