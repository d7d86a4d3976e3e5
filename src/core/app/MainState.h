#pragma once

#include "app/StartupTexts.h"

#include <QString>

namespace zaruvi {

// The main window's state that the pages share.
struct MainState {
    QString yy = QStringLiteral("3"); // the interface language code, as the setting holds it
    QString hoverCode = QStringLiteral("0");
    QString menuLevel = QStringLiteral("1");
    int characterPosition = 1;
    QString version = QStringLiteral("4.51");
    StartupTexts texts;
};

} // namespace zaruvi
