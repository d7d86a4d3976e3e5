#include "app/PinyinInventory.h"

namespace zaruvi {

using namespace Qt::StringLiterals;

namespace {
QStringList firstFifteenInitials() {
    return {u"b"_s, u"p"_s, u"m"_s, u"f"_s, u"d"_s, u"t"_s, u"n"_s, u"l"_s,
            u"g"_s, u"k"_s, u"h"_s, u"j"_s, u"q"_s, u"x"_s, u"zh"_s};
}
} // namespace

QVector<QStringList> PinyinInventory::initials() {
    return {firstFifteenInitials(), {u"ch"_s, u"sh"_s, u"r"_s, u"z"_s, u"c"_s, u"s"_s}};
}

QVector<QStringList> PinyinInventory::syllableTable() {
    return {firstFifteenInitials(),
            {u"ch"_s, u"sh"_s, u"r"_s, u"z"_s, u"c"_s, u"s"_s, u"a"_s, u"o"_s, u"e"_s, u"y"_s}};
}

QVector<QStringList> PinyinInventory::finals() {
    return {{u"a"_s, u"o"_s, u"e"_s, u"i"_s, u"u"_s, u"ü"_s, u"er"_s, u"ai"_s, u"ei"_s, u"ao"_s, u"ou"_s,
             u"an"_s, u"en"_s, u"ia"_s, u"ie"_s},
            {u"in"_s, u"ua"_s, u"uo"_s, u"üe"_s, u"ün"_s, u"ang"_s, u"eng"_s, u"ong"_s, u"iao"_s, u"iou"_s,
             u"ian"_s, u"ing"_s, u"uai"_s, u"uei"_s, u"uan"_s},
            {u"uen"_s, u"üan"_s, u"iang"_s, u"iong"_s, u"uang"_s, u"ueng"_s}};
}

} // namespace zaruvi
