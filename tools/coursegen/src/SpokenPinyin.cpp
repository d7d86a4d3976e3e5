#include "SpokenPinyin.h"

#include "course_data/PinyinNotation.h"

#include <QStringList>

#include <algorithm>

namespace coursegen {

namespace {

// The text is worked on decomposed: ǚ = u + U+0308 + U+030C.
using zaruvi::PinyinNotation;

bool isCombining(QChar c) {
    return c.unicode() >= 0x0300 && c.unicode() <= 0x036F;
}

bool isLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || isCombining(c);
}

bool isVowel(QChar c) {
    return c == u'a' || c == u'e' || c == u'i' || c == u'o' || c == u'u' || c == u'ü';
}

struct Syllable {
    QString letters; // ü precomposed
    int tone = 0;
    bool ok = false;
};

// A decomposed piece -> its letters and tone; not ok with two tone marks or another combining character.
Syllable decode(QStringView piece) {
    Syllable s;
    for (qsizetype i = 0; i < piece.size(); ++i) {
        const QChar c = piece[i];
        if (!isCombining(c)) {
            s.letters += c;
        } else if (c.unicode() == 0x0308 && s.letters.endsWith(u'u')) {
            s.letters.back() = QChar(u'ü');
        } else if (const int t = PinyinNotation::toneOfMark(c); t && !s.tone) {
            s.tone = t;
        } else {
            return s;
        }
    }
    s.ok = true;
    return s;
}

// Where the spelling puts the mark: on a or e; on the o of ou; else on the last vowel; on the n of ń ň ǹ
// and the m of ḿ. -1 when the syllable cannot carry this tone's mark.
qsizetype markPosition(const QString& letters, int tone) {
    for (qsizetype i = 0; i < letters.size(); ++i)
        if (letters[i] == u'a' || letters[i] == u'e')
            return i;
    if (const qsizetype ou = letters.indexOf(QStringLiteral("ou")); ou >= 0)
        return ou;
    for (qsizetype i = letters.size() - 1; i >= 0; --i)
        if (isVowel(letters[i]) && letters[i] != u'a' && letters[i] != u'e')
            return i;
    if (letters.startsWith(u'n') && tone > 1)
        return 0;
    if (letters == QStringLiteral("m") && tone == 2)
        return 0;
    return -1;
}

// The decomposed spelling of a syllable with its mark.
QString spelled(const QString& letters, int tone) {
    const qsizetype at = tone ? markPosition(letters, tone) : -2;
    QString out;
    for (qsizetype i = 0; i < letters.size(); ++i) {
        out += letters[i] == u'ü' ? QStringLiteral("u\u0308") : QString(letters[i]);
        if (i == at)
            out += PinyinNotation::markOfTone(tone);
    }
    return out;
}

// All ways (stopping at two) to cut a decomposed lower-case word into syllables.
void cuts(const QString& word, qsizetype at, QList<Syllable>& done, const QSet<QString>& syllables,
          QList<QList<Syllable>>& found) {
    if (found.size() > 1)
        return;
    if (at == word.size()) {
        found.append(done);
        return;
    }
    for (qsizetype end = word.size(); end > at; --end) {
        if (end < word.size() && isCombining(word[end]))
            continue; // a mark belongs to the letter before it
        const QStringView piece = QStringView(word).mid(at, end - at);
        if (at > 0 && (piece[0] == u'a' || piece[0] == u'o' || piece[0] == u'e'))
            continue;
        const Syllable s = decode(piece);
        if (!s.ok || !syllables.contains(s.letters))
            continue;
        if (piece.size() != word.size() && !std::any_of(s.letters.begin(), s.letters.end(), isVowel))
            continue; // m, n, ng only as words of their own
        if (s.tone && spelled(s.letters, s.tone) != piece)
            continue;
        done.append(s);
        cuts(word, end, done, syllables, found);
        done.removeLast();
    }
}

QString numbered(const Syllable& s) {
    return QString(s.letters).replace(u'ü', u'v') + QString::number(s.tone ? s.tone : 5);
}

} // namespace

