#include "lessons/ReadAloud.h"

#include "lessons/LessonText.h"

namespace zaruvi {

void ReadAloud::start(int lineCount, int firstPosition) {
    m_reading = true;
    m_lineCount = lineCount;
    m_position = firstPosition;
    m_sounding = 0;
}

int ReadAloud::stop() {
    m_reading = false;
    const int heard = m_sounding;
    m_sounding = 0;
    return heard;
}

ReadAloud::Step ReadAloud::tick(bool playing) {
    Step step;
    if (!m_reading)
        return step;
    // The read position names a 1-based line. A text whose last line carries a sentence (the companion
    // line after it missing) still has that sentence read.
    const bool lastLineToRead = m_position == m_lineCount && LessonText::isSentenceLine(m_position);
    if (m_position >= m_lineCount && !lastLineToRead) {
        step.action = Action::Finished;
        step.heard = stop();
        return step;
    }
    if (playing) {
        step.action = Action::Wait;
        return step;
    }
    step.heard = m_sounding;
    m_sounding = 0;
    if (!LessonText::isSentenceLine(m_position)) {
        ++m_position;
        step.action = Action::Skip;
        return step;
    }
    step.action = Action::Play;
    step.line = m_position;
    step.sentence = *LessonText::sentenceNumber(m_position);
    m_sounding = m_position;
    ++m_position;
    return step;
}

} // namespace zaruvi
