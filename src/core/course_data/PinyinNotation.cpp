#include "course_data/PinyinNotation.h"

#include <QHash>

namespace zaruvi {

namespace {

struct Row {
    const char16_t* numbered;
    const char16_t* forms[5]; // tones 0..4; nullptr where the row has no such tone
};

// ü rows list tone 0 fourth in the table text.
constexpr Row kRows[] = {
    {u"ang", {u"ang", u"āng", u"áng", u"ǎng", u"àng"}},
    {u"eng", {u"eng", u"ēng", u"éng", u"ěng", u"èng"}},
    {u"ing", {u"ing", u"īng", u"íng", u"ǐng", u"ìng"}},
    {u"ong", {u"ong", u"ōng", u"óng", u"ǒng", u"òng"}},
    {u"an", {u"an", u"ān", u"án", u"ǎn", u"àn"}},
    {u"en", {u"en", u"ēn", u"én", u"ěn", u"èn"}},
    {u"in", {u"in", u"īn", u"ín", u"ǐn", u"ìn"}},
    {u"un", {u"un", u"ūn", u"ún", u"ǔn", u"ùn"}},
    {u"ai", {u"ai", u"āi", u"ái", u"ǎi", u"ài"}},
    {u"ei", {u"ei", u"ēi", u"éi", u"ěi", u"èi"}},
    {u"ao", {u"ao", u"āo", u"áo", u"ǎo", u"ào"}},
    {u"ou", {u"ou", u"ōu", u"óu", u"ǒu", u"òu"}},
    {u"er", {u"er", u"ēr", u"ér", u"ěr", u"èr"}},
    {u"a", {u"a", u"ā", u"á", u"ǎ", u"à"}},
    {u"e", {u"e", u"ē", u"é", u"ě", u"è"}},
    {u"o", {u"o", u"ō", u"ó", u"ǒ", u"ò"}},
    {u"v", {u"ü", u"ǖ", u"ǘ", u"ǚ", u"ǜ"}},
    {u"i", {u"i", u"ī", u"í", u"ǐ", u"ì"}},
    {u"u", {u"u", u"ū", u"ú", u"ǔ", u"ù"}},
    {u"ve", {u"üe", u"üē", u"üé", u"üě", u"üè"}},
    {u"vn", {u"ün", u"ǖn", u"ǘn", u"ǚn", u"ǜn"}},
    {u"ue", {nullptr, u"uē", nullptr, u"uě", u"uè"}},
};

bool isUmlautRow(const Row& row) {
    return row.numbered[0] == u'v';
}

QString buildTable() {
    QString out;
    for (const Row& row : kRows) {
        const int normalOrder[] = {0, 1, 2, 3, 4};
        const int umlautOrder[] = {1, 2, 3, 0, 4};
        const int* order = isUmlautRow(row) ? umlautOrder : normalOrder;
        for (int i = 0; i < 5; ++i) {
            const int tone = order[i];
            if (!row.forms[tone])
                continue;
            out += QString::fromUtf16(row.numbered) + QString::number(tone) + u'(' +
                   QString::fromUtf16(row.forms[tone]) + QStringLiteral(")/");
        }
    }
    return out;
}

// Tone-marked form -> numbered form, read from the table text so the two never disagree.
const QHash<QString, QString>& lookup() {
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> out;
        const QString& table = PinyinNotation::toneMarkTable();
        for (const QString& entry : table.split(u'/', Qt::SkipEmptyParts)) {
            const qsizetype open = entry.indexOf(u'(');
            out.insert(entry.mid(open + 1, entry.size() - open - 2), entry.left(open));
        }
        return out;
    }();
    return map;
}

// Numbered final with its tone digit -> tone-marked form, from the same table text.
const QHash<QString, QString>& markedLookup() {
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> out;
        for (const QString& entry : PinyinNotation::toneMarkTable().split(u'/', Qt::SkipEmptyParts)) {
            const qsizetype open = entry.indexOf(u'(');
            out.insert(entry.left(open), entry.mid(open + 1, entry.size() - open - 2));
        }
        return out;
    }();
    return map;
}

} // namespace

const QString& PinyinNotation::toneMarkTable() {
    static const QString table = buildTable();
    return table;
}

std::optional<QString> PinyinNotation::numberedForm(const QString& syllable) {
    const QHash<QString, QString>& map = lookup();
    for (qsizetype k = syllable.size(); k >= 1; --k) {
        const auto it = map.constFind(syllable.right(k));
        if (it == map.constEnd())
            continue;
        const QString numbered = syllable.left(syllable.size() - k) + it.value();
        if (numbered.contains(u'0'))
            return syllable + u'0';
        return numbered;
    }
    return std::nullopt;
}

std::optional<QString> PinyinNotation::toneMarkedForm(const QString& numbered) {
    if (numbered.size() < 2)
        return std::nullopt;
    QChar digit = numbered.back();
    if (digit == u'5') // dictionaries write the neutral tone as 5
        digit = u'0';
    if (digit < u'0' || digit > u'4')
        return std::nullopt;
    QString letters = numbered.left(numbered.size() - 1).toLower();
    letters.replace(QStringLiteral("u:"), QStringLiteral("v")).replace(QChar(0x00FC), QChar(u'v'));
    const QHash<QString, QString>& map = markedLookup();
    for (qsizetype k = letters.size(); k >= 1; --k) {
        const auto it = map.constFind(letters.right(k) + digit);
        if (it == map.constEnd())
            continue;
        QString marked = letters.left(letters.size() - k) + it.value();
        marked.replace(QChar(u'v'), QChar(0x00FC));
        if (numbered.front().isUpper())
            marked[0] = marked[0].toUpper();
        return marked;
    }
    return std::nullopt;
}

QString PinyinNotation::replaceScriptG(QString text) {
    text.replace(QChar(0x0261), QChar(u'g'));
    return text;
}

int PinyinNotation::toneOfMark(QChar mark) {
    switch (mark.unicode()) {
    case 0x0304:
        return 1;
    case 0x0301:
        return 2;
    case 0x030C:
        return 3;
    case 0x0300:
        return 4;
    default:
        return 0;
    }
}

QChar PinyinNotation::markOfTone(int tone) {
    static const char16_t marks[] = {0, 0x0304, 0x0301, 0x030C, 0x0300};
    return tone >= 1 && tone <= 4 ? QChar(marks[tone]) : QChar();
}

} // namespace zaruvi
