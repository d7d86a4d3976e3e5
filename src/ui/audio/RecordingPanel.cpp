#include "audio/RecordingPanel.h"

#include "audio/ContourPainter.h"
#include "audio/CourseAudio.h"
#include "audio/ToneFeedback.h"
#include "audio/WavHeader.h"
#include "dialogs/Dialogs.h"
#include "kit/AccessibleNames.h"
#include "kit/LanguageCaptions.h"

#include <QPalette>

namespace zaruvi {

namespace {
ImageControl* picture(QWidget* parent, const QString& name, const QRect& geometry, const QString& skin) {
    auto* c = new ImageControl(parent, name);
    c->setGeometry(geometry);
    c->setPicture(skin);
    return c;
}

void setFontColour(QLabel* label, const QColor& colour) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

bool isRed(const QLabel* label) {
    return label->palette().color(QPalette::WindowText) == QColor(Qt::red);
}
} // namespace

RecordingPanel::RecordingPanel(CourseAudio* audio, Dialogs* dialogs, QWidget* parent)
    : QWidget(parent)
    , m_audio(audio)
    , m_dialogs(dialogs) {
    setObjectName(QStringLiteral("panel_ld"));
    resize(kWidth, kHeight);

    Image27 =
        picture(this, QStringLiteral("Image27"), QRect(0, 0, kWidth, kHeight), QStringLiteral("Image27"));
    Image27->setStretch(true);
    // The panel's face, by which the learner drags it.
    nameByKind(Image27, QStringLiteral("recording_panel"), QStringLiteral("Recording"));

    // Hidden picture sources.
    imgStop = picture(this, QStringLiteral("imgStop"), QRect(0, 0, 32, 32), QStringLiteral("imgStop"));
    imgHt = picture(this, QStringLiteral("imgHt"), QRect(0, 0, 32, 32), QStringLiteral("imgHt"));
    img_qwld = picture(this, QStringLiteral("img_qwld"), QRect(0, 0, 32, 32), QStringLiteral("img_qwld"));
    for (ImageControl* c : {imgStop, imgHt, img_qwld})
        c->hide();

    lblRecord = new QLabel(QStringLiteral("Record"), this);
    lblRecord->setObjectName(QStringLiteral("lblRecord"));
    markWithoutCaption(lblRecord); // a status line the panel sets itself
    lblRecord->setGeometry(14, 6, 360, 20);
    QFont titleFont = lblRecord->font();
    titleFont.setBold(true);
    lblRecord->setFont(titleFont);
    setFontColour(lblRecord, Qt::black);

    imgClose2 = picture(this, QStringLiteral("imgClose2"), QRect(kWidth - 28, 6, 20, 20),
                        QStringLiteral("imgClose2"));
    imgClose2->setToolTip(QStringLiteral("Close"));

    // Model row: replay button, marker, display.
    imgJiqi = picture(this, QStringLiteral("imgJiqi"), QRect(12, 44, 32, 32), QStringLiteral("imgJiqi"));
    Image30 = picture(this, QStringLiteral("Image30"), QRect(50, 48, 24, 24), QStringLiteral("Image30"));
    PaintBox1 = new EnvelopeDisplay(this, QStringLiteral("PaintBox1"));
    PaintBox1->setGeometry(82, 32, 354, 60);

    // Recording row: record / stop, play, marker, display, byte counter.
    imgRecord = picture(this, QStringLiteral("imgRecord"), QRect(12, 104, 32, 32), imgHt->pictureName());
    imgRecord->setToolTip(QStringLiteral("Record"));
    imgPlay = picture(this, QStringLiteral("imgPlay"), QRect(12, 142, 32, 32), QStringLiteral("imgPlay"));
    imgPlay->setToolTip(QStringLiteral("Play"));
    Image28 = picture(this, QStringLiteral("Image28"), QRect(50, 112, 24, 24), QStringLiteral("Image28"));
    PaintBox2 = new EnvelopeDisplay(this, QStringLiteral("PaintBox2"));
    PaintBox2->setGeometry(82, 100, 354, 60);
    lPos = new QLabel(this);
    lPos->setObjectName(QStringLiteral("lPos"));
    markWithoutCaption(lPos);
    lPos->setGeometry(82, 162, 354, 18);
    // Right-aligned in the counter's row: the counter's text is short and stays at the left.
    lblTones = new QLabel(this);
    lblTones->setObjectName(QStringLiteral("lblTones"));
    markWithoutCaption(lblTones); // the tone verdicts of the last comparison
    lblTones->setGeometry(176, 162, 260, 18);
    lblTones->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont tonesFont = lblTones->font();
    tonesFont.setPixelSize(11);
    lblTones->setFont(tonesFont);
    setFontColour(lblTones, ContourPainter::edge());
    for (QWidget* w : std::initializer_list<QWidget*>{imgClose2, imgJiqi, imgRecord, imgPlay})
        w->setCursor(Qt::PointingHandCursor);

    // Input choice, beyond the visible width.
    cmb_ld = new QComboBox(this);
    cmb_ld->setObjectName(QStringLiteral("cmb_ld"));
    nameByKind(cmb_ld, QStringLiteral("recording_input"), QStringLiteral("Recording input"));
    cmb_ld->setGeometry(501, 40, 140, 22);
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    nameByKind(TrackBar1, QStringLiteral("recording_volume"), QStringLiteral("Recording volume"));
    TrackBar1->setRange(0, 100);
    TrackBar1->setGeometry(501, 70, 140, 22);
    lblLy = new QLabel(this);
    lblLy->setObjectName(QStringLiteral("lblLy"));
    markWithoutCaption(lblLy);
    lblLy->setGeometry(501, 100, 140, 18);

    PosTimer = new QTimer(this);
    PosTimer->setObjectName(QStringLiteral("PosTimer"));
    PosTimer->setInterval(kPosInterval);

    m_audio->setPictureHeights(PaintBox1->height() - 5, PaintBox2->height() - 5);
    PaintBox1->setPicture(&m_audio->modelPicture());
    PaintBox2->setPicture(&m_audio->recordingPicture());

    connect(imgRecord, &ImageControl::clicked, this, &RecordingPanel::imgRecordClick);
    connect(imgPlay, &ImageControl::clicked, this, &RecordingPanel::imgPlayClick);
    connect(imgJiqi, &ImageControl::clicked, this, &RecordingPanel::imgJiqiClick);
    connect(imgClose2, &ImageControl::clicked, this, &RecordingPanel::imgClose2Click);
    connect(cmb_ld, &QComboBox::activated, this, &RecordingPanel::cmb_ldChange);
    connect(PosTimer, &QTimer::timeout, this, &RecordingPanel::PosTimerTimer);
    connect(Image27, &ImageControl::pressed, this, &RecordingPanel::Image27MouseDown);
    connect(Image27, &ImageControl::mouseMoved, this, &RecordingPanel::Image27MouseMove);
    connect(Image27, &ImageControl::released, this, &RecordingPanel::Image27MouseUp);
    connect(m_audio, &CourseAudio::modelPathChanged, imgJiqi, &QWidget::setToolTip);
    connect(m_audio, &CourseAudio::modelPictureChanged, PaintBox1, qOverload<>(&QWidget::update));
    connect(m_audio, &CourseAudio::recordingPictureChanged, PaintBox2, qOverload<>(&QWidget::update));

    // The pitch contours over the two envelopes and the verdict under the learner's.
    PaintBox1->setOverlay([this](QPainter& p) { paintModelContour(p); });
    PaintBox2->setOverlay([this](QPainter& p) { paintLearnerContour(p); });
    ToneFeedback* tones = m_audio->tones();
    connect(tones, &ToneFeedback::modelChanged, PaintBox1, qOverload<>(&QWidget::update));
    connect(tones, &ToneFeedback::learnerChanged, PaintBox2, qOverload<>(&QWidget::update));
    connect(tones, &ToneFeedback::learnerChanged, this, &RecordingPanel::showVerdict);

    hide();
}

void RecordingPanel::fillInputs() {
    // SDL reports no "input off" state, so every input counts as on and the last one stays chosen.
    const QStringList inputs = m_audio->engine()->captureInputs();
    int chosen = -1;
    for (int i = 0; i < inputs.size(); ++i) {
        cmb_ld->addItem(inputs[i]);
        chosen = i;
    }
    cmb_ld->setCurrentIndex(chosen);
    cmb_ldChange();
}

void RecordingPanel::cmb_ldChange() {
    m_audio->engine()->selectCaptureInput(cmb_ld->currentIndex());
    UpdateInputInfo();
}

void RecordingPanel::UpdateInputInfo() {
    // SDL knows neither an input's volume nor its type.
    TrackBar1->setValue(100);
    lblLy->setText(QStringLiteral("undefined"));
}

void RecordingPanel::img_LuyinClick() {
    setVisible(!isVisible());
}

void RecordingPanel::imgRecordClick() {
    if (m_audio->engine()->isActive(m_recording) != 0)
        StopRecording();
    else
        StartRecording();
}

void RecordingPanel::StartRecording() {
    AudioEngine* engine = m_audio->engine();
    auto buffer = m_audio->recordingBuffer();
    if (!buffer)
        return;
    imgRecord->setPicture(imgStop->pictureName());
    if (!buffer->isEmpty()) {
        engine->free(m_playback);
        m_playback = 0;
        buffer->reset();
    }
    buffer->reset(WavHeader::recordingStart());
    m_live.clear();
    m_liveRead = WavHeader::kSize;
    // The callback holds its own reference, so the buffer outlives any block still arriving.
    m_recording =
        engine->startCapture([buffer](const char* bytes, qsizetype size) { buffer->append(bytes, size); });
    if (!AudioEngine::isValid(m_recording)) {
        m_recording = 0;
        m_dialogs->message(window(), Dialogs::Icon::Error, QString(),
                           QStringLiteral("Can not start recording!"), Dialogs::Buttons::Ok);
        imgRecord->setPicture(imgHt->pictureName());
        buffer->reset();
        return;
    }
    lblRecord->setText(QStringLiteral("Recording,Please read out loud."));
    m_audio->tones()->startLearner();
    PosTimer->start();
}

void RecordingPanel::StopRecording() {
    AudioEngine* engine = m_audio->engine();
    engine->stop(m_recording);
    engine->stop(m_playback);
    PosTimer->stop();
    lblRecord->setText(QStringLiteral("Record"));
    setFontColour(lblRecord, Qt::black);
    imgRecord->setPicture(imgHt->pictureName());

    auto buffer = m_audio->recordingBuffer();
    if (!buffer)
        return;
    buffer->completeHeader();
    const QByteArray wav = buffer->copy();
    engine->free(m_playback);
    m_playback = engine->streamFromMemory(wav, false);
    if (!AudioEngine::isValid(m_playback)) {
        m_playback = 0;
        m_dialogs->message(window(), Dialogs::Icon::Error, QString(),
                           QStringLiteral("Error creating stream from recorded data!"), Dialogs::Buttons::Ok);
        return;
    }
    if (const auto envelope = m_audio->envelopeOfMemory(wav)) {
        m_audio->drawRecording(*envelope);
        // The pitch was measured tick by tick; only the audio since the last tick is left.
        const qsizetype measured = std::min<qsizetype>(m_liveRead, wav.size());
        ToneFeedback* tones = m_audio->tones();
        tones->appendLearner(wav.constData() + measured, wav.size() - measured);
        tones->finishLearner();
    }
}

void RecordingPanel::imgPlayClick() {
    PosTimer->start();
    m_audio->engine()->play(m_playback, true);
}

void RecordingPanel::imgJiqiClick() {
    const QString path = imgJiqi->toolTip();
    if (path.isEmpty())
        return;
    // Replaying the model keeps its text, as a page gives it after playing.
    const QString pinyin = m_audio->tones()->modelPinyin();
    m_audio->PlayFile(path);
    if (m_audio->modelPath() == path && !pinyin.isEmpty())
        m_audio->setModelPinyin(pinyin);
}

void RecordingPanel::imgClose2Click() {
    hide();
    PosTimer->stop();
}

void RecordingPanel::PosTimerTimer() {
    auto buffer = m_audio->recordingBuffer();
    if (!buffer || buffer->isEmpty())
        return;
    AudioEngine* engine = m_audio->engine();
    if (engine->isActive(m_playback) == 1) {
        lPos->setText(QStringLiteral("%1 / %2").arg(engine->positionBytes(m_playback)).arg(buffer->size()));
        setFontColour(lblRecord, Qt::black);
        return;
    }
    // Only the blocks that arrived since the last tick are read and measured.
    const QByteArray fresh = buffer->copyFrom(m_liveRead);
    m_liveRead += fresh.size();
    m_live.append(fresh.constData(), fresh.size());
    m_audio->tones()->appendLearner(fresh.constData(), fresh.size());
    lPos->setText(QString::number(m_liveRead));
    setFontColour(lblRecord, isRed(lblRecord) ? QColor(Qt::black) : QColor(Qt::red));
    m_audio->drawRecordingGrowth(m_live.words());
}

void RecordingPanel::paintModelContour(QPainter& painter) {
    const QImage& picture = m_audio->modelPicture();
    if (picture.isNull())
        return;
    const ToneFeedback* tones = m_audio->tones();
    const double seconds = picture.width() / double(LevelEnvelope::kBlocksPerSecond);
    ContourPainter::paint(painter, ContourPainter::contourArea(PaintBox1->rect()), tones->model().semitones,
                          seconds, tones->modelRange());
    std::vector<ContourLabel> labels;
    const std::vector<TextSyllable> text = tones->modelLabels();
    for (size_t i = 0; i < text.size(); ++i) {
        const SyllableSpan& span = tones->model().syllables[i];
        labels.push_back({span.begin, span.end, text[i].written, ContourLabel::Mark::None});
    }
    ContourPainter::paintLabels(painter, PaintBox1->rect(), labels, seconds);
}

void RecordingPanel::paintLearnerContour(QPainter& painter) {
    const QImage& picture = m_audio->recordingPicture();
    if (picture.isNull())
        return;
    const ToneFeedback* tones = m_audio->tones();
    const double seconds = picture.width() / double(LevelEnvelope::kBlocksPerSecond);
    ContourPainter::paint(painter, ContourPainter::contourArea(PaintBox2->rect()), tones->learnerContour(),
                          seconds, tones->learnerRange());
    std::vector<ContourLabel> labels;
    for (const ToneVerdict::Syllable& s : tones->verdict().syllables)
        labels.push_back({s.span.begin, s.span.end, s.text.written,
                          s.right ? ContourLabel::Mark::Right : ContourLabel::Mark::Wrong});
    ContourPainter::paintLabels(painter, PaintBox2->rect(), labels, seconds);
}

void RecordingPanel::showVerdict() {
    const ToneVerdict& verdict = m_audio->tones()->verdict();
    const QString summary = verdict.summary();
    lblTones->setText(lblTones->fontMetrics().elidedText(summary, Qt::ElideRight, lblTones->width()));
    QStringList all;
    for (const ToneVerdict::Syllable& s : verdict.syllables)
        all.append(s.text.written + QStringLiteral(": ") + ToneVerdict::line(s));
    lblTones->setToolTip(all.isEmpty() ? summary : all.join(QLatin1Char('\n')));
}

void RecordingPanel::Image27MouseDown(Qt::MouseButton button, QPoint pos) {
    if (button != Qt::LeftButton)
        return;
    m_dragging = true;
    m_dragFrom = pos;
}

void RecordingPanel::Image27MouseMove(QPoint pos) {
    if (!m_dragging || !parentWidget())
        return;
    // The panel moves with the pointer but stays inside the main window.
    QPoint to = this->pos() + (pos - m_dragFrom);
    const QSize room = parentWidget()->size() - size();
    to.setX(std::clamp(to.x(), 0, std::max(0, room.width())));
    to.setY(std::clamp(to.y(), 0, std::max(0, room.height())));
    move(to);
}

void RecordingPanel::Image27MouseUp() {
    m_dragging = false;
}

} // namespace zaruvi
