#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zaruvi {
class WordPinyin;
}

// The course's shown pinyin against the word-aware converter of the conversion page, so that the course
// and the page read a text alike. Every place where the two differ was looked at once and either the
// course was mended or the difference was listed, with its reason, in course/pinyin-reviewed.tsv.
namespace coursegen {

// A listed difference: wherever `text` stands in a line, the course reads it `course` and the converter
// `engine` (numbered syllables as the voice reads them, hao3 ma5; "-" where the converter copies the
// character), and that is right for the reason given.
struct ReviewedReading {
    QString text, course, engine, reason;
};

// A difference no row lists: the Chinese around it (the differing characters and one on either side),
// with both readings of that text.
struct ReadingDifference {
    QString text, course, engine;
};

// One syllable a character of a numbered text (the audit's spoken form): erhua zhe4r gives zhe4 and r;
// punctuation is dropped.
QStringList SyllablesPerCharacter(const QString& numbered);

// The numbered form (ü as v, 5 for the neutral tone) of one tone-marked syllable; "r" stays "r".
QString NumberedReading(const QString& marked);

// The differences between the course's syllables of `chinese` (one a Chinese character, in order) and the
// converter's reading of it with tone changes of 一 and 不 on, leaving out those
// `reviewed` lists. `uses`, when given, counts for each row of `reviewed` the places it covered (a row that
// covers none is stale).
QList<ReadingDifference> UnreviewedDifferences(const zaruvi::WordPinyin& engine, const QString& chinese,
                                               const QStringList& course,
                                               const QList<ReviewedReading>& reviewed,
                                               QList<int>* uses = nullptr);

} // namespace coursegen
