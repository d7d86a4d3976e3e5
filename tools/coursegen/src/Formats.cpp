#include "Formats.h"

#include "characters/ReadingTexts.h"

namespace coursegen {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

QString ScriptG(QString pinyin) {
    return pinyin.replace(QChar(u'g'), QChar(u'\u0261'));
}

QString Hz3500Text(const QVector<CharRow>& rows) {
    // Character k at position 2k - 1, each followed by one separator unit.
    QString out;
    for (const CharRow& r : rows)
        if (r.index <= kLevelOne)
            out += r.ch + QChar(u' ');
    return out;
}

namespace {
QString entries(const QVector<CharRow>& rows, QString CharRow::*field, bool scriptG) {
    // " 字pinyin" entries; a final space and line break, as the lookup never reads the last unit.
    QString out;
    for (const CharRow& r : rows)
        out += QChar(u' ') + r.ch + (scriptG ? ScriptG(r.*field) : r.*field);
    return out + QChar(u' ') + kCrLf;
}
} // namespace

QString PyText(const QVector<CharRow>& rows) {
    return entries(rows, &CharRow::pinyin, true);
}

QString WsText(const QVector<CharRow>& rows) {
    // Sound names are file names, never shown: they keep the plain g, so every reader (including the
    // writing page, which builds movie names from them as they stand) finds its file.
    return entries(rows, &CharRow::sound, false);
}

QString DzjmText(const QVector<CharRow>& rows) {
    QString out;
    for (const CharRow& r : rows)
        if (r.index <= kLevelOne && !r.readings.isEmpty())
            out += r.ch + r.readings + kCrLf;
    return out;
}

QString HzjmText(const QVector<CharRow>& rows) {
    // Lines are found as CR LF + character, so the text starts with a line break.
    QString out = kCrLf;
    for (const CharRow& r : rows)
        if (r.index <= kLevelOne)
            out += r.ch + QChar(u' ') + r.radical + QChar(u' ') + r.strokes + QChar(u' ') + r.structure +
                   QChar(u' ') + r.gloss + QStringLiteral(" [") + r.words + kCrLf;
    return out;
}

QString CsText(const QVector<WordRow>& rows) {
    // n word/词性 /pinyin/English/ abbreviations  \  — the page shows 词性 + "(" + abbreviations + ")",
    // e.g. "动、名 ( v. 、n. )"; the unit before the backslash is dropped by the reader.
    QString out;
    for (const WordRow& r : rows) {
        const QString cn = r.posChinese.split(QChar(u','), Qt::SkipEmptyParts).join(QChar(u'、'));
        const QString en = r.posEnglish.split(QChar(u','), Qt::SkipEmptyParts).join(QStringLiteral(" 、"));
        out += QString::number(r.number) + r.word + QChar(u'/') + cn + QStringLiteral(" /") + r.pinyin +
               QChar(u'/') + r.english + QStringLiteral("/ ") + en + QStringLiteral("  \\") + kCrLf;
    }
    return out;
}

QString PoemsText(const QVector<KeyedText>& poems) {
    // Key, then filler so the text starts four units after the key's first digit; the text ends before the
    // unit that precedes the next key. The key after the last poem closes the file.
    QString out;
    int last = 0;
    for (const KeyedText& p : poems) {
        const QString key = zaruvi::ReadingTexts::poemKey(p.key);
        out += key + QString(4 - key.size(), QChar(u' '));
        out += p.title + kCrLf + p.author + kCrLf + kCrLf + p.lines.join(kCrLf) + kCrLf + QChar(u' ');
        last = p.key;
    }
    return out + zaruvi::ReadingTexts::poemKey(last + 1) + kCrLf;
}

QString JokesText(const QVector<KeyedText>& jokes) {
    // "[i]", then filler so the text starts five units after the "["; each text ends before the unit that
    // precedes the next "["; a "[" follows the last joke.
    QString out;
    for (const KeyedText& j : jokes) {
        const QString key = QChar(u'[') + QString::number(j.key) + QChar(u']');
        out += key + QString(qMax(0, 5 - int(key.size())), QChar(u' '));
        out += j.lines.join(kCrLf) + kCrLf + QChar(u' ');
    }
    return out + QChar(u'[') + kCrLf;
}

QByteArray Utf8LineList(const QStringList& lines) {
    QByteArray out("\xEF\xBB\xBF");
    for (const QString& l : lines)
        out += l.toUtf8() + "\r\n";
    return out;
}

} // namespace coursegen
