#include "Lookups.h"

#include "characters/CharacterTexts.h"
#include "characters/HskVocabulary.h"
#include "characters/ReadingTexts.h"
#include "course_data/PinyinNotation.h"

namespace coursegen {

using zaruvi::CharacterTexts;
using zaruvi::StartupTexts;

namespace {
QChar single(const QString& ch) {
    return ch.size() == 1 ? ch[0] : QChar();
}
} // namespace

std::optional<QString> EntryAfter(const QString& text, const QString& ch) {
    StartupTexts t;
    t.py = text;
    const QString value = CharacterTexts(t).pinyin(single(ch));
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

QString NumberedSyllable(const QString& syllable) {
    return zaruvi::PinyinNotation::numberedForm(syllable).value_or(QString());
}

std::optional<HzjmFields> HzjmLookup(const QString& hzjm, const QString& ch) {
    StartupTexts t;
    t.hzjm = hzjm;
    const auto f = CharacterTexts(t).facts(single(ch));
    if (!f)
        return std::nullopt;
    return HzjmFields{f->radical, f->strokes, f->structure, f->gloss, f->words};
}

QString DzjmLookup(const QString& dzjm, const QString& ch) {
    StartupTexts t;
    t.dzjm = dzjm;
    return CharacterTexts(t).readings(single(ch));
}

std::optional<CsEntry> CsLookup(const QString& cs, int number) {
    const zaruvi::HskEntry e = zaruvi::HskVocabulary(cs).entry(number);
    if (e.number.isEmpty())
        return std::nullopt;
    return CsEntry{e.number, e.word, e.partOfSpeech, e.pinyin, e.english};
}

std::optional<QString> PoemLookup(const QString& poems, int k) {
    const QString text = zaruvi::ReadingTexts::poem(poems, k);
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

std::optional<QString> JokeLookup(const QString& jokes, int i) {
    const QString text = zaruvi::ReadingTexts::joke(jokes, i);
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

QString PoemKey(int k) {
    return zaruvi::ReadingTexts::poemKey(k);
}

} // namespace coursegen
