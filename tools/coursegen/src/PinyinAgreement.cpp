#include "PinyinAgreement.h"

#include "SpokenPinyin.h"

#include "course_data/PinyinNotation.h"
#include "course_data/TextWindow.h"
#include "pinyin/WordPinyin.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace coursegen {

QStringList SyllablesPerCharacter(const QString& numbered) {
    QStringList out;
    QString syllable;
    auto flush = [&] {
        if (syllable.isEmpty())
            return;
        // An erhua syllable stands for two characters: zhe4r = 这儿.
        if (syllable.size() > 2 && syllable.endsWith(u'r') && syllable[syllable.size() - 2].isDigit()) {
            out << syllable.chopped(1) << QStringLiteral("r");
        } else {
            out << syllable;
        }
        syllable.clear();
    };
    for (const QChar c : numbered) {
        if (c.isLetterOrNumber())
            syllable += c;
        else
            flush();
    }
    flush();
    return out;
}

QString NumberedReading(const QString& marked) {
    const QString lower = marked.toLower();
    if (lower == u"r")
        return lower;
    QString n = zaruvi::PinyinNotation::numberedForm(lower).value_or(lower);
    n.replace(u'ü', u'v');
    if (n.endsWith(u'0'))
        n.back() = QChar(u'5');
    return n;
}

QList<ReadingDifference> UnreviewedDifferences(const zaruvi::WordPinyin& engine, const QString& chinese,
                                               const QStringList& course,
                                               const QList<ReviewedReading>& reviewed, QList<int>* uses) {
    // The Chinese characters only: the readings of both sides line up with them.
    QStringList han;
    QStringList got;
    const QStringList all = engine.readings(chinese, true);
    qsizetype k = 0;
    for (qsizetype i = 0; i < chinese.size(); i += zaruvi::characterLength(chinese, i), ++k) {
        const QString character = chinese.mid(i, zaruvi::characterLength(chinese, i));
        // Every character the course gives a syllable (HanCount's), 〇 too, which the converter copies: "-".
        if (zaruvi::WordPinyin::isHan(chinese, i) || HanCount(character) == 1) {
            han << character;
            const QString reading = all.value(k);
            got << (reading.isEmpty() ? QStringLiteral("-") : NumberedReading(reading));
        }
    }
    // Syllables that do not line up with the characters are one difference of the whole text, never a pass.
    if (han.size() != course.size())
        return {{han.join(QString()), course.join(u' '), got.join(u' ')}};
    const qsizetype n = han.size();
    std::vector<bool> covered(size_t(n), false);
    // Rows by their first character, so a line is matched against the few rows that can start at each place.
    QHash<QString, QList<qsizetype>> byFirst;
    for (qsizetype i = 0; i < reviewed.size(); ++i)
        byFirst[zaruvi::characters(reviewed[i].text).value(0)].append(i);
    if (uses)
        uses->resize(reviewed.size());
    for (qsizetype at = 0; at < n; ++at)
        for (const qsizetype row : byFirst.value(han[at])) {
            const ReviewedReading* r = &reviewed[row];
            const QStringList text = zaruvi::characters(r->text);
            const QStringList c = r->course.split(u' ', Qt::SkipEmptyParts);
            const QStringList e = r->engine.split(u' ', Qt::SkipEmptyParts);
            const qsizetype len = text.size();
            if (c.size() != len || e.size() != len || at + len > n || han.mid(at, len) != text ||
                course.mid(at, len) != c || got.mid(at, len) != e)
                continue;
            for (qsizetype j = at; j < at + len; ++j)
                covered[size_t(j)] = true;
            if (uses)
                ++(*uses)[row];
        }
    QList<ReadingDifference> out;
    for (qsizetype i = 0; i < n;) {
        if (course[i] == got[i] || covered[size_t(i)]) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < n && course[end] != got[end] && !covered[size_t(end)])
            ++end;
        const qsizetype from = std::max<qsizetype>(0, i - 1);
        const qsizetype to = std::min(n, end + 1);
        out.append({han.mid(from, to - from).join(QString()), course.mid(from, to - from).join(u' '),
                    got.mid(from, to - from).join(u' ')});
        i = end;
    }
    return out;
}

} // namespace coursegen
