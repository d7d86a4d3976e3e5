#pragma once

#include <QString>

namespace zaruvi {

// The language file a dialog applies to its own captions for the language setting as read: "0" follows
// the system (1028 Traditional Chinese, 2052 Simplified Chinese, 1041 Japanese, anything else English),
// "1" Japanese, "2" Simplified Chinese, "3" English, "4" Traditional Chinese. Any other value, or one
// that is not a whole number, gives an empty name: no file is applied.
QString DialogLanguageName(const QString& setting, int systemLanguageId);

} // namespace zaruvi
