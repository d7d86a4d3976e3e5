#include "app/StartupTexts.h"

#include "course_data/TextFiles.h"

namespace zaruvi {

StartupTexts StartupTexts::read(const AppFolder& folder) {
    auto scrambled = [&](const char* relative) {
        return Unscramble(ReadTextFile(folder.dataPath(QLatin1String(relative)), true));
    };
    StartupTexts t;
    t.py = scrambled("py/py.txt");
    t.ws = scrambled("py/ws.txt");
    t.hzjm = scrambled("py/hzjm.txt");
    t.cs = scrambled("hsk/cs.txt");
    t.hz3500 = ReadTextFile(folder.dataPath(QStringLiteral("xxnr/3500.txt")), true);
    t.dzjm = scrambled("py/dzjm.txt");
    return t;
}

} // namespace zaruvi
