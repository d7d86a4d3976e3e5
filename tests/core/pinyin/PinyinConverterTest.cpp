#include "pinyin/PinyinConverter.h"

#include <gtest/gtest.h>

using namespace zaruvi;
using Mode = PinyinConverter::Mode;

namespace {
// The rule as written: search the py text from its start for every character. A character is one unit
// or a surrogate pair; a lone surrogate is not a character and is copied.
QString reference(const QString& py, const QString& input, Mode mode) {
    QString out;
    for (qsizetype i = 0; i < input.size();) {
        const bool pair = input[i].isHighSurrogate() && i + 1 < input.size() && input[i + 1].isLowSurrogate();
        const QString c = input.mid(i, pair ? 2 : 1);
        i += c.size();
        const bool lone = !pair && c[0].isSurrogate();
        const qsizetype at = (c == u"\r" || c == u" " || lone) ? -1 : py.indexOf(QStringLiteral(" ") + c);
        if (at < 0) {
            out += c;
            continue;
        }
        const QString win = py.mid(at + 1, 15);
        const qsizetype p = win.indexOf(u' ');
        if (mode == Mode::CharactersWithPinyin)
            out += c;
        if (p >= c.size())
            out += win.mid(c.size(), p - c.size() + 1);
    }
    return out.replace(QChar(0x0261), QLatin1Char('g'));
}
// Characters beyond the Basic Multilingual Plane, as the course's py text holds them: 𬉼 (U+2C27C) and 𬇕
// (U+2C1D5) share their first unit, 𠳐 (U+20CD0) has a script g, 𥻗 (U+25ED7) an entry 15 units long.
const QString kPy = QStringLiteral(
    " 中zhōng 国ɡuó 你nǐ 好hǎo 长cháng 长zhǎng 怪abcdefghijklmnopq 𬉼ǒu 𬇕wàn "
    "𠳐bānɡ 𥻗abcdefghijklm \r\n");
} // namespace

TEST(PinyinConverter, MatchesTheCharacterByCharacterRule) {
    const PinyinConverter conv(kPy);
    const QString inputs[] = {
        QString(),
        QStringLiteral("中国"),
        QStringLiteral("Hello 你"),
        QStringLiteral("你好\r\n中国"),
        QStringLiteral("长 怪 \r 外"),
        QStringLiteral("abc, 123."),
        QStringLiteral("𬇕𬉼 𠳐"),
        QStringLiteral("中𥻗国"),
        QStringLiteral("𪚥好"), // not in the text
    };
    for (const QString& in : inputs)
        for (Mode mode : {Mode::PinyinOnly, Mode::CharactersWithPinyin})
            EXPECT_EQ(conv.convertAll(in, mode), reference(kPy, in, mode)) << in.toStdString();
    EXPECT_EQ(conv.convertAll(QStringLiteral("中国"), Mode::PinyinOnly), QStringLiteral("zhōng guó "));
    EXPECT_EQ(conv.convertAll(QStringLiteral("Hello 你"), Mode::CharactersWithPinyin),
              QStringLiteral("Hello 你nǐ "));
    EXPECT_EQ(conv.convertAll(QStringLiteral("你好\r\n好"), Mode::PinyinOnly),
              QStringLiteral("nǐ hǎo \r\nhǎo "));
    // The window holds no space: the character gives nothing in pinyin-only mode.
    EXPECT_EQ(conv.convertAll(QStringLiteral("怪"), Mode::PinyinOnly), QString());
}

TEST(PinyinConverter, ASurrogatePairIsOneCharacter) {
    const PinyinConverter conv(kPy);
    const struct {
        QString input;
        Mode mode;
        QString expected;
    } cases[] = {
        {QStringLiteral("𬇕"), Mode::PinyinOnly, QStringLiteral("wàn ")},
        {QStringLiteral("𬉼𬇕"), Mode::CharactersWithPinyin, QStringLiteral("𬉼ǒu 𬇕wàn ")},
        {QStringLiteral("𠳐"), Mode::PinyinOnly, QStringLiteral("bāng ")},
        {QStringLiteral("𥻗"), Mode::PinyinOnly, QString()}, // 15 units hold no space
        {QStringLiteral("𪚥"), Mode::CharactersWithPinyin, QStringLiteral("𪚥")},
        {QString(QChar(0xD870)) + u'中', Mode::PinyinOnly, QString(QChar(0xD870)) + u"zhōng "_qs},
    };
    for (const auto& c : cases)
        EXPECT_EQ(conv.convertAll(c.input, c.mode), c.expected) << c.input.toStdString();

    // A run that ends inside a pair takes the pair whole and says where the next character starts.
    const QString input = QStringLiteral("中𬇕国");
    QString out;
    EXPECT_EQ(conv.convert(input, 0, 2, Mode::PinyinOnly, out), 3);
    EXPECT_EQ(out, QStringLiteral("zhōng wàn "));
    EXPECT_EQ(conv.convert(input, 3, 4, Mode::PinyinOnly, out), 4);
    EXPECT_EQ(out, QStringLiteral("zhōng wàn ɡuó "));
}

TEST(PinyinConverter, PartialRunsKeepTheScriptG) {
    const PinyinConverter conv(kPy);
    QString out;
    conv.convert(QStringLiteral("国中"), 0, 1, Mode::PinyinOnly, out);
    EXPECT_EQ(out, QStringLiteral("ɡuó "));
    EXPECT_EQ(PinyinConverter(QString()).convertAll(QStringLiteral("中"), Mode::PinyinOnly),
              QStringLiteral("中"));
}
