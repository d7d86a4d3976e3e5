#include "Lookups.h"

#include "Formats.h"

#include <QHash>

namespace coursegen {

std::optional<QString> EntryAfter(const QString& text, const QString& ch)
{
    const qsizetype at = text.indexOf(ch);
    if (at < 0)
        return std::nullopt;
    const qsizetype from = at + ch.size();
    const qsizetype limit = text.size() - 1; // the final unit is never read
    const qsizetype space = text.indexOf(QChar(u' '), from);
    if (space < 0 || space >= limit)
        return std::nullopt;
    return text.mid(from, space - from).replace(QChar(u'\u0261'), QChar(u'g')).trimmed();
}

namespace {
const QHash<QString, QString>& toneTable()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        const char16_t* rows[][6] = {
            {u"ang", u"ang", u"āng", u"áng", u"ǎng", u"àng"}, {u"eng", u"eng", u"ēng", u"éng", u"ěng", u"èng"},
            {u"ing", u"ing", u"īng", u"íng", u"ǐng", u"ìng"}, {u"ong", u"ong", u"ōng", u"óng", u"ǒng", u"òng"},
            {u"an", u"an", u"ān", u"án", u"ǎn", u"àn"},       {u"en", u"en", u"ēn", u"én", u"ěn", u"èn"},
            {u"in", u"in", u"īn", u"ín", u"ǐn", u"ìn"},       {u"un", u"un", u"ūn", u"ún", u"ǔn", u"ùn"},
            {u"ai", u"ai", u"āi", u"ái", u"ǎi", u"ài"},       {u"ei", u"ei", u"ēi", u"éi", u"ěi", u"èi"},
            {u"ao", u"ao", u"āo", u"áo", u"ǎo", u"ào"},       {u"ou", u"ou", u"ōu", u"óu", u"ǒu", u"òu"},
            {u"er", u"er", u"ēr", u"ér", u"ěr", u"èr"},       {u"a", u"a", u"ā", u"á", u"ǎ", u"à"},
            {u"e", u"e", u"ē", u"é", u"ě", u"è"},             {u"o", u"o", u"ō", u"ó", u"ǒ", u"ò"},
            {u"v", u"ü", u"ǖ", u"ǘ", u"ǚ", u"ǜ"},             {u"i", u"i", u"ī", u"í", u"ǐ", u"ì"},
            {u"u", u"u", u"ū", u"ú", u"ǔ", u"ù"},             {u"ve", u"üe", u"üē", u"üé", u"üě", u"üè"},
            {u"vn", u"ün", u"ǖn", u"ǘn", u"ǚn", u"ǜn"},       {u"ue", nullptr, u"uē", nullptr, u"uě", u"uè"},
        };
        for (const auto& row : rows)
            for (int tone = 0; tone <= 4; ++tone)
                if (row[tone + 1])
                    t.insert(QString::fromUtf16(row[tone + 1]), QString::fromUtf16(row[0]) + QString::number(tone));
        return t;
    }();
    return table;
}
} // namespace

QString NumberedSyllable(const QString& s)
{
    for (qsizetype k = s.size(); k >= 1; --k) {
        const auto it = toneTable().constFind(s.right(k));
        if (it == toneTable().constEnd())
            continue;
        const QString numbered = s.left(s.size() - k) + *it;
        return numbered.contains(QChar(u'0')) ? s + QChar(u'0') : numbered;
    }
    return {};
}

std::optional<HzjmFields> HzjmLookup(const QString& text, const QString& ch)
{
    const qsizetype at = text.indexOf(QStringLiteral("\r\n") + ch);
    if (at < 0)
        return std::nullopt;
    const QString window = text.mid(at + 2 + ch.size() + 1, 200);
    HzjmFields f;
    const qsizetype s1 = window.indexOf(QChar(u' '));
    const qsizetype s2 = s1 < 0 ? -1 : window.indexOf(QChar(u' '), s1 + 1);
    const qsizetype s3 = s2 < 0 ? -1 : window.indexOf(QChar(u' '), s2 + 1);
    const qsizetype open = s3 < 0 ? -1 : window.indexOf(QChar(u'['), s3 + 1);
    const qsizetype end = open < 0 ? -1 : window.indexOf(QStringLiteral("\r\n"), open);
    if (end < 0)
        return std::nullopt;
    f.radical = window.left(s1);
    f.strokes = window.mid(s1 + 1, s2 - s1 - 1);
    f.structure = window.mid(s2 + 1, s3 - s2 - 1);
    f.gloss = window.mid(s3 + 1, open - 1 - (s3 + 1));
    f.words = window.mid(open + 1, end - open - 1);
    return f;
}

QString DzjmLookup(const QString& text, const QString& ch)
{
    const qsizetype at = text.indexOf(ch);
    if (at < 0)
        return {};
    const QString window = text.mid(at + ch.size(), 30);
    const qsizetype end = window.indexOf(QStringLiteral("\r\n"));
    return end < 0 ? QString() : window.left(end);
}

std::optional<CsEntry> CsLookup(const QString& text, int number)
{
    const QString n = QString::number(number);
    const qsizetype at = text.indexOf(n);
    if (at < 0)
        return std::nullopt;
    const qsizetype end = text.indexOf(QChar(u'\\'), at);
    if (end < 0 || end >= text.size() - 1)
        return std::nullopt;
    const QString entry = text.mid(at, end - at);
    const QStringList parts = entry.mid(n.size()).split(QChar(u'/'));
    if (parts.size() != 5 || parts[4].isEmpty())
        return std::nullopt;
    return CsEntry{n, parts[0], parts[1], parts[2], parts[3], parts[4].left(parts[4].size() - 1)};
}

std::optional<QString> PoemLookup(const QString& text, int k)
{
    const qsizetype at = text.indexOf(PoemKey(k));
    if (at < 0)
        return std::nullopt;
    const QString window = text.mid(at + 4, 4000);
    const qsizetype next = window.indexOf(PoemKey(k + 1));
    if (next < 1)
        return std::nullopt;
    return window.left(next - 1);
}

std::optional<QString> JokeLookup(const QString& text, int i)
{
    const qsizetype at = text.indexOf(QChar(u'[') + QString::number(i) + QChar(u']'));
    if (at < 0)
        return std::nullopt;
    const QString window = text.mid(at + 5, 4000);
    const qsizetype next = window.indexOf(QChar(u'['));
    if (next < 1)
        return std::nullopt;
    return window.left(next - 1);
}

} // namespace coursegen
