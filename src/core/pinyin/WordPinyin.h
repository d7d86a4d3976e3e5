#pragma once

#include "pinyin/PinyinConverter.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <deque>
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

    static bool isHan(QStringView text, qsizetype at);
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
    struct WordInfo {
        QStringList syllables; // empty: no reading with one syllable a character
        QStringList shown;     // the syllables as shown (neutral tones of speech)
        double logWeight = 0;
    };
    // The headword `text` of `characters` characters, named by its first key in the dictionary.
    const WordInfo& word(QStringView text, int characters, quint32 key) const;
    // What the character-by-character rule reads (script g kept); empty for a character it copies.
    const QString& characterReading(QStringView character) const;

    const PinyinConverter& m_characters;
    const OfflineDictionary* m_words;
    // Both bounded: one entry a headword of the dictionary, one a character met. A headword's slot is
    // its place in m_wordInfos (-1 until first met).
    mutable std::vector<qint32> m_wordSlot;
    mutable std::deque<WordInfo> m_wordInfos;
    mutable std::unordered_map<char32_t, QString> m_characterCache;
    // Buffers of readRun, kept between runs so that a run allocates nothing once they have grown.
    mutable std::vector<qsizetype> m_starts;
    mutable std::vector<double> m_best;
    mutable std::vector<int> m_length;
    mutable std::vector<const WordInfo*> m_chosen;
    mutable std::vector<bool> m_wordStart;
    mutable std::vector<QString> m_readings;
};

} // namespace zaruvi
