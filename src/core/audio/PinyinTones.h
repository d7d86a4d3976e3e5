#pragma once

#include <QString>

#include <vector>

namespace zaruvi {

// One syllable of a pinyin text, with the tone a speaker gives it in that place.
struct TextSyllable {
    QString written;  // lower case as written, tone mark kept: "hǎo"
    int tone = 0;     // as written: 1 to 4, 0 for the neutral tone
    int expected = 0; // as spoken: a third tone before another third tone in the same phrase is a second
    bool halfThird = false; // an expected third tone with more to follow in its phrase: low, no final rise
    bool phraseEnd = false; // the last syllable before a punctuation mark or the end of the text
};

// Splits a pinyin text into syllables and gives each the tone it is spoken with. The text is what a
// page shows: tone-marked words with capitals and punctuation ("Mǎlì: Nǐ hǎo!"), or numbered syllables
// (hao3, lv4, ma0, ma5). The course writes the changed tones of 一 and 不 into its pinyin (yì měiyuán,
// bú shì) and its voice says them as written, so they are taken as written; the third-tone change is
// left to the speaker and applied here: in a run of third tones inside one phrase every one but the last
// is said as a second tone. A leading speaker's name ("Mǎlì:") is not spoken and is dropped. Words that
// are not pinyin make the whole text unusable: the result is then empty.
class PinyinTones {
public:
    static std::vector<TextSyllable> parse(const QString& text);

    // Whether `letters` (toneless, v or ü for ü) is a syllable of Mandarin.
    static bool isSyllable(const QString& letters);
};

} // namespace zaruvi