QSet<QString> KeySyllables(const QString& keyText) {
    QSet<QString> out;
    for (const QString& entry : keyText.split(QChar(u' '), Qt::SkipEmptyParts)) {
        QString s;
        for (QChar c : entry.trimmed()) {
            if ((c >= u'a' && c <= u'z') || c == u'ü')
                s += c;
            else
                break;
        }
        if (!s.isEmpty())
            out.insert(s);
    }
    return out;
}

std::optional<QString> SpokenPinyin(const QString& shown, const QSet<QString>& syllables, QString* error) {
    const QString text = QString(shown).replace(QChar(0x0261), u'g').normalized(QString::NormalizationForm_D);
    QStringList out;
    // A sentence end stays; a comma gives way to a sentence end.
    auto mark = [&out](QChar m) {
        if (out.isEmpty())
            return;
        QString& last = out.last();
        const QChar prev = last.back();
        const bool punctuated = prev == u',' || prev == u'.' || prev == u'!' || prev == u'?';
        if (punctuated && (prev != u',' || m == u','))
            return;
        if (punctuated)
            last.chop(1);
        last += m;
    };
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    static const QString separators = QStringLiteral("'\u2019-");
    static const QString ends = QStringLiteral(".!?\u3002\uFF01\uFF1F");
    static const QString breaks = QStringLiteral(",;:\uFF0C\u3001\uFF1B\uFF1A\u2014\u2013\u2026");
    static const QString dropped =
        QStringLiteral("\"'\u2019\u201C\u201D\u2018()\uFF08\uFF09\u300A\u300B\u00AB\u00BB");
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (isLetter(c) && !isCombining(c)) {
            QStringList parts{QString()};
            while (i < text.size()) {
                if (isLetter(text[i])) {
                    parts.last() += text[i].toLower();
                } else if (separators.contains(text[i]) && i + 1 < text.size() && isLetter(text[i + 1])) {
                    parts.append(QString());
                } else {
                    break;
                }
                ++i;
            }
            for (const QString& word : parts) {
                QList<QList<Syllable>> found;
                QList<Syllable> done;
                cuts(word, 0, done, syllables, found);
                bool erhua = false;
                if (found.isEmpty() && word.size() > 1 && word.endsWith(u'r')) {
                    cuts(word.chopped(1), 0, done, syllables, found);
                    erhua = true;
                }
                const QString written = word.normalized(QString::NormalizationForm_C);
                if (found.isEmpty())
                    return fail(QStringLiteral("\"%1\" is not pinyin").arg(written));
                if (found.size() > 1)
                    return fail(
                        QStringLiteral("\"%1\" splits into syllables in more than one way").arg(written));
                for (const Syllable& s : found.first())
                    out.append(numbered(s));
                if (erhua)
                    out.last() += u'r';
            }
            continue;
        }
        if (ends.contains(c)) {
            const qsizetype k = ends.indexOf(c) % 3;
            mark(QStringLiteral(".!?")[k]);
        } else if (breaks.contains(c)) {
            mark(u',');
        } else if (!c.isSpace() && !dropped.contains(c)) {
            return fail(QStringLiteral("\"%1\" is not pinyin").arg(c));
        }
        ++i;
    }
    return out.join(u' ');
}

int CharactersSpoken(const QString& numbered) {
    int n = 0;
    for (QString s : numbered.split(u' ', Qt::SkipEmptyParts)) {
        while (!s.isEmpty() && !s.back().isLetterOrNumber())
            s.chop(1);
        n += s.size() >= 2 && s.back() == u'r' && s[s.size() - 2].isDigit() ? 2 : 1;
    }
    return n;
}

int HanCount(const QString& text) {
    int n = 0;
    for (const char32_t c : text.toUcs4())
        if (QChar::script(c) == QChar::Script_Han)
            ++n;
    return n;
}

} // namespace coursegen
