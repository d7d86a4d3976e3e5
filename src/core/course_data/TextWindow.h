#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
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

// A character of a text: a surrogate pair is one character of two units, every other unit one of one.
// The length of the character that starts at `i` (0 past the end).
qsizetype characterLength(QStringView text, qsizetype i);
// The characters of a text, each as a string of one or two units.
QStringList characters(QStringView text);

// The index of the first occurrence of every character in a text: the same answer as
// QString::indexOf(character) for every character, found in constant time. A surrogate pair is looked up
// whole; a lone surrogate unit is a character of its own and never matches half of a pair.
class FirstOccurrence {
public:
    FirstOccurrence() = default;
    explicit FirstOccurrence(QStringView text);
    // -1 when the character does not occur.
    qsizetype of(QStringView character) const;
    qsizetype of(QChar unit) const { return of(QStringView(&unit, 1)); }

private:
    QHash<char32_t, qsizetype> m_first;
};

// The index of the first occurrence of every sequence "<lead><character>" for one fixed lead (a space
// before a character, CR LF before a line's first character): the same answer as
// QString::indexOf(lead + character), in constant time, surrogate pairs taken whole as above. The index
// returned is that of the lead.
class FirstAfter {
public:
    FirstAfter() = default;
    FirstAfter(QStringView text, QStringView lead);
    FirstAfter(QStringView text, QChar lead)
        : FirstAfter(text, QStringView(&lead, 1)) {}
    qsizetype of(QStringView character) const;
    qsizetype of(QChar unit) const { return of(QStringView(&unit, 1)); }

private:
    QHash<char32_t, qsizetype> m_first;
};

} // namespace zaruvi
