#include "characters/CharacterTexts.h"

namespace zaruvi {

QString ReplaceScriptG(QString text) {
    text.replace(QChar(0x0261), QLatin1Char('g'));
    return text;
}

CharacterTexts::CharacterTexts(const StartupTexts& texts)
    : m_hz3500(texts.hz3500)
    , m_py(texts.py)
    , m_ws(texts.ws)
    , m_dzjm(texts.dzjm)
    , m_hzjm(texts.hzjm)
    , m_pyIndex(m_py)
    , m_wsIndex(m_ws)
    , m_dzjmIndex(m_dzjm)
    , m_hzjmLines(m_hzjm, u"\r\n") {}

QChar CharacterTexts::characterAt(int position) const {
    const qsizetype index = std::max(position, 1) - 1;
    return index < m_hz3500.size() ? m_hz3500[index] : QChar();
}

QString CharacterTexts::pinyin(QStringView character) const {
    // The search for the closing space starts at the character itself, so a space has no pinyin.
    const qsizetype at = m_pyIndex.of(character);
    if (at < 0 || character == u" ")
        return {};
    // The final unit of the text is never read.
    return ReplaceScriptG(cutUntil(m_py, at + character.size(), u' ', m_py.size() - 1).toString());
}

QString CharacterTexts::soundName(QStringView character) const {
    const qsizetype at = m_wsIndex.of(character);
    if (at < 0 || character == u" ")
        return {};
    return ReplaceScriptG(cutUntil(m_ws, at + character.size(), u' ', m_ws.size() - 1).toString()).trimmed();
}

QString CharacterTexts::readings(QStringView character) const {
    const qsizetype at = m_dzjmIndex.of(character);
    if (at < 0)
        return {};
    const QStringView w = window(m_dzjm, at + character.size(), kReadingsWindow);
    const qsizetype end = w.indexOf(u"\r\n");
    return end < 0 ? QString() : w.left(end).toString();
}

std::optional<CharacterFacts> CharacterTexts::facts(QStringView character) const {
    const qsizetype at = m_hzjmLines.of(character);
    if (at < 0)
        return std::nullopt;
    // CR LF, the character, one separator unit, then the radical.
    QStringView rest = window(m_hzjm, at + 2 + character.size() + 1, kFactsWindow);
    CharacterFacts f;
    f.radical = takeField(rest, u' ').toString();
    f.strokes = takeField(rest, u' ').toString();
    f.structure = takeField(rest, u' ').toString();
    const qsizetype open = rest.indexOf(u'[');
    if (open > 0)
        f.gloss = rest.left(open - 1).toString();
    const qsizetype end = rest.indexOf(u"\r\n");
    if (open >= 0 && end > open)
        f.words = rest.mid(open + 1, end - open - 1).toString();
    return f;
}

} // namespace zaruvi
