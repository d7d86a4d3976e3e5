// A pinyin text and audio bytes from anywhere (a page's text, a damaged recording): parsing the text,
// tracking the pitch of the bytes in pieces, splitting, classifying and judging must stay in bounds.
#include "audio/PinyinTones.h"
#include "audio/PitchTracker.h"
#include "audio/ToneVerdict.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // Up to the first zero byte: the text; after it: stereo 16-bit PCM at a rate the first byte picks.
    const qsizetype zero = bytes.indexOf('\0');
    const QString text = QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
    const auto syllables = zaruvi::PinyinTones::parse(text);
    const QByteArray pcm = zero < 0 ? QByteArray() : bytes.mid(zero + 1);
    static const int rates[] = {8000, 11025, 16000, 22050, 44100, 48000};
    const int rate = rates[pcm.isEmpty() ? 0 : std::uint8_t(pcm[0]) % 6];
    zaruvi::PitchTracker tracker(rate, 2);
    // Pieces of uneven length, as the capture thread delivers them.
    for (qsizetype at = 0, piece = 1; at < pcm.size(); at += piece, piece = piece * 3 % 1021 + 1)
        tracker.appendBytes(pcm.constData() + at, std::min(piece, pcm.size() - at));
    tracker.finish();
    zaruvi::SpeakerProfile profile;
    const auto analysis = zaruvi::ToneAnalysis::ofFrames(tracker.frames(), &profile);
    zaruvi::ToneVerdict::judge(syllables, analysis).summary();
    return 0;
}
