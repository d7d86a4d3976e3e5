#pragma once

#include "app/StartupTexts.h"
#include "course_data/TextWindow.h"

#include <QString>

#include <optional>

namespace zaruvi {

// The facts of a character cut from its line of the hzjm text.
struct CharacterFacts {
    QString radical;
    QString strokes;
    QString structure;
    QString gloss;
    QString words;
};

// Lookups of one character in the start-up texts. Each answer is the one a first-occurrence search over
// the whole text gives; the first occurrences are indexed once, so a lookup does not scan the text.
class CharacterTexts {
public:
    CharacterTexts() = default;
    explicit CharacterTexts(const StartupTexts& texts);

    // The unit at a 1-based position of the hz3500 text; a position below 1 reads as 1. Null past the end.
    QChar characterAt(int position) const;
    // The number of units of the hz3500 text.
    int listLength() const { return int(m_hz3500.size()); }

    // A character is one unit or a surrogate pair, looked up whole.
    // Tone-marked pinyin from the py text, script g replaced; empty when the character has no entry.
    QString pinyin(QStringView character) const;
    // Recording name from the ws text (script g replaced, trimmed); empty when there is none.
    QString soundName(QStringView character) const;
    // Readings text from the dzjm text; empty when the character has no line or the line does not fit.
    QString readings(QStringView character) const;
    // The hzjm line's fields; nullopt when the character has no line.
    std::optional<CharacterFacts> facts(QStringView character) const;

    QString pinyin(QChar c) const { return pinyin(QStringView(&c, 1)); }
    QString soundName(QChar c) const { return soundName(QStringView(&c, 1)); }
    QString readings(QChar c) const { return readings(QStringView(&c, 1)); }
    std::optional<CharacterFacts> facts(QChar c) const { return facts(QStringView(&c, 1)); }

    static constexpr qsizetype kReadingsWindow = 30;
    static constexpr qsizetype kFactsWindow = 200;

private:
    QString m_hz3500;
    QString m_py;
    QString m_ws;
    QString m_dzjm;
    QString m_hzjm;
    FirstOccurrence m_pyIndex;
    FirstOccurrence m_wsIndex;
    FirstOccurrence m_dzjmIndex;
    FirstAfter m_hzjmLines; // the index of the CR LF before each line's character
};

// Replaces every script g (U+0261) by g.
QString ReplaceScriptG(QString text);

} // namespace zaruvi
