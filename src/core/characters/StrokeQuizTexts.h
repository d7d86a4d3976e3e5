#pragma once

#include <QString>

namespace zaruvi {

// The stroke quiz's messages in the interface language (language code as the main state holds it: 1
// Japanese, 2 Simplified Chinese, 3 English, 4 Traditional Chinese; any other code keeps the page's
// designed Simplified Chinese). %1, %2, %3 as each text says.
enum class StrokeQuizText {
    Progress,    // stroke %1 of %2
    TryAgain,    // appended after a miss
    FollowHint,  // appended once the hint shows
    Done,        // the character is written
    Result,      // %1 strokes right first time of %2, %3 hints
    NoData,      // the stroke data file cannot be used
    NoCharacter, // %1 has no stroke data
};

QString StrokeQuizMessage(const QString& languageCode, StrokeQuizText text);

} // namespace zaruvi
