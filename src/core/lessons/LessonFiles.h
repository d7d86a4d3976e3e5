#pragma once

#include "course_data/AppFolder.h"

#include <QString>
#include <QStringList>

namespace zaruvi {

// The files of lesson n in data/lesson/<n>/ and the titles of the 54 lessons.
class LessonFiles {
public:
    static constexpr int kLessonCount = 54;
    // The lesson chooser's items, lesson 1 first.
    static const QStringList& titles();

    LessonFiles(const AppFolder& folder, int number);

    int number() const { return m_number; }
    QString text() const;     // <n>.txt
    QString notes() const;    // <n>_bj.txt
    QString newWords() const; // <n>_sc.txt
    QString writing() const;  // <n>_sz.txt
    // <n>-<k>.mp3: sentence k of the text, 0 the title.
    QString sentenceRecording(int sentence) const;
    // <n>-c<i>.mp3: the word on line i (from 0) of the new words; the writing items use the same names.
    QString wordRecording(int index) const;
    // <name>.swf with the name exactly as the writing file gives it.
    QString movie(const QString& name) const;

private:
    QString file(const QString& name) const;

    AppFolder m_folder;
    int m_number;
    QString m_n;
};

} // namespace zaruvi
