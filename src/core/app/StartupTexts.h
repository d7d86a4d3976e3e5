#pragma once

#include "course_data/AppFolder.h"

#include <QString>

namespace zaruvi {

// The six course texts held in memory from start-up on, each one whole data file.
struct StartupTexts {
    QString py;     // data/py/py.txt, unscrambled
    QString ws;     // data/py/ws.txt, unscrambled
    QString hzjm;   // data/py/hzjm.txt, unscrambled
    QString cs;     // data/hsk/cs.txt, unscrambled
    QString hz3500; // data/xxnr/3500.txt
    QString dzjm;   // data/py/dzjm.txt, unscrambled

    // Reads them in the order py, ws, hzjm, cs, hz3500, dzjm. A missing file leaves its text empty.
    static StartupTexts read(const AppFolder& folder);
};

} // namespace zaruvi
