#pragma once

#include "audio/AudioEngine.h"
#include "audio/EnvelopeDisplay.h"
#include "audio/LevelEnvelope.h"
#include "kit/ImageControl.h"

#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QWidget>

namespace zaruvi {

class CourseAudio;
class Dialogs;

// The floating panel that records the learner, plays the recording back, replays the model recording
// and shows both level envelopes one above the other.
class RecordingPanel : public QWidget {
    Q_OBJECT
public:
    RecordingPanel(CourseAudio* audio, Dialogs* dialogs, QWidget* parent);

    static constexpr int kWidth = 448;
    static constexpr int kHeight = 186;
    static constexpr int kPosInterval = 800;

    ImageControl* Image27 = nullptr;
    QLabel* lblRecord = nullptr;
    ImageControl* imgRecord = nullptr;
    ImageControl* imgPlay = nullptr;
    EnvelopeDisplay* PaintBox2 = nullptr;
    QLabel* lPos = nullptr;
    ImageControl* imgJiqi = nullptr;
    EnvelopeDisplay* PaintBox1 = nullptr;
    ImageControl* imgClose2 = nullptr;
    QComboBox* cmb_ld = nullptr;
    QSlider* TrackBar1 = nullptr;
    QLabel* lblLy = nullptr;
    ImageControl* imgStop = nullptr;
    ImageControl* imgHt = nullptr;
    ImageControl* img_qwld = nullptr;
    ImageControl* Image28 = nullptr;
    ImageControl* Image30 = nullptr;
    QTimer* PosTimer = nullptr;
    // The verdict on the learner's tones, under the recording display beside the byte counter.
    QLabel* lblTones = nullptr;

    // Start-up: the capture inputs into cmb_ld, the last one chosen, then cmb_ldChange.
    void fillInputs();

    void img_LuyinClick();
    void imgRecordClick();
    void imgPlayClick();
    void imgJiqiClick();
    void imgClose2Click();
    void cmb_ldChange();
    void UpdateInputInfo();
    void StartRecording();
    void StopRecording();
    void PosTimerTimer();

    AudioEngine::Handle recordingChannel() const { return m_recording; }
    AudioEngine::Handle recordingStream() const { return m_playback; }

    // The pitch layers drawn over the two envelopes: contour, syllable tags.
    void paintModelContour(QPainter& painter);
    void paintLearnerContour(QPainter& painter);

private:
    void showVerdict();
    void Image27MouseDown(Qt::MouseButton button, QPoint pos);
    void Image27MouseMove(QPoint pos);
    void Image27MouseUp();

    CourseAudio* m_audio;
    Dialogs* m_dialogs;
    AudioEngine::Handle m_recording = 0;
    AudioEngine::Handle m_playback = 0;
    IncrementalEnvelope m_live;
    qsizetype m_liveRead = 0; // bytes of the buffer already in m_live
    bool m_dragging = false;
    QPoint m_dragFrom;
};

} // namespace zaruvi
