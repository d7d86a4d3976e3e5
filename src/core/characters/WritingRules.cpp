#include "characters/WritingRules.h"

#include "course_data/TextWindow.h"

namespace zaruvi {

QStringList WritingRules::firstLessonItems() {
    QStringList items;
    for (const QChar c : QStringLiteral("一二三四五六七八九十百千万个上中下左右前后东西南北金木水"))
        items.append(QString(c));
    return items;
}

WritingRules::Lesson WritingRules::lesson(const std::optional<QStringList>& lines, int index,
                                          const QString& path) {
    Lesson out;
    if (!lines) {
        out.error = QStringLiteral("Cannot open file \"%1\".").arg(path);
        return out;
    }
    if (index < 0 || index >= lines->size()) {
        out.error = QStringLiteral("List index out of bounds (%1)").arg(index);
        return out;
    }
    // One item per character; a surrogate pair is one character.
    out.items = characters(lines->at(index));
    return out;
}

QString WritingRules::soundField(const QString& ws, const QString& character) {
    if (character.isEmpty())
        return {};
    const qsizetype at = ws.indexOf(character);
    if (at < 0)
        return {};
    const QString window = ws.mid(at, 10);
    const qsizetype space = window.indexOf(QLatin1Char(' '), character.size());
    if (space < 0)
        return {};
    return window.mid(character.size(), space - character.size());
}

QString WritingRules::movieName(const QString& ws, const QString& character, int lessonIndex) {
    QString name = soundField(ws, character) + QLatin1Char('_') + QString::number(lessonIndex);
    name = name.trimmed();
    name.remove(QLatin1Char('\r'));
    name.remove(QLatin1Char('\n'));
    return name;
}

QString WritingRules::moviePath(const QString& name) {
    return QStringLiteral("swf\\") + name + QStringLiteral(".swf");
}

QString WritingRules::entryMoviePath() {
    return QStringLiteral("swf\\zhong1_1.swf");
}

} // namespace zaruvi
