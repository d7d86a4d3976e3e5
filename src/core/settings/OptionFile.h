#pragma once

#include "course_data/AppFolder.h"
#include "settings/IniFile.h"

namespace zaruvi {

// The settings file beside the program, read afresh at every use. A program folder the learner cannot
// write to keeps the learner's settings in their own folder, starting from the installed file's.
inline IniFile OptionFile() {
    const AppFolder folder = AppFolder::current();
    const QString name = QStringLiteral("option.ini");
    if (!folder.usesUserFolders())
        return IniFile(folder.path(name));
    return IniFile(folder.writablePath(name), folder.programPath(name));
}

// Every key of option.ini, each named once with its section and the default most readers use.
enum class Option {
    Language,   // [language] language: "0" system, "1" Japanese, "2" Simplified, "3" English, "4" Traditional
    Version,    // [Version] Version: the installed course's version, shown in the main window
    NewVersion, // [Ver] new: the current version as the update dialog shows it
    StartUpdate,    // [start] update: anything but "0" checks for a new version at start-up
    DictSelect,     // [dict] select: "1" Dr.eye, anything else Google
    DictAutoSearch, // [dict] autosearch: "1" the capture popup looks words up by itself
    Bookmark,       // [dzxx] wz: the single-character bookmark; no default
};

struct OptionKey {
    QString section;
    QString key;
    QString defaultValue;
};

const OptionKey& optionKey(Option option);

// Reads with the key's usual default, or with the one a reader gives (the Options dialog reads the
// language with "0").
QString readOption(const IniFile& ini, Option option);
QString readOption(const IniFile& ini, Option option, const QString& defaultValue);
// Writes at once; false, with the system's reason, when the file cannot be written.
bool writeOption(IniFile& ini, Option option, const QString& value, QString* error = nullptr);

} // namespace zaruvi
