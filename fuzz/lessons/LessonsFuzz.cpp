// Feeds arbitrary bytes, read as a line-list file, to the rules of the lesson and dialogue pages: the
// three-line layout, the new-word and writing-item splits and the read-aloud over the text.
#include "course_data/TextFiles.h"
#include "lessons/LessonText.h"
#include "lessons/NewWords.h"
#include "lessons/ReadAloud.h"

#include <cstddef>
#include <cstdint>

using namespace zaruvi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList lines = LessonText::withPlainG(
        DecodeLineList(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))));
    for (int j = 1; j <= lines.size(); ++j) {
        const QString& line = lines[j - 1];
        (void)LessonText::caption(j, line);
        (void)LessonText::lineTop(j);
        (void)LessonText::sentencePinyin(lines, j);
        const NewWords::LessonWord word = NewWords::splitLessonWord(line);
        (void)NewWords::isNumbered(word.word);
        (void)NewWords::lessonWordPinyin(word.rest);
        (void)NewWords::splitWritingItem(line);
        (void)NewWords::splitDialogueWord(line);
    }
    for (int first : {0, 5}) {
        ReadAloud reading;
        reading.start(int(lines.size()), first);
        // Every tick moves on or ends: the reading finishes within a tick per line and one more.
        for (qsizetype tick = 0; tick <= lines.size() + 6 && reading.isReading(); ++tick) {
            const ReadAloud::Step step = reading.tick(false);
            if (step.action == ReadAloud::Action::Play && (step.line < 1 || step.line > lines.size()))
                __builtin_trap();
        }
        if (reading.isReading())
            __builtin_trap();
    }
    return 0;
}
