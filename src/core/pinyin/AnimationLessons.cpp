#include "pinyin/AnimationLessons.h"

namespace zaruvi::AnimationLessons {

QString movieName(const QString& sound) {
    return QString(sound).replace(QChar(u'ü'), QChar(u'v'));
}

QString moviePath(const QString& name) {
    return QStringLiteral("data/pinyin/") + name + QStringLiteral(".swf");
}

QString blankPage() {
    return QStringLiteral("data/pinyin/k.txt");
}

bool isCompleteMovie(const QByteArray& body) {
    if (body.size() < 8)
        return false;
    const QByteArray signature = body.left(3);
    if ((signature != "FWS" && signature != "CWS") || body.at(3) == 0)
        return false;
    const auto byte = [&body](int i) { return quint32(quint8(body.at(i))); };
    const quint32 declared = byte(4) | byte(5) << 8 | byte(6) << 16 | byte(7) << 24;
    // A compressed movie declares its inflated length, which is never less than its header.
    return signature == "FWS" ? declared == quint32(body.size()) : declared > 8;
}

} // namespace zaruvi::AnimationLessons
