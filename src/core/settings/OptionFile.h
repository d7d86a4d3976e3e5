#pragma once

#include "course_data/AppFolder.h"
#include "settings/IniFile.h"

namespace zaruvi {

// The settings file beside the program, read afresh at every use.
inline IniFile OptionFile() { return IniFile(AppFolder::current().path(QStringLiteral("option.ini"))); }

} // namespace zaruvi
