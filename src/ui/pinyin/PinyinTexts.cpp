#include "pinyin/PinyinTexts.h"

#include <QFile>
#include <QStringList>

namespace zaruvi::PinyinTexts {

namespace {
// Resource texts are stored with LF; the pages see the lines joined by CR LF, without a final break.
QString lines(const QString& resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}
} // namespace

const QString& descriptionStore() {
    static const QString text = lines(QStringLiteral(":/text/pinyin/descriptions.txt"));
    return text;
}

const QString& syllableGroups() {
    static const QString text = lines(QStringLiteral(":/text/pinyin/syllable_groups.txt"));
    return text;
}

const QString& syllableKey() {
    static const QString text = [] {
        QFile file(QStringLiteral(":/text/pinyin/syllable_key.txt"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    return text;
}

} // namespace zaruvi::PinyinTexts
