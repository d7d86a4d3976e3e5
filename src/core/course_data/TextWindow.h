#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

namespace zaruvi {

// Course texts are searched by first occurrence and then cut from a window of fixed size; these helpers
// keep that arithmetic in one place. Positions here are 0-based indexes into the string.

// The units of `text` from `from` (inclusive) up to the first `stop` at or after `from` and before
// `limit`; an empty view when no `stop` lies in that range.
QStringView cutUntil(QStringView text, qsizetype from, QChar stop, qsizetype limit);

// `count` units starting at `from`, shortened at the end of the text.
QStringView window(QStringView text, qsizetype from, qsizetype count);

// The field of `rest` up to the next `separator`, which is consumed with it. Without a separator the
// field is empty and `rest` stays as it is.
QStringView takeField(QStringView& rest, QChar separator);

// The index of the first occurrence of every code unit in a text: the same answer as
// QString::indexOf(QChar) for every unit, found in constant time.
class FirstOccurrence {
public:
    FirstOccurrence() = default;
    explicit FirstOccurrence(QStringView text);
    // -1 when the unit does not occur.
    qsizetype of(QChar unit) const { return m_first.value(unit.unicode(), -1); }

private:
    QHash<char16_t, qsizetype> m_first;
};

// The index of the first occurrence of every two-unit sequence "<lead><unit>" for one fixed lead unit
// (a space before a character, a line feed before a line's first character): the same answer as
// QString::indexOf(QString(lead) + unit), in constant time. The index returned is that of the lead.
class FirstAfter {
public:
    FirstAfter() = default;
    FirstAfter(QStringView text, QChar lead);
    qsizetype of(QChar unit) const { return m_first.value(unit.unicode(), -1); }

private:
    QHash<char16_t, qsizetype> m_first;
};

} // namespace zaruvi
