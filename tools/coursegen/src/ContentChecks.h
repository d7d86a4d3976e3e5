#pragma once

#include "PinyinAgreement.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// Checks of what the course texts say against their sources and the reviewed tables of course/: English
// never cut inside a clause, no database notes in glosses, reviewed values where a review was done.
namespace coursegen {

// The pieces of an English text at the boundaries a shortened text may end on: "; " and ", ".
QStringList EnglishPieces(const QString& text);
// True when every piece of `shown` is a piece of `source`: the text was shortened or lost whole clauses
// only, so it ends where a clause or a part of one ended in the source.
bool MadeOfWholePieces(const QString& shown, const QString& source);
// The database note a gloss carries (a radical number, a code point, a note on Cantonese or Japanese use,
// a simplification note), or an empty string.
QString DatabaseNote(const QString& gloss);

// What the sources and reviewed tables say the data must hold; written by tools/coursegen/audit-sources.js.
struct ContentExpectations {
    struct Gloss {
        QString source;
        bool reviewed = false;
    };
    struct Structure {
        QString structure;
        bool sourcesDiffer = false;
        bool reviewed = false;
    };
    struct Card {
        QString category;
        int number = 0;
        QString name, english, pinyin;
    };
    struct Stroke {
        QString character, status, found;
    };
    QHash<QString, Gloss> glosses;        // the 3500 characters
    QStringList glossOrder;               // in list order
    QHash<QString, Structure> structures; // characters whose structure needed a decision
    QHash<QString, int> wordTier;         // every acceptable word: 0 common, 1 rare, 2 proper name
    QHash<QString, int> characterTier;    // best tier a character has; 3 none
    QHash<QString, QSet<QString>> reviewedWords;
    QHash<int, std::pair<QString, QString>> hsk; // number -> word, reviewed English
    QList<Card> cards;
    QList<Stroke> strokes;
    QList<ReviewedReading> readings; // course/pinyin-reviewed.tsv
};

// Reads the rows; nullopt (with the reason in *error) when the file cannot be read or a row is malformed.
std::optional<ContentExpectations> ReadContentExpectations(const QString& path, QString* error);

// A word of a character's word list passes the word rule: it is in the character's reviewed list, or the
// rule accepts it at the best tier the character has (common words before rare ones before names).
bool WordAllowed(const ContentExpectations& c, const QString& character, const QString& word);

} // namespace coursegen
