#include "characters/ReadingTexts.h"

#include "course_data/TextWindow.h"

namespace zaruvi::ReadingTexts {

namespace {

// The text that begins at `begin` and ends before the unit preceding the first `end` found within the
// window that begins there.
QString cut(QStringView text, qsizetype begin, QStringView end) {
    const QStringView w = window(text, begin, kWindow);
    const qsizetype at = w.indexOf(end);
    if (at < 1)
        return {};
    return w.left(at - 1).toString();
}

} // namespace

const QStringList& idiomTitles() {
    static const QStringList titles{
        QStringLiteral("百发百中"), QStringLiteral("对牛弹琴"), QStringLiteral("邯郸学步"),
        QStringLiteral("画龙点睛"), QStringLiteral("嗟来之食"), QStringLiteral("井底之蛙"),
        QStringLiteral("刻舟求剑"), QStringLiteral("滥竽充数"), QStringLiteral("名落孙山"),
        QStringLiteral("黔驴技穷"), QStringLiteral("手不释卷"), QStringLiteral("守株待兔"),
        QStringLiteral("退避三舍"), QStringLiteral("草木皆兵"), QStringLiteral("如火如荼"),
        QStringLiteral("望梅止渴"), QStringLiteral("探骊得珠"), QStringLiteral("望洋兴叹"),
        QStringLiteral("掩耳盗铃"), QStringLiteral("后来居上"), QStringLiteral("抱薪救火"),
        QStringLiteral("请君入瓮"), QStringLiteral("高山流水"), QStringLiteral("胸有成竹"),
        QStringLiteral("唇亡齿寒"), QStringLiteral("闻鸡起舞"), QStringLiteral("指鹿为马"),
        QStringLiteral("不寒而栗"), QStringLiteral("不学无术"), QStringLiteral("鸡鸣狗盗"),
        QStringLiteral("势如破竹"), QStringLiteral("枕戈待旦")};
    return titles;
}

QString poemKey(int k) {
    return k >= 0 && k < 10 ? QStringLiteral("00") + QString::number(k) : QString::number(k);
}

QString poem(QStringView poems, int k) {
    const qsizetype at = poems.indexOf(poemKey(k));
    if (at < 0)
        return {};
    return cut(poems, at + 4, poemKey(k + 1));
}

QString joke(QStringView jokes, int i) {
    const qsizetype at = jokes.indexOf(QStringLiteral("[%1]").arg(i));
    if (at < 0)
        return {};
    return cut(jokes, at + 5, u"[");
}

} // namespace zaruvi::ReadingTexts
