#include "pinyin/PinyinConverter.h"

#include "characters/CharacterTexts.h"

namespace zaruvi {

PinyinConverter::PinyinConverter(QString py)
    : m_py(std::move(py))
    , m_index(m_py, QLatin1Char(' ')) {}

void PinyinConverter::append(QStringView character, Mode mode, QString& out) const {
    if (character != u"\r" && character != u" ") {
        const qsizetype space = m_index.of(character);
        if (space >= 0) {
            const qsizetype length = character.size();
            const QStringView win = window(m_py, space + 1, 15);
            const qsizetype p = win.indexOf(u' ', length);
            if (mode == Mode::CharactersWithPinyin)
                out += character;
            if (p >= length)
                out += win.mid(length, p - length + 1);
            return;
        }
    }
    out += character;
}

qsizetype PinyinConverter::convert(QStringView input, qsizetype from, qsizetype to, Mode mode,
                                   QString& out) const {
    to = std::min(to, input.size());
    qsizetype i = from;
    while (i < to) {
        const qsizetype n = characterLength(input, i);
        append(input.mid(i, n), mode, out);
        i += n;
    }
    return std::max(i, from);
}

QString PinyinConverter::convertAll(QStringView input, Mode mode) const {
    QString out;
    out.reserve(input.size() * 4);
    convert(input, 0, input.size(), mode, out);
    return ReplaceScriptG(out);
}

} // namespace zaruvi
