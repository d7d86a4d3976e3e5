#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zaruvi {

// The text of a lesson or a dialogue: a title group of three lines (the title sentence is line 2), then one
// group of three lines per sentence: a companion line, the sentence, a companion line. Lines count from 1;
// the program never looks inside a line except to number a sentence.
namespace LessonText {

inline constexpr int kLinePitch = 25;  // from one line of a group to the next
inline constexpr int kGroupPitch = 32; // from the last line of a group to the first of the next

// The top of `line` in the text view: 0 for line 1.
int lineTop(int line);

// Line 2 and every line j ≥ 4 with j − 2 divisible by 3 carry a sentence.
bool isSentenceLine(int line);
// The sentence number of such a line, (j − 2) / 3: 0 for the title; none for the other lines.
std::optional<int> sentenceNumber(int line);

// What the label of `line` shows: the title lines as they stand, a sentence after its number and a full
// stop ("3.…"), a companion line after four spaces.
QString caption(int line, const QString& text);

// The tone-marked pinyin that goes with the recording of sentence line `line`: the companion line above it.
// The recordings leave out a speaker's name ("玛丽：你好！" is spoken as "你好！"), so the name is taken off
// the pinyin too. Empty when there is no such line.
QString sentencePinyin(const QStringList& lines, int line);

// A name before a colon, as dialogues write their speakers; none when the line has no such prefix.
std::optional<qsizetype> speakerPrefixLength(const QString& chinese);

// Course texts spell pinyin's g as U+0261; shown text uses the plain letter.
QStringList withPlainG(QStringList lines);

} // namespace LessonText

} // namespace zaruvi
