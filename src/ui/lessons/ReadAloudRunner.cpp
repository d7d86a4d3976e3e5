#include "lessons/ReadAloudRunner.h"

#include "audio/CourseAudio.h"
#include "kit/ImageControl.h"
#include "kit/PageContext.h"
#include "lessons/LessonStyle.h"
#include "lessons/LessonText.h"

#include <QTimer>

namespace zaruvi {

const QString ReadAloudRunner::kReadHint = QStringLiteral("Read the whole text in Chinese");
const QString ReadAloudRunner::kStopHint = QStringLiteral("Stop");

ReadAloudRunner::ReadAloudRunner(const PageContext& context, Hooks hooks)
    : m_context(context)
    , m_hooks(std::move(hooks)) {}

void ReadAloudRunner::press(ImageControl* button, QTimer* timer, const std::function<QStringList()>& readText,
                            int firstPosition) {
    if (!button)
        return;
    if (m_readAloud.isReading()) {
        timer->stop();
        if (m_context.audio)
            m_context.audio->stop();
        m_hooks.markHeard(m_readAloud.stop());
        showIdle(button);
        return;
    }
    button->setToolTip(kStopHint);
    button->setPicture(QStringLiteral("imgStop"));
    m_lines = readText();
    m_readAloud.start(int(m_lines.size()), firstPosition);
    if (m_context.audio)
        m_context.audio->stop();
    timer->start();
}

void ReadAloudRunner::tick(ImageControl* button, QTimer* timer) {
    const bool playing = m_context.audio && m_context.audio->isPlaying();
    const ReadAloud::Step step = m_readAloud.tick(playing);
    m_hooks.markHeard(step.heard);
    switch (step.action) {
    case ReadAloud::Action::Idle:
    case ReadAloud::Action::Finished:
        timer->stop();
        showIdle(button);
        break;
    case ReadAloud::Action::Wait:
    case ReadAloud::Action::Skip:
        break;
    case ReadAloud::Action::Play:
        // Blue while its recording plays; red once it has been heard.
        if (QLabel* label = m_hooks.label(step.line))
            LessonStyle::setColour(label, LessonStyle::kReading);
        m_hooks.play(m_hooks.recording(step.sentence), LessonText::sentencePinyin(m_lines, step.line));
        break;
    }
}

void ReadAloudRunner::showIdle(ImageControl* button) {
    if (!button)
        return;
    button->setToolTip(kReadHint);
    button->setPicture(QStringLiteral("img_qwld"));
}

} // namespace zaruvi
