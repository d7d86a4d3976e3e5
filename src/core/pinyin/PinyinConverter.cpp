#include "pinyin/PinyinConverter.h"

#include "characters/CharacterTexts.h"

namespace zaruvi {

PinyinConverter::PinyinConverter(QString py)
    : m_py(std::move(py))
    , m_index(m_py, QLatin1Char(' ')) {}

void PinyinConverter::append(QChar c, Mode mode, QString& out) const {
    if (c != QLatin1Char('\r') && c != QLatin1Char(' ')) {
        const qsizetype space = m_index.of(c);
        if (space >= 0) {
            const QStringView win = window(m_py, space + 1, 15);
            const qsizetype p = win.indexOf(u' ');
            if (mode == Mode::CharactersWithPinyin)
                out += c;
            if (p > 0)
                out += win.mid(1, p);
            return;
        }
    }
    out += c;
}

void PinyinConverter::convert(QStringView input, qsizetype from, qsizetype to, Mode mode,
                              QString& out) const {
    to = std::min(to, input.size());
    for (qsizetype i = from; i < to; ++i)
        append(input[i], mode, out);
}

QString PinyinConverter::convertAll(QStringView input, Mode mode) const {
    QString out;
    out.reserve(input.size() * 4);
    convert(input, 0, input.size(), mode, out);
    return ReplaceScriptG(out);
}

} // namespace zaruvi
