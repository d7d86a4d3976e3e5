// Arbitrary bytes as the texts the writing and exercise pages read: the writing lessons (xxhz.txt) with
// the ws text, the word-pair exercise files and the polyphone lines.
#include "characters/WritingRules.h"
#include "course_data/TextFiles.h"
#include "course_data/TextWindow.h"
#include "pinyin/ExerciseBoard.h"

#include <cstddef>
#include <cstdint>

using namespace zaruvi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QStringList> lines = DecodeLineList(bytes);
    const QString text = lines->join(u'\n');

    for (int index : {-1, 0, 1, 5, 1000}) {
        const WritingRules::Lesson lesson = WritingRules::lesson(lines, index, QStringLiteral("xxhz.txt"));
        if (!lesson.items)
            continue;
        for (const QString& item : *lesson.items) {
            (void)WritingRules::movieName(text, item, index);
            (void)WritingRules::soundField(text, item);
        }
    }
    for (const QString& character : characters(QStringView(text).left(64)))
        (void)WritingRules::movieName(text, character, 0);

    const ExerciseBoard pairs = ExerciseBoard::wordPairs(*lines);
    for (int k = -1; k <= ExerciseBoard::kSpeakers; ++k)
        (void)ExerciseBoard::speakerText(k, false, pairs.py);
    for (const QString& line : *lines) {
        if (const std::optional<ExerciseBoard> board = ExerciseBoard::polyphone(line))
            for (int k = -1; k <= ExerciseBoard::kSpeakers; ++k)
                (void)ExerciseBoard::speakerText(k, true, board->py);
    }
    return 0;
}
