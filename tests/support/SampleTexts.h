#pragma once

#include <QString>

namespace zaruvi::test {

// An HSK word list of `count` entries in the file's shape, entry 1 being the sample word 学习.
inline QString csText(int count) {
    QString text = QStringLiteral("1学习/动、名 /xué xí/learn; study/ v. 、n.  \\\r\n");
    for (int n = 2; n <= count; ++n)
        text += QString::number(n) + QStringLiteral("词/名/cí/word/n. \\\r\n");
    return text;
}

} // namespace zaruvi::test
