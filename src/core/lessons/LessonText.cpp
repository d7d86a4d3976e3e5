#include "lessons/LessonText.h"

#include "course_data/PinyinNotation.h"

namespace zaruvi::LessonText {

int lineTop(int line) {
    if (line <= 1)
        return 0;
    // Every step is a line pitch; each step out of a group (after lines 3, 6, 9, …) is a group pitch.
    const int steps = line - 1;
    const int groupSteps = steps / 3;
    return steps * kLinePitch + groupSteps * (kGroupPitch - kLinePitch);
}

bool isSentenceLine(int line) {
    return line >= 2 && (line - 2) % 3 == 0;
}

std::optional<int> sentenceNumber(int line) {
    if (!isSentenceLine(line))
        return std::nullopt;
    return (line - 2) / 3;
}

QString caption(int line, const QString& text) {
    if (line <= 3)
        return text;
    if (isSentenceLine(line))
        return QString::number((line - 2) / 3) + QLatin1Char('.') + text;
    return QStringLiteral("    ") + text;
}

std::optional<qsizetype> speakerPrefixLength(const QString& chinese) {
    // A name of one to six units, then a full-width or plain colon.
    for (qsizetype i = 0; i < chinese.size() && i <= 6; ++i) {
        const QChar c = chinese[i];
        if (c == u'：' || c == u':')
            return i >= 1 ? std::optional<qsizetype>(i + 1) : std::nullopt;
    }
    return std::nullopt;
}

QString sentencePinyin(const QStringList& lines, int line) {
    if (!isSentenceLine(line) || line - 2 < 0 || line > lines.size())
        return {};
    QString pinyin = PinyinNotation::replaceScriptG(lines[line - 2]);
    if (speakerPrefixLength(lines[line - 1])) {
        qsizetype colon = -1;
        for (qsizetype i = 0; i < pinyin.size(); ++i)
            if (pinyin[i] == u':' || pinyin[i] == u'：') {
                colon = i;
                break;
            }
        if (colon >= 0)
            pinyin = pinyin.mid(colon + 1);
    }
    return pinyin.trimmed();
}

QStringList withPlainG(QStringList lines) {
    for (QString& line : lines)
        line.replace(QChar(0x0261), QLatin1Char('g'));
    return lines;
}

} // namespace zaruvi::LessonText
