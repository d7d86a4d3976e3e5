#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zaruvi {

// Rules of the writing page: lesson lists, movie names and the saved picture's file name.
class WritingRules {
public:
    // Lesson 1's characters, the list's content before any lesson is chosen.
    static QStringList firstLessonItems();

    struct Lesson {
        std::optional<QStringList> items; // one item per character of the lesson's line (a pair is one)
        QString error;                    // why there are none
    };
    // Lesson `index` (0-based) from the lines of xxhz.txt; nullopt lines = the file could not be read.
    static Lesson lesson(const std::optional<QStringList>& lines, int index, const QString& path);

    // The sound name field of `character` in the ws text: the units after the character up to the next
    // space, within the 10 units that begin with it (empty when the character or the space is not there).
    static QString soundField(const QString& ws, const QString& character);
    // field + "_" + lesson index, trimmed, line breaks removed.
    static QString movieName(const QString& ws, const QString& character, int lessonIndex);
    // Data-folder relative path of a movie: swf\<name>.swf.
    static QString moviePath(const QString& name);
    // The movie shown whenever the page is entered.
    static QString entryMoviePath();

    // ".bmp" is always appended, also to a name that ends in it.
    static QString bitmapFileName(const QString& chosen) { return chosen + QStringLiteral(".bmp"); }

    static constexpr int kDefaultPenWidth = 5;
    static constexpr int kMinPenWidth = 1;
    static constexpr int kMaxPenWidth = 20;
};

} // namespace zaruvi
