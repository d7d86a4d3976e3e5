#include "pinyin/PinyinConverter.h"

#include <gtest/gtest.h>

using namespace zaruvi;
using Mode = PinyinConverter::Mode;

namespace {
// The rule as written: search the py text from its start for every character.
QString reference(const QString& py, const QString& input, Mode mode) {
    QString out;
    for (QChar c : input) {
        const qsizetype at = (c == u'\r' || c == u' ') ? -1 : py.indexOf(QString(QLatin1Char(' ')) + c);
        if (at < 0) {
            out += c;
            continue;
        }
        const QString win = py.mid(at + 1, 15);
        const qsizetype p = win.indexOf(u' ');
        if (mode == Mode::CharactersWithPinyin)
            out += c;
        if (p > 0)
            out += win.mid(1, p);
    }
    return out.replace(QChar(0x0261), QLatin1Char('g'));
}
const QString kPy = QStringLiteral(" 中zhōng 国ɡuó 你nǐ 好hǎo 长cháng 长zhǎng 怪abcdefghijklmnopq \r\n");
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

TEST(PinyinConverter, PartialRunsKeepTheScriptG) {
    const PinyinConverter conv(kPy);
    QString out;
    conv.convert(QStringLiteral("国中"), 0, 1, Mode::PinyinOnly, out);
    EXPECT_EQ(out, QStringLiteral("ɡuó "));
    EXPECT_EQ(PinyinConverter(QString()).convertAll(QStringLiteral("中"), Mode::PinyinOnly),
              QStringLiteral("中"));
}
