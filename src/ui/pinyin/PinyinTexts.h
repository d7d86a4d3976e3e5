#pragma once

#include <QString>

namespace zaruvi {

// The built-in texts of the pinyin pages, compiled into the program. Lines are joined by CR LF, as the
// pages read them.
namespace PinyinTexts {
// The description store of the initials and finals pages (hidden memo TntMemo3).
const QString& descriptionStore();
// The syllable groups (TntMemo12) and the syllable key (TntEdit2) of the syllable table.
const QString& syllableGroups();
const QString& syllableKey();
} // namespace PinyinTexts

} // namespace zaruvi
