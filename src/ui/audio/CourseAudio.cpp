#include "audio/CourseAudio.h"

#include "audio/EnvelopePicture.h"
#include "audio/ToneFeedback.h"

#include <cstring>

namespace zaruvi {

CourseAudio::CourseAudio(AudioEngine* engine, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_tones(new ToneFeedback(this)) {}

CourseAudio::Handle CourseAudio::openPlayback(const QString& path) {
    m_engine->free(m_stream);
    m_stream = m_engine->streamFromFile(path, false);
    return m_stream;
}

void CourseAudio::PlayFile(const QString& path) {
    m_tones->forgetModelText();
    if (!AudioEngine::isValid(openPlayback(path)))
        return;
    setModelPath(path);
    SetModelRecording(path);
    m_engine->play(m_stream, true);
}

void CourseAudio::play(bool restart) {
    m_engine->play(m_stream, restart);
}

bool CourseAudio::isPlaying() const {
    return m_engine->isActive(m_stream) == 1;
}

void CourseAudio::stop() {
    m_engine->stop(m_stream);
    m_engine->free(m_stream);
}

void CourseAudio::setModelPath(const QString& path) {
    m_modelPath = path;
    Q_EMIT modelPathChanged(path);
}

void CourseAudio::setModelPinyin(const QString& pinyin) {
    m_tones->setModelPinyin(pinyin);
}

void CourseAudio::SetModelRecording(const QString& path) {
    std::optional<AudioEngine::Pcm> pcm;
    if (const auto envelope = envelopeOf(m_engine->streamFromFile(path, true), &pcm)) {
        drawModel(*envelope);
        m_tones->setModelRecording(path, pcm);
    }
}

std::optional<QVector<quint32>> CourseAudio::envelopeOf(Handle decoder,
                                                        std::optional<AudioEngine::Pcm>* decoded) {
    if (!AudioEngine::isValid(decoder))
        return std::nullopt;
    QVector<quint32> words = m_engine->envelope(decoder);
    if (decoded)
        *decoded = m_engine->decoded(decoder);
    m_engine->free(decoder);
    return words;
}

std::optional<QVector<quint32>> CourseAudio::envelopeOfFile(const QString& path) {
    return envelopeOf(m_engine->streamFromFile(path, true));
}

std::optional<QVector<quint32>> CourseAudio::envelopeOfMemory(const QByteArray& wav) {
    return envelopeOf(m_engine->streamFromMemory(wav, true));
}

void CourseAudio::createEnvelopePictures() {
    m_modelPicture = QImage();
    m_recordingPicture = QImage();
}

void CourseAudio::setPictureHeights(int model, int recording) {
    m_modelHeight = model;
    m_recordingHeight = recording;
}

void CourseAudio::drawModel(const QVector<quint32>& envelope) {
    m_modelPicture = EnvelopePicture::draw(envelope, m_modelHeight);
    Q_EMIT modelPictureChanged();
}

void CourseAudio::drawRecording(const QVector<quint32>& envelope) {
    m_recordingPicture = EnvelopePicture::draw(envelope, m_recordingHeight);
    m_recordingColumns = m_recordingPicture.isNull() ? 0 : envelope.size();
    Q_EMIT recordingPictureChanged();
}

void CourseAudio::drawRecordingGrowth(const QVector<quint32>& envelope) {
    // Columns before the last one drawn are final; the last one may have grown since.
    const qsizetype keep = m_recordingColumns > 0 ? m_recordingColumns - 1 : 0;
    if (m_recordingPicture.isNull() || envelope.size() < m_recordingColumns ||
        m_recordingPicture.height() != m_recordingHeight) {
        drawRecording(envelope);
        return;
    }
    if (envelope.size() != m_recordingPicture.width()) {
        QImage grown(int(envelope.size()), m_recordingHeight, QImage::Format_RGB32);
        grown.fill(EnvelopePicture::background());
        const int rowBytes = int(keep) * 4;
        for (int y = 0; y < m_recordingHeight; ++y)
            std::memcpy(grown.scanLine(y), m_recordingPicture.constScanLine(y), size_t(rowBytes));
        m_recordingPicture = std::move(grown);
    } else {
        for (int y = 0; y < m_recordingHeight; ++y)
            reinterpret_cast<QRgb*>(m_recordingPicture.scanLine(y))[keep] = EnvelopePicture::background();
    }
    EnvelopePicture::drawColumns(m_recordingPicture, envelope, keep);
    m_recordingColumns = envelope.size();
    Q_EMIT recordingPictureChanged();
}

void CourseAudio::createRecordingBuffer() {
    m_buffer = std::make_shared<RecordingBuffer>();
}

void CourseAudio::freeRecordingBuffer() {
    m_buffer.reset();
}

void CourseAudio::playInterfaceSound(const QString& path) {
    m_engine->free(m_click);
    m_click = m_engine->streamFromFile(path, false);
    if (AudioEngine::isValid(m_click))
        m_engine->play(m_click, true);
}

} // namespace zaruvi
