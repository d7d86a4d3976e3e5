#include "pinyin/DescriptionStore.h"

namespace zaruvi {

Description DescriptionStore::lookup(const QString& key) const {
    Description d;
    const qsizetype at = m_text.indexOf(QLatin1Char('|') + key);
    if (at < 0)
        return d;
    QString memo = m_text.mid(at + 1);
    const qsizetype end = memo.indexOf(QLatin1Char('|'));
    if (end >= 0)
        memo.truncate(end);
    const qsizetype open = memo.indexOf(QLatin1Char('['));
    if (open > 0) {
        const qsizetype close = memo.indexOf(QLatin1Char(']'), open + 1);
        const QStringView list =
            close > open ? QStringView(memo).mid(open + 1, close - open - 1) : QStringView();
        for (const QString& entry : splitList(list))
            d.examples.append(example(entry));
        d.hasExampleList = true;
        memo.truncate(open);
    }
    d.text = memo;
    return d;
}

QStringList DescriptionStore::splitList(QStringView list) {
    QStringList out;
    const auto blank = [](QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; };
    qsizetype i = 0;
    const qsizetype n = list.size();
    while (i < n && blank(list[i]))
        ++i;
    while (i < n && list[i].unicode() != 0) {
        QString entry;
        if (list[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (list[i] == QLatin1Char('"')) {
                    if (i + 1 < n && list[i + 1] == QLatin1Char('"')) {
                        entry += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                entry += list[i++];
            }
        } else {
            const qsizetype start = i;
            while (i < n && list[i].unicode() > 32 && list[i] != QLatin1Char(','))
                ++i;
            entry = list.mid(start, i - start).toString();
        }
        out.append(entry);
        while (i < n && blank(list[i]))
            ++i;
        if (i < n && list[i] == QLatin1Char(',')) {
            if (i + 1 == n)
                out.append(QString());
            do
                ++i;
            while (i < n && blank(list[i]));
        }
    }
    return out;
}

DescriptionExample DescriptionStore::example(const QString& entry) {
    QString pinyin = entry.mid(2);
    pinyin.replace(QLatin1Char('_'), QLatin1Char(' '));
    return {entry.left(2), pinyin};
}

} // namespace zaruvi
