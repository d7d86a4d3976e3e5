#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zaruvi::test {

TempFolder::TempFolder() = default;

QString TempFolder::write(const QString& relative, const QByteArray& bytes) const {
    const QString full = path() + relative;
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return full;
}

QByteArray TempFolder::read(const QString& relative) const {
    QFile f(path() + relative);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool TempFolder::exists(const QString& relative) const {
    return QFileInfo::exists(path() + relative);
}

QByteArray lineListBytes(const QStringList& lines) {
    return "\xEF\xBB\xBF" + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

QString fixturesFolder() {
    return QStringLiteral(ZARUVI_FIXTURES_DIR "/");
}

} // namespace zaruvi::test
