#include "pinyin/ExerciseBoard.h"

#include <algorithm>

namespace zaruvi {

ExerciseBoard ExerciseBoard::wordPairs(const QStringList& lines) {
    ExerciseBoard b;
    const int m = std::min<int>(lines.size(), kLabels);
    for (int j = 0; j < m; ++j) {
        b.hz[j] = lines[j].left(2);
        b.py[j] = lines[j].mid(2, 15);
    }
    const int shown = std::max(1, (m + 1) / 2);
    for (int k = 0; k < shown; ++k)
        b.speakers[k] = true;
    return b;
}

std::optional<ExerciseBoard> ExerciseBoard::polyphone(const QString& line) {
    if (line.isEmpty() || !(line[0] >= QLatin1Char('0') && line[0] <= QLatin1Char('9')))
        return std::nullopt;
    ExerciseBoard b;
    // Four readings fit the board; more are not shown.
    const int n = std::min(line[0].unicode() - u'0', 4);
    for (int r = 0; r < n; ++r)
        b.speakers[4 * r] = true;
    QString rest = line.mid(1, 300);
    for (int r = 0; r < n; ++r) {
        const qsizetype open = rest.indexOf(QLatin1Char('('));
        const qsizetype close = rest.indexOf(QLatin1Char(')'), open + 1);
        if (open < 0 || close < 0)
            break;
        b.py[8 * r] = rest.mid(open + 1, close - open - 1);
        b.hz[8 * r].clear();
        rest = rest.mid(close + 1);
        const qsizetype next = rest.indexOf(QLatin1Char('('));
        QString words = next >= 0 ? rest.left(next) : QString();
        rest = next >= 0 ? rest.mid(next) : QString();
        for (int w = 1; !words.isEmpty(); ++w) {
            const qsizetype lb = words.indexOf(QLatin1Char('['));
            const qsizetype rb = lb < 0 ? -1 : words.indexOf(QLatin1Char(']'), lb + 1);
            // Text without a "[" … "]" pair (a trailing space, say) is not a word.
            if (rb < 0)
                break;
            const int slot = 8 * r + (w <= 3 ? w : w + 1);
            if (w <= 6 && slot < kLabels) {
                b.hz[slot] = words.left(lb);
                b.py[slot] = words.mid(lb + 1, rb - lb - 1);
            }
            words = words.mid(rb + 1);
        }
    }
    return b;
}

QString ExerciseBoard::speakerText(int k, bool polyphoneMode, const QStringList& py) {
    const auto at = [&py](int i) { return i >= 0 && i < py.size() ? py[i] : QString(); };
    if (polyphoneMode && (k == 0 || k == 4 || k == 8))
        return QStringList{at(2 * k + 1), at(2 * k + 2), at(2 * k + 3),
                           at(2 * k + 5), at(2 * k + 6), at(2 * k + 7)}
            .join(QLatin1Char(' '));
    if (polyphoneMode && k == 12)
        return QStringList{at(25), at(26), at(27)}.join(QLatin1Char(' '));
    return at(2 * k) + QLatin1Char(' ') + at(2 * k + 1);
}

const QStringList& ExerciseBoard::contrastItems() {
    static const QStringList items =
        QStringLiteral(
            "an-an an-ang ang-an ang-ang c-ch ch-c en-en en-eng eng-en eng-eng in-in in-ing ing-in "
            "ing-ing l-l l-n n-l n-n ong-ong s-sh sh-s z-zh zh-z")
            .split(u' ');
    return items;
}

const QStringList& ExerciseBoard::discriminationItems() {
    static const QStringList items =
        QStringLiteral("an-ang ch-c en-eng j-zh n-l q-ch sh-s uan-uang zh-z x-sh").split(u' ');
    return items;
}

const QStringList& ExerciseBoard::polyphoneItems() {
    static const QStringList items = [] {
        QStringList list;
        for (QChar c :
             QStringLiteral("阿背奔别屏卜刨参藏曾差颤场朝称重臭处畜揣传创答担弹当倒的得调恶分缝干更勾行好"))
            list.append(QString(c));
        return list;
    }();
    return items;
}

QString ExerciseBoard::contrastFile(const QString& item) {
    return QStringLiteral("data/exercise/") + item + QStringLiteral(".txt");
}

QString ExerciseBoard::discriminationFile(const QString& item) {
    return QStringLiteral("data/exercise/by/") + item + QStringLiteral(".txt");
}

QString ExerciseBoard::polyphoneFile() {
    return QStringLiteral("data/exercise/dyz/dyz.txt");
}

} // namespace zaruvi
