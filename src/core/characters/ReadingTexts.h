#pragma once

#include <QString>
#include <QStringList>

namespace zaruvi {

// The reading texts: idiom titles held by the program, poems and jokes cut from their keyed files.
namespace ReadingTexts {

// The 32 idiom titles in the order of their story files 0 … 31.
const QStringList& idiomTitles();

// The key of poem k: k with "00" before it when it has one digit (001 … 009, 10 … 99, 100 …).
QString poemKey(int k);

// Poem k: from the fourth unit after its key's first digit up to the unit before the next poem's key,
// which must lie within the 4000 units that begin the poem. Empty when either key is missing.
QString poem(QStringView poems, int k);

// Joke i: from the fifth unit after its key "[i]" up to the unit before the next "[", which must lie
// within the 4000 units that begin the joke. Empty when the key or the following "[" is missing.
QString joke(QStringView jokes, int i);

inline constexpr qsizetype kWindow = 4000;

} // namespace ReadingTexts

} // namespace zaruvi
