#pragma once

#include "pinyin/PinyinConverter.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <unordered_map>
#include <vector>

namespace zaruvi {

class OfflineDictionary;

// Word-aware pinyin: runs of Chinese characters are split into the most probable words of the offline
// dictionary (word frequencies from its weights), each word read as the dictionary reads it, neutral tones
// included. A character left on its own is read by its neighbours where it has several common readings
// (了, 得, 着, 地, 长, 行, 还 …) and otherwise as the character-by-character converter reads it; what that
// converter copies (Latin letters, digits, punctuation, line breaks) is copied here too, so the output has
// the same shape: every read character followed by its syllable and one space.
//
// With tone changes on, 一 and 不 are written with the tones they are spoken with (不 before a fourth
// tone: bú; 一 before a fourth tone: yí, before the others: yì; 一 as a number or ordinal keeps yī). A third
// tone before a third tone is never rewritten: learners see the tone of each syllable as it is taught.
//
// Not for use from two threads at once: it keeps its caches and buffers between calls.
class WordPinyin {
public:
    using Mode = PinyinConverter::Mode;

    // Both must outlive this object; `words` may be null (then every character is read on its own).
    WordPinyin(const PinyinConverter& characters, const OfflineDictionary* words);

    // Converts the characters that start in units [from, to) of `input`, going on to the end of a run of
    // Chinese characters that crosses `to`, so no word is cut. Returns the unit where the next character
    // starts. The units before `from` are read only as context.
    qsizetype convert(QStringView input, qsizetype from, qsizetype to, Mode mode, bool toneChanges,
                      QString& out) const;
    // A whole text at once, script g replaced.
    QString convertAll(QStringView input, Mode mode, bool toneChanges) const;
    // The reading of every character of a text, one entry a character (empty where the character is
    // copied), script g replaced; what the check tool compares.
    QStringList readings(QStringView input, bool toneChanges) const;

    static bool isHan(QStringView text, qsizetype at) {
        if (at < 0 || at >= text.size())
            return false;
        const char16_t u = text[at].unicode();
        if ((u >= 0x3400 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF))
            return true;
        if (QChar::isHighSurrogate(u) && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
            const char32_t cp = QChar::surrogateToUcs4(u, text[at + 1].unicode());
            return cp >= 0x20000 && cp <= 0x3FFFF;
        }
        return false;
    }
    // 1-4 for a tone-marked syllable, 0 for one without a mark (the neutral tone).
    static int toneOf(QStringView syllable);

private:
    // Fills m_readings with the readings of the run of Chinese characters [from, to) of `input`, one a
    // character; null where the character-by-character rule applies unchanged.
    void readRun(QStringView input, qsizetype from, qsizetype to, bool toneChanges) const;
    // Walks [from, to) of `input` character by character: `other(at, length)` for a character outside the
    // Chinese runs, `han(at, length, reading)` for one inside (a null reading: no word gave it one). Returns
    // where it stopped.
    template <typename Other, typename Han>
    qsizetype walk(QStringView input, qsizetype from, qsizetype to, bool toneChanges, Other other,
                   Han han) const;
    // The syllables of the headword named by `key` (its first key) as shown (neutral tones of speech),
    // made the first time the split chooses the word: where its first lies in m_spans.
    quint32 word(QStringView text, int characters, quint32 key) const;
    // What the character-by-character rule reads (script g kept); empty for a character it copies.
    QStringView characterReading(QStringView character) const;
    // What the character rule appends for a one-unit character, as kept in m_unitRules.
    quint32 unitRule(char16_t unit) const {
        if (!m_unitRules.empty())
            if (const quint32* page = m_unitRules[unit >> 8].get(); page && page[unit & 0xFF] != ~0u)
                return page[unit & 0xFF];
        return makeUnitRule(unit);
    }
    quint32 makeUnitRule(char16_t unit) const;
    // Appends what the character-by-character rule makes of one character, as that rule would.
    class Writer;
    void appendByRule(QStringView character, Mode mode, Writer& out) const;

    const PinyinConverter& m_characters;
    const OfflineDictionary* m_words;
    // All bounded: one entry a headword of the dictionary the split chose, one a character met. Few
    // and small blocks, because every page of memory first written costs time of its own: a word's
    // syllables lie one after another in m_syllables, named by spans.
    struct Span {
        quint32 at;
        quint32 length;
    };
    struct WordSlot {
        quint32 key = ~0u; // ~0u: empty
        quint32 first = 0; // its first span
    };
    mutable std::vector<WordSlot> m_wordSlots;
    mutable std::size_t m_wordCount = 0;
    mutable std::vector<Span> m_spans;
    mutable QString m_syllables;
    mutable std::unordered_map<char32_t, QString> m_characterCache;
    // What the character rule appends for each one-unit character met, in both modes: its place in
    // m_rulePool << 10, the lengths in PinyinOnly << 5 and in CharactersWithPinyin (~0u until first
    // met), in pages of 256 units made as needed.
    mutable std::vector<std::unique_ptr<quint32[]>> m_unitRules;
    mutable QString m_rulePool;
    // Buffers of readRun, kept between runs so that a run allocates nothing once they have grown.
    mutable std::vector<qsizetype> m_starts;
    mutable std::vector<double> m_best;
    mutable std::vector<int> m_length;
    mutable std::vector<quint32> m_chosen; // the key, then the first span, of each word chosen
    mutable std::vector<char> m_wordStart;
    // Views into m_syllables, m_characterCache, static texts or m_changed; null: the character rule.
    mutable std::vector<QStringView> m_readings;
    // Readings with a changed tone, for the current run (a QString keeps its units where they are when
    // the vector moves it).
    mutable std::vector<QString> m_changed;
};

} // namespace zaruvi
