#include "audio/ToneVerdict.h"

#include "audio/PitchContour.h"

#include <QStringList>

#include <algorithm>

namespace zaruvi {

ToneAnalysis ToneAnalysis::of(const std::int16_t* interleaved, qint64 frames, int channels, int rate,
                              SpeakerProfile* profile, const ToneModel& model) {
    return ofFrames(PitchTracker::track(interleaved, frames, channels, rate), profile, model);
}

ToneAnalysis ToneAnalysis::ofFrames(std::vector<PitchFrame> frames, SpeakerProfile* profile,
                                    const ToneModel& model) {
    ToneAnalysis a;
    a.frames = std::move(frames);
    a.semitones = PitchContour::of(a.frames, model);
    a.syllables = SyllableSplitter::split(a.frames, a.semitones, model);
    SpeakerProfile own;
    SpeakerProfile& p = profile ? *profile : own;
    p.addContour(a.semitones);
    if (p.voicedFrames() >= model.knownSpeakerFrames) {
        a.speaker = p.range();
        a.rangeFrom = RangeFrom::Speaker;
    } else if (int(a.syllables.size()) >= model.ownRangeSyllables) {
        SpeakerProfile self;
        self.addContour(a.semitones);
        a.speaker = self.range();
        a.rangeFrom = RangeFrom::ThisRecording;
    }
    a.heard = ToneClassifier::classifyAll(a.semitones, a.syllables, a.speaker, model);
    return a;
}

bool ToneVerdict::accepts(const TextSyllable& text, ToneShape shape, float relativeLength,
                          const ToneModel& model) {
    switch (text.expected) {
    case 1:
        return shape == ToneShape::Level;
    case 2:
        return shape == ToneShape::Rising;
    case 3:
        // Said alone or at the end of a phrase the third tone dips; before another tone it stays low.
        return shape == ToneShape::Dipping || shape == ToneShape::Low;
    case 4:
        return shape == ToneShape::Falling;
    default:
        // The neutral tone has no shape of its own: it is short and light, and takes its pitch from the
        // syllable before. Only a full-length rise or dip gives it a tone it does not have.
        return relativeLength < model.neutralLongest ||
               (shape != ToneShape::Rising && shape != ToneShape::Dipping);
    }
}

ToneVerdict ToneVerdict::judge(const std::vector<TextSyllable>& text, const ToneAnalysis& heard,
                               const ToneModel& model) {
    ToneVerdict v;
    v.expectedCount = int(text.size());
    v.heardCount = int(heard.syllables.size());
    if (text.empty()) {
        v.outcome = Outcome::NoText;
        return v;
    }
    if (heard.syllables.empty()) {
        v.outcome = Outcome::NoVoice;
        return v;
    }
    if (v.expectedCount != v.heardCount) {
        v.outcome = Outcome::CountMismatch;
        return v;
    }
    v.outcome = Outcome::Judged;
    std::vector<qsizetype> lengths;
    for (const SyllableSpan& s : heard.syllables)
        lengths.push_back(s.length());
    std::nth_element(lengths.begin(), lengths.begin() + qsizetype(lengths.size()) / 2, lengths.end());
    const float middle = float(std::max<qsizetype>(1, lengths[lengths.size() / 2]));
    for (size_t i = 0; i < text.size(); ++i) {
        const ToneShape shape = i < heard.heard.size() ? heard.heard[i].shape : ToneShape::Neutral;
        const float length = float(heard.syllables[i].length()) / middle;
        v.syllables.push_back(
            {text[i], heard.syllables[i], shape, length, accepts(text[i], shape, length, model)});
    }
    return v;
}

namespace {
QString expectedName(const TextSyllable& t) {
    if (t.expected == 0)
        return QStringLiteral("neutral tone");
    if (t.expected != t.tone)
        return QStringLiteral("tone %1 (3 before 3)").arg(t.expected);
    return QStringLiteral("tone %1").arg(t.expected);
}

QString shapePhrase(const ToneVerdict::Syllable& syllable) {
    const ToneShape s = syllable.heard;
    switch (s) {
    case ToneShape::Level:
        return QStringLiteral("stayed level like tone 1");
    case ToneShape::Rising:
        return QStringLiteral("rose like tone 2");
    case ToneShape::Dipping:
        return QStringLiteral("dipped like tone 3");
    case ToneShape::Falling:
        return QStringLiteral("fell like tone 4");
    case ToneShape::Low:
        return QStringLiteral("stayed low like tone 3");
    case ToneShape::Neutral:
        return QStringLiteral("was short and light like a neutral tone");
    }
    return {};
}
} // namespace

QString ToneVerdict::line(const Syllable& s) {
    if (s.right)
        return expectedName(s.text) + QStringLiteral(" \u2713");
    // A neutral tone said wrong is too long as well as too full.
    const QString longer = s.text.expected == 0 ? QStringLiteral("was long and ") : QString();
    return expectedName(s.text) + QStringLiteral(" \u2014 yours ") + longer + shapePhrase(s);
}

int ToneVerdict::wrongCount() const {
    int n = 0;
    for (const Syllable& s : syllables)
        n += s.right ? 0 : 1;
    return n;
}

QString ToneVerdict::summary() const {
    switch (outcome) {
    case Outcome::NoText:
        return {};
    case Outcome::NoVoice:
        return QStringLiteral("No voice heard");
    case Outcome::CountMismatch:
        return QStringLiteral("Text: %1 %2, heard %3 \u2014 not judged")
            .arg(expectedCount)
            .arg(expectedCount == 1 ? QStringLiteral("syllable") : QStringLiteral("syllables"))
            .arg(heardCount);
    case Outcome::Judged:
        break;
    }
    if (syllables.size() == 1)
        return line(syllables.front());
    if (wrongCount() == 0)
        return QStringLiteral("All %1 tones right").arg(syllables.size());
    QStringList wrong;
    for (const Syllable& s : syllables)
        if (!s.right)
            wrong.append(s.text.written + QStringLiteral(": ") + line(s));
    return wrong.join(QStringLiteral("; "));
}

} // namespace zaruvi
