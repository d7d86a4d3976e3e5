#include "pinyin/PinyinCourse.h"

#include <QStringList>

namespace zaruvi::PinyinCourse {

namespace {
const QStringList& initials() {
    static const QStringList list =
        QStringLiteral("b p m f d t n l g k h j q x zh ch sh r z c s").split(u' ');
    return list;
}
const QString& initialNames() {
    static const QString names = QStringLiteral("波坡摸佛得特讷勒哥科喝基欺希知蚩诗日资雌思");
    return names;
}
const QStringList& initialFiles() {
    static const QStringList list =
        QStringLiteral(
            "bo1 po1 mo1 fo1 de1 te1 ne1 le1 ge1 ke1 he1 ji1 qi1 xi1 zhi1 chi1 shi1 ri1 zi1 ci1 si1")
            .split(u' ');
    return list;
}
struct FinalRow {
    const char16_t* final;
    const char16_t* name;
    const char16_t* file;
    bool lesson;
};
constexpr FinalRow kFinals[] = {
    {u"a", u"啊", u"a1", true},        {u"o", u"喔", u"o1", true},        {u"e", u"鹅", u"e1", true},
    {u"i", u"衣", u"yi1", true},       {u"u", u"乌", u"wu1", true},       {u"ü", u"迂", u"yu1", true},
    {u"er", u"儿", u"er2", true},      {u"ai", u"哀", u"ai1", true},      {u"ei", u"欸", u"ei1", true},
    {u"ao", u"熬", u"ao1", true},      {u"ou", u"欧", u"ou1", true},      {u"an", u"安", u"an1", true},
    {u"en", u"恩", u"en1", true},      {u"ia", u"呀", u"ya1", false},     {u"ie", u"耶", u"ye1", true},
    {u"in", u"因", u"yin1", true},     {u"ua", u"蛙", u"wa1", false},     {u"uo", u"窝", u"wo1", false},
    {u"üe", u"约", u"yue1", true},     {u"ün", u"晕", u"yun1", true},     {u"ang", u"昂", u"ang1", true},
    {u"eng", u"亨", u"eng1", true},    {u"ong", u"轰", u"ong1", true},    {u"iao", u"腰", u"yao1", false},
    {u"iou", u"优", u"you1", false},   {u"ian", u"烟", u"yan1", false},   {u"ing", u"英", u"ying1", true},
    {u"uai", u"歪", u"wai1", false},   {u"uei", u"威", u"wei1", false},   {u"uan", u"弯", u"wan1", false},
    {u"uen", u"温", u"wen1", false},   {u"üan", u"冤", u"yuan1", false},  {u"iang", u"央", u"yang1", false},
    {u"iong", u"雍", u"yong1", false}, {u"uang", u"汪", u"wang1", false}, {u"ueng", u"翁", u"weng1", false},
};
static_assert(std::size(kFinals) == kFinalCount);
} // namespace

std::optional<InitialFacts> initial(int number) {
    if (number < 0 || number >= kInitialCount)
        return std::nullopt;
    return InitialFacts{initials()[number], initialNames().mid(number, 1),
                        initialFiles()[number] + QStringLiteral(".mp3")};
}

std::optional<FinalFacts> final(int number) {
    if (number < 0 || number >= kFinalCount)
        return std::nullopt;
    const FinalRow& row = kFinals[number];
    return FinalFacts{QString::fromUtf16(row.final), QString::fromUtf16(row.name),
                      QString::fromUtf16(row.file) + QStringLiteral(".mp3"), row.lesson, number <= 4};
}

QString mouthPicture(const QString& sound) {
    return QStringLiteral("data/bmp/") + sound + QStringLiteral(".bmp");
}

QString lessonCaption(const QString& sound) {
    return QStringLiteral("View Lesson About - ") + sound;
}

} // namespace zaruvi::PinyinCourse
