#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace zaruvi {

// The fixed cells of the three pinyin grids: columns from left to right, each listing its rows from the
// top. Cells not listed stay empty.
struct PinyinInventory {
    static QVector<QStringList> initials();      // the initials grid: 21 initials
    static QVector<QStringList> syllableTable(); // the syllable-table grid: 21 initials, then a, o, e, y
    static QVector<QStringList> finals();        // the finals grid: 36 finals
};

} // namespace zaruvi
