#include "characters/CharacterTexts.h"

namespace zaruvi {

namespace {

// One field up to the next space; without a space the field is empty and the rest stays as it is.
QStringView takeField(QStringView& rest) {
    const qsizetype space = rest.indexOf(u' ');
    if (space < 0)
        return {};
    const QStringView field = rest.left(space);
    rest = rest.mid(space + 1);
    return field;
}

} // namespace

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
    , m_dzjmIndex(m_dzjm) {
    for (qsizetype i = 0; i + 2 < m_hzjm.size(); ++i)
        if (m_hzjm[i] == u'\r' && m_hzjm[i + 1] == u'\n')
            if (!m_hzjmLines.contains(m_hzjm[i + 2].unicode()))
                m_hzjmLines.insert(m_hzjm[i + 2].unicode(), i);
}

QChar CharacterTexts::characterAt(int position) const {
    const qsizetype index = std::max(position, 1) - 1;
    return index < m_hz3500.size() ? m_hz3500[index] : QChar();
}

QString CharacterTexts::pinyin(QChar character) const {
    // The search for the closing space starts at the character itself, so a space has no pinyin.
    const qsizetype at = m_pyIndex.of(character);
    if (at < 0 || character == u' ')
        return {};
    // The final unit of the text is never read.
    return ReplaceScriptG(cutUntil(m_py, at + 1, u' ', m_py.size() - 1).toString());
}

QString CharacterTexts::soundName(QChar character) const {
    const qsizetype at = m_wsIndex.of(character);
    if (at < 0 || character == u' ')
        return {};
    return ReplaceScriptG(cutUntil(m_ws, at + 1, u' ', m_ws.size() - 1).toString()).trimmed();
}

QString CharacterTexts::readings(QChar character) const {
    const qsizetype at = m_dzjmIndex.of(character);
    if (at < 0)
        return {};
    const QStringView w = window(m_dzjm, at + 1, kReadingsWindow);
    const qsizetype end = w.indexOf(u"\r\n");
    return end < 0 ? QString() : w.left(end).toString();
}

std::optional<CharacterFacts> CharacterTexts::facts(QChar character) const {
    const auto it = m_hzjmLines.constFind(character.unicode());
    if (it == m_hzjmLines.constEnd())
        return std::nullopt;
    // CR LF, the character, one separator unit, then the radical.
    QStringView rest = window(m_hzjm, it.value() + 4, kFactsWindow);
    CharacterFacts f;
    f.radical = takeField(rest).toString();
    f.strokes = takeField(rest).toString();
    f.structure = takeField(rest).toString();
    const qsizetype open = rest.indexOf(u'[');
    if (open > 0)
        f.gloss = rest.left(open - 1).toString();
    const qsizetype end = rest.indexOf(u"\r\n");
    if (open >= 0 && end > open)
        f.words = rest.mid(open + 1, end - open - 1).toString();
    return f;
}

} // namespace zaruvi
