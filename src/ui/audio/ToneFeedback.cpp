#include "audio/ToneFeedback.h"

#include "audio/WavHeader.h"

namespace zaruvi {

namespace {
// The range a contour is shown in: the speaker's, or the recording's own while the speaker is unknown.
SpeakerRange rangeOf(const ToneAnalysis& a) {
    if (a.speaker)
        return *a.speaker;
    SpeakerProfile own;
    own.addContour(a.semitones);
    return own.range();
}
} // namespace

ToneFeedback::ToneFeedback(QObject* parent)
    : QObject(parent) {}

ToneFeedback::~ToneFeedback() = default;

void ToneFeedback::setModelRecording(const QString& path, const std::optional<AudioEngine::Pcm>& pcm) {
    if (path != m_modelPath) {
        // Another recording: its text is not the old one's, and the learner's verdict was on the old.
        m_modelPath = path;
        m_modelPinyin.clear();
        m_modelText.clear();
        m_verdict = ToneVerdict();
        Q_EMIT learnerChanged();
    }
    m_model =
        pcm ? ToneAnalysis::of(pcm->samples.data(), pcm->frames(), pcm->channels, pcm->rate, &m_modelProfile)
            : ToneAnalysis();
    Q_EMIT modelChanged();
}

void ToneFeedback::setModelPinyin(const QString& pinyin) {
    m_modelPinyin = pinyin;
    m_modelText = PinyinTones::parse(pinyin);
    Q_EMIT modelChanged();
}

void ToneFeedback::forgetModelText() {
    if (m_modelPinyin.isEmpty() && m_modelText.empty())
        return;
    m_modelPinyin.clear();
    m_modelText.clear();
    Q_EMIT modelChanged();
}

SpeakerRange ToneFeedback::modelRange() const {
    return rangeOf(m_model);
}

std::vector<TextSyllable> ToneFeedback::modelLabels() const {
    if (m_modelText.size() != m_model.syllables.size())
        return {};
    return m_modelText;
}

void ToneFeedback::startLearner() {
    m_liveTracker = std::make_unique<PitchTracker>(WavHeader::kRate, WavHeader::kChannels);
    m_liveContour.clear();
    m_liveProfile = m_learnerProfile;
    m_liveCounted = 0;
    m_learner = ToneAnalysis();
    m_finished = false;
    m_verdict = ToneVerdict();
    Q_EMIT learnerChanged();
}

void ToneFeedback::appendLearner(const char* bytes, qsizetype size) {
    if (!m_liveTracker || size <= 0)
        return;
    m_liveTracker->appendBytes(bytes, size);
    m_liveContour.update(m_liveTracker->frames());
    // Settled frames join the live profile once; the few still open are added when the range is read.
    const std::vector<float>& st = m_liveContour.semitones();
    for (; m_liveCounted < m_liveContour.stableFrames(); ++m_liveCounted)
        m_liveProfile.add(st[size_t(m_liveCounted)]);
    Q_EMIT learnerChanged();
}

void ToneFeedback::finishLearner() {
    if (!m_liveTracker)
        return;
    m_liveTracker->finish();
    m_learner = ToneAnalysis::ofFrames(m_liveTracker->frames(), &m_learnerProfile);
    m_liveTracker.reset();
    m_finished = true;
    m_verdict = ToneVerdict::judge(m_modelText, m_learner);
    Q_EMIT learnerChanged();
}

const std::vector<float>& ToneFeedback::learnerContour() const {
    return m_finished ? m_learner.semitones : m_liveContour.semitones();
}

SpeakerRange ToneFeedback::learnerRange() const {
    if (m_finished)
        return rangeOf(m_learner);
    SpeakerProfile all = m_liveProfile;
    const std::vector<float>& st = m_liveContour.semitones();
    for (qsizetype i = m_liveCounted; i < qsizetype(st.size()); ++i)
        all.add(st[size_t(i)]);
    return all.range();
}

} // namespace zaruvi
