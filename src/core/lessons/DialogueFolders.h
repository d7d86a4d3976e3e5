#pragma once

#include "course_data/AppFolder.h"

#include <QString>
#include <QStringList>

namespace zaruvi {

// The everyday dialogues: eight category folders under data/dialog/, one subfolder per dialogue.
class DialogueFolders {
public:
    // The category names, which are also the folder names; never translated.
    static const QStringList& categories();

    // The dialogue folders of a category in the dialogue list's own order; empty when the category folder
    // is missing or holds none. Hidden folders are never listed.
    static QStringList list(const AppFolder& folder, const QString& category);
    // The list's own order: alphabetical without regard to case, then by code units.
    static QStringList inListOrder(QStringList names);
    // Ascending by plain UTF-16 code units, as the list is re-sorted when the page fills it on entry.
    static QStringList inCodeUnitOrder(QStringList names);

    // The current dialogue's key: category, a backslash, dialogue.
    static QString key(const QString& category, const QString& dialogue);

    DialogueFolders(const AppFolder& folder, const QString& category, const QString& dialogue);

    QString key() const { return key(m_category, m_dialogue); }
    QString text() const;     // dialog.txt
    QString newWords() const; // newword.txt
    // <k>.mp3: sentence k, from 1.
    QString sentenceRecording(int sentence) const;
    // sc<i>.mp3: the word on line i, from 1.
    QString wordRecording(int number) const;

private:
    QString file(const QString& name) const;

    AppFolder m_folder;
    QString m_category;
    QString m_dialogue;
};

} // namespace zaruvi
