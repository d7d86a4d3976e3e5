#include "lessons/LessonFiles.h"

namespace zaruvi {

const QStringList& LessonFiles::titles() {
    static const QStringList list = {
        u"第1课 换钱"_qs,           u"第2课 吃烤鸭"_qs,          u"第3课 问路"_qs,
        u"第4课 在自由市场"_qs,     u"第5课 到朋友家做客"_qs,    u"第6课 看病"_qs,
        u"第7课 谈天气"_qs,         u"第8课 坐出租汽车"_qs,      u"第9课 理发"_qs,
        u"第10课 谈家庭"_qs,        u"第11课 看京剧"_qs,         u"第12课 打电话"_qs,
        u"第13课 骑自行车"_qs,      u"第14课 体育活动"_qs,       u"第15课 谈学习与工作"_qs,
        u"第16课 喝茶"_qs,          u"第17课 慰问病人"_qs,       u"第18课 问日期与时间"_qs,
        u"第19课 约会"_qs,          u"第20课 谈语言"_qs,         u"第21课 游长城"_qs,
        u"第22课 在食堂"_qs,        u"第23课 游览颐和园"_qs,     u"第24课 告辞"_qs,
        u"第25课 谈休假"_qs,        u"第26课 在飞机场"_qs,       u"第27课 买工艺品"_qs,
        u"第28课 寄信"_qs,          u"第29课 送行"_qs,           u"第30课 中国传统节日"_qs,
        u"第31课 在办公室"_qs,      u"第32课 生日快乐"_qs,       u"第33课 游香山"_qs,
        u"第34课 十二生肖"_qs,      u"第35课 购票"_qs,           u"第36课 我喜欢用筷子"_qs,
        u"第37课 我想去看电影"_qs,  u"第38课 参加朋友的婚礼"_qs, u"第39课 我们的校舍"_qs,
        u"第40课 我喜欢用筷子"_qs,  u"第41课 美味的饺子"_qs,     u"第42课 参观故宫"_qs,
        u"第43课 问称谓与称呼"_qs,  u"第44课 中国画"_qs,         u"第45课 北京的胡同"_qs,
        u"第46课 北京的冬天"_qs,    u"第47课 逛王府井大街"_qs,   u"第48课 麦克迟到了"_qs,
        u"第49课 丽丽的学历"_qs,    u"第50课 你爱吃零食吗?"_qs,  u"第51课 不要违章驾驶"_qs,
        u"第52课 你喜欢上网吗?"_qs, u"第53课 传统服装很走俏"_qs, u"第54课 北京奥运会"_qs,
    };
    return list;
}

LessonFiles::LessonFiles(const AppFolder& folder, int number)
    : m_folder(folder)
    , m_number(number)
    , m_n(QString::number(number)) {}

QString LessonFiles::file(const QString& name) const {
    return m_folder.dataPath(QStringLiteral("lesson/") + m_n + u'/' + name);
}

QString LessonFiles::text() const {
    return file(m_n + QStringLiteral(".txt"));
}

QString LessonFiles::notes() const {
    return file(m_n + QStringLiteral("_bj.txt"));
}

QString LessonFiles::newWords() const {
    return file(m_n + QStringLiteral("_sc.txt"));
}

QString LessonFiles::writing() const {
    return file(m_n + QStringLiteral("_sz.txt"));
}

QString LessonFiles::sentenceRecording(int sentence) const {
    return file(m_n + u'-' + QString::number(sentence) + QStringLiteral(".mp3"));
}

QString LessonFiles::wordRecording(int index) const {
    return file(m_n + QStringLiteral("-c") + QString::number(index) + QStringLiteral(".mp3"));
}

QString LessonFiles::movie(const QString& name) const {
    return file(name + QStringLiteral(".swf"));
}

} // namespace zaruvi
