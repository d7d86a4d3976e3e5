#include "lessons/NewWords.h"

#include "course_data/PinyinNotation.h"

#include <QStringList>

namespace zaruvi::NewWords {

QString trimBlanks(QStringView text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin).toString();
}

LessonWord splitLessonWord(const QString& line) {
    const qsizetype space = line.indexOf(u' ');
    if (space < 0)
        return {QString(), trimBlanks(line)};
    return {trimBlanks(QStringView(line).left(space)), trimBlanks(QStringView(line).mid(space + 1))};
}

WritingItem splitWritingItem(const QString& line) {
    const qsizetype space = line.indexOf(u' ');
    if (space < 0)
        return {QString(), line};
    return {trimBlanks(QStringView(line).left(space)), line.mid(space + 1)};
}

bool isNumbered(QStringView text) {
    return !text.isEmpty() && text[0] >= u'1' && text[0] <= u'9';
}

QString lessonWordPinyin(const QString& rest) {
    const QStringList words = rest.split(u' ', Qt::SkipEmptyParts);
    QStringList pinyin;
    for (const QString& w : words) {
        if (w.endsWith(u'.'))
            return PinyinNotation::replaceScriptG(pinyin.join(u' '));
        pinyin.append(w);
    }
    return {};
}

DialogueWord splitDialogueWord(const QString& line) {
    const qsizetype first = line.indexOf(u':');
    if (first < 0)
        return {QString(), QString(), trimBlanks(line)};
    const qsizetype second = line.indexOf(u':', first + 1);
    if (second < 0)
        return {trimBlanks(QStringView(line).left(first)), QString(),
                trimBlanks(QStringView(line).mid(first + 1))};
    return {trimBlanks(QStringView(line).left(first)),
            PinyinNotation::replaceScriptG(trimBlanks(QStringView(line).mid(first + 1, second - first - 1))),
            trimBlanks(QStringView(line).mid(second + 1))};
}

} // namespace zaruvi::NewWords
