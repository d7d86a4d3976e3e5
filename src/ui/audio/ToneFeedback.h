#pragma once

#include "audio/AudioEngine.h"
#include "audio/PitchContour.h"
#include "audio/PitchTracker.h"
#include "audio/ToneVerdict.h"

#include <QObject>
#include <QString>

#include <memory>

namespace zaruvi {

// The pitch side of the recording panel: the model recording's contour and syllables with the tones of
// its text, the learner's contour (live while recording, in step with the live envelope) and the
// verdict on each of the learner's syllables. The course voice and the learner each have a speaker
// profile that grows with every recording, so both contours are shown in their own speaker's range.
class ToneFeedback : public QObject {
    Q_OBJECT
public:
    explicit ToneFeedback(QObject* parent = nullptr);
    ~ToneFeedback() override;

    // --- The model ---
    // A recording became the model: its decoded audio (none when it could not be measured). The
    // learner's verdict belongs to the model it was made against and goes when the model changes.
    void setModelRecording(const QString& path, const std::optional<AudioEngine::Pcm>& pcm);
    // The tone-marked pinyin of the model, or nothing known of it.
    void setModelPinyin(const QString& pinyin);
    void forgetModelText();
    QString modelPinyin() const { return m_modelPinyin; }
    const std::vector<TextSyllable>& modelText() const { return m_modelText; }
    const ToneAnalysis& model() const { return m_model; }
    SpeakerRange modelRange() const;
    // The text's syllables when the model's own syllables match them one to one; else empty.
    std::vector<TextSyllable> modelLabels() const;

    // --- The learner ---
    // A recording starts: the live contour begins anew.
    void startLearner();
    // Newly captured 44.1 kHz stereo 16-bit PCM: only it is measured.
    void appendLearner(const char* bytes, qsizetype size);
    // The recording has ended and all its audio was appended: the last frames are measured, the
    // recording split into syllables and judged against the model's text. Nothing is measured twice.
    void finishLearner();
    // The learner's contour: the live one while recording, the finished one after.
    const std::vector<float>& learnerContour() const;
    SpeakerRange learnerRange() const;
    const ToneAnalysis& learner() const { return m_learner; }
    bool learnerFinished() const { return m_finished; }
    const ToneVerdict& verdict() const { return m_verdict; }

Q_SIGNALS:
    void modelChanged();
    void learnerChanged();

private:
    QString m_modelPath;
    QString m_modelPinyin;
    std::vector<TextSyllable> m_modelText;
    ToneAnalysis m_model;
    SpeakerProfile m_modelProfile;

    SpeakerProfile m_learnerProfile; // every finished recording of the learner
    std::unique_ptr<PitchTracker> m_liveTracker;
    PitchContour m_liveContour;
    SpeakerProfile m_liveProfile; // the learner's profile with the live recording's settled frames
    qsizetype m_liveCounted = 0;
    ToneAnalysis m_learner;
    bool m_finished = false;
    ToneVerdict m_verdict;
};

} // namespace zaruvi
