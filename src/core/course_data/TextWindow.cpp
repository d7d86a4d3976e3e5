#include "course_data/TextWindow.h"

#include <algorithm>
#include <optional>

namespace zaruvi {

QStringView cutUntil(QStringView text, qsizetype from, QChar stop, qsizetype limit) {
    limit = std::min(limit, text.size());
    if (from < 0 || from > limit)
        return {};
    for (qsizetype i = from; i < limit; ++i)
        if (text[i] == stop)
            return text.mid(from, i - from);
    return {};
}

QStringView window(QStringView text, qsizetype from, qsizetype count) {
    if (from < 0 || from >= text.size() || count <= 0)
        return {};
    return text.mid(from, std::min(count, text.size() - from));
}

QStringView takeField(QStringView& rest, QChar separator) {
    const qsizetype at = rest.indexOf(separator);
    if (at < 0)
        return {};
    const QStringView field = rest.left(at);
    rest = rest.mid(at + 1);
    return field;
}

namespace {

// The key of the character that starts at `i`: its code point for a surrogate pair, else the unit.
char32_t keyAt(QStringView text, qsizetype i) {
    const char16_t unit = text[i].unicode();
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(unit, text[i + 1].unicode());
    return unit;
}

// The key of a whole character given on its own; none for anything but one character.
std::optional<char32_t> keyOf(QStringView character) {
    if (character.isEmpty() || characterLength(character, 0) != character.size())
        return std::nullopt;
    return keyAt(character, 0);
}

} // namespace

qsizetype characterLength(QStringView text, qsizetype i) {
    if (i < 0 || i >= text.size())
        return 0;
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

QStringList characters(QStringView text) {
    QStringList out;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = characterLength(text, i);
        out.append(text.mid(i, n).toString());
        i += n;
    }
    return out;
}

FirstOccurrence::FirstOccurrence(QStringView text) {
    m_first.reserve(8192);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t key = keyAt(text, i);
        if (!m_first.contains(key))
            m_first.insert(key, i);
    }
}

qsizetype FirstOccurrence::of(QStringView character) const {
    const std::optional<char32_t> key = keyOf(character);
    return key ? m_first.value(*key, -1) : -1;
}

FirstAfter::FirstAfter(QStringView text, QStringView lead) {
    m_first.reserve(8192);
    const qsizetype n = lead.size();
    if (n == 0)
        return;
    for (qsizetype i = 0; i + n < text.size(); ++i) {
        if (text[i] != lead[0] || text.mid(i, n) != lead)
            continue;
        const char32_t key = keyAt(text, i + n);
        if (!m_first.contains(key))
            m_first.insert(key, i);
    }
}

qsizetype FirstAfter::of(QStringView character) const {
    const std::optional<char32_t> key = keyOf(character);
    return key ? m_first.value(*key, -1) : -1;
}

} // namespace zaruvi
