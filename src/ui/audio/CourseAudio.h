#pragma once

#include "audio/AudioEngine.h"
#include "audio/RecordingBuffer.h"

#include <QImage>
#include <QObject>
#include <QVector>

#include <memory>
#include <optional>

namespace zaruvi {

class ToneFeedback;

// The sound side of the main window that every page shares: the one playback stream of the course
// recordings, the model recording and its envelope picture, the learner's recording buffer and its
// picture, and the click sounds of the menu.
class CourseAudio : public QObject {
    Q_OBJECT
public:
    using Handle = AudioEngine::Handle;

    explicit CourseAudio(AudioEngine* engine, QObject* parent = nullptr);

    AudioEngine* engine() const { return m_engine; }

    // Frees the playback stream, opens `path` in its place and, when it opens, makes it the model
    // recording and plays it from the start. A file that does not open leaves silence and the model as
    // it was. Either way the model's pinyin is forgotten: the caller gives the new one after.
    void PlayFile(const QString& path);
    // The pinyin of the model recording, for the tone feedback: tone-marked as pages show it, or the
    // numbered syllable the recording is named by (ba1).
    void setModelPinyin(const QString& pinyin);
    ToneFeedback* tones() const { return m_tones; }
    // The playback stream: frees the previous one and opens `path` (0 when it does not open).
    Handle openPlayback(const QString& path);
    Handle playbackStream() const { return m_stream; }
    void play(bool restart);
    // The busy test of the read-alouds.
    bool isPlaying() const;
    // Stops the playback stream and frees it.
    void stop();

    // The path of the course recording played last; empty before the first.
    QString modelPath() const { return m_modelPath; }
    void setModelPath(const QString& path);
    // Measures `path` and redraws the model picture; a file that does not open changes nothing.
    void SetModelRecording(const QString& path);

    // The level envelope of a file or of a WAV held in memory; none when it cannot be opened.
    std::optional<QVector<quint32>> envelopeOfFile(const QString& path);
    std::optional<QVector<quint32>> envelopeOfMemory(const QByteArray& wav);

    // The two envelope pictures and the heights they are drawn at (the displays' heights less 5).
    void createEnvelopePictures();
    const QImage& modelPicture() const { return m_modelPicture; }
    const QImage& recordingPicture() const { return m_recordingPicture; }
    void setPictureHeights(int model, int recording);
    void drawModel(const QVector<quint32>& envelope);
    void drawRecording(const QVector<quint32>& envelope);
    // Redraws the recording picture for a live envelope that only grew since the last call.
    void drawRecordingGrowth(const QVector<quint32>& envelope);

    // The learner's recording, shared with the capture thread.
    void createRecordingBuffer();
    void freeRecordingBuffer();
    std::shared_ptr<RecordingBuffer> recordingBuffer() const { return m_buffer; }

    // A menu click sound: cuts off the one still playing, never the course recording.
    void playInterfaceSound(const QString& path);
    Handle clickStream() const { return m_click; }

Q_SIGNALS:
    void modelPathChanged(const QString& path);
    void modelPictureChanged();
    void recordingPictureChanged();

private:
    std::optional<QVector<quint32>> envelopeOf(Handle decoder,
                                               std::optional<AudioEngine::Pcm>* decoded = nullptr);

    AudioEngine* m_engine;
    Handle m_stream = 0;
    Handle m_click = 0;
    QString m_modelPath;
    QImage m_modelPicture;
    QImage m_recordingPicture;
    int m_modelHeight = 55;
    int m_recordingHeight = 55;
    qsizetype m_recordingColumns = 0;
    std::shared_ptr<RecordingBuffer> m_buffer;
    ToneFeedback* m_tones;
};

} // namespace zaruvi
