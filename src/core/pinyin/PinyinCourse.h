#pragma once

#include <QString>

#include <optional>

namespace zaruvi {

// The fixed facts of the initials and finals: name characters, the syllable each plays, lessons.
struct InitialFacts {
    QString initial;
    QString nameCharacter;
    QString syllableFile; // in data/mp3/
};

struct FinalFacts {
    QString final;
    QString nameCharacter;
    QString syllableFile; // in data/mp3/
    bool hasLesson = false;
    bool hasMouthPicture = false;
};

namespace PinyinCourse {
inline constexpr int kInitialCount = 21;
inline constexpr int kFinalCount = 36;

// The number of a grid cell: 15 per column, counted down each column.
inline int cellNumber(int column, int row) {
    return 15 * column + row;
}

// nullopt for a number outside the table (an empty cell).
std::optional<InitialFacts> initial(int number);
std::optional<FinalFacts> final(int number);

// "data/bmp/b.bmp"
QString mouthPicture(const QString& sound);
// "View Lesson About - b"
QString lessonCaption(const QString& sound);
} // namespace PinyinCourse

} // namespace zaruvi
