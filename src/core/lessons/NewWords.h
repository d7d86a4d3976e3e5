#pragma once

#include <QString>
#include <QStringView>

namespace zaruvi {

// The one-line-per-item files beside a lesson or dialogue text: new words and writing items.
namespace NewWords {

// Removes the blanks (code units up to U+0020) at both ends, as the course texts were trimmed.
QString trimBlanks(QStringView text);

// A new word of a lesson: the word before the first space and the rest after it, both trimmed. A line
// without a space is all rest.
struct LessonWord {
    QString word;
    QString rest;
};
LessonWord splitLessonWord(const QString& line);

// A writing item: the caption before the first space (trimmed) and the movie name after it, untrimmed, so a
// blank at the end of the line is part of the file name. A line without a space is all movie name.
struct WritingItem {
    QString caption;
    QString movieName;
};
WritingItem splitWritingItem(const QString& line);

// Word labels and writing captions react to clicks only when numbered: the text begins with 1 to 9.
bool isNumbered(QStringView text);

// The tone-marked pinyin at the start of a lesson word's rest ("huàn qián v. to exchange money"): the
// words before the first one that ends in a full stop (the part of speech). Empty when there is none.
QString lessonWordPinyin(const QString& rest);

// A new word of a dialogue: Chinese, pinyin and English split at the first two colons, each trimmed, the
// pinyin with the plain g. Further colons belong to the English; with one colon the pinyin is empty; with
// none the whole line is English.
struct DialogueWord {
    QString chinese;
    QString pinyin;
    QString english;
};
DialogueWord splitDialogueWord(const QString& line);

} // namespace NewWords

} // namespace zaruvi
