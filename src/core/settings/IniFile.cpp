#include "settings/IniFile.h"

#include "course_data/TextFiles.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <SimpleIni.h>

#include <string>

namespace zaruvi {

namespace {

// SimpleIni reads 8-bit text only, so every encoding is turned into UTF-8 first.
QByteArray toUtf8(const QByteArray& bytes) {
    if (const std::optional<QString> text = DecodeByByteOrderMark(bytes))
        return text->toUtf8();
    QStringDecoder utf8(QStringConverter::Utf8, QStringDecoder::Flag::Stateless);
    const QString probe = utf8.decode(bytes);
    Q_UNUSED(probe);
    if (!utf8.hasError())
        return bytes;
    QStringDecoder system(QStringConverter::System);
    return QString(system.decode(bytes)).toUtf8();
}

bool load(const QString& path, CSimpleIniA& ini) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray utf8 = toUtf8(file.readAll());
    return ini.LoadData(utf8.constData(), size_t(utf8.size())) >= 0;
}

bool save(const QString& path, const CSimpleIniA& ini, QString* error) {
    std::string out;
    if (ini.Save(out, false) < 0) {
        if (error)
            *error = QStringLiteral("The settings could not be formatted.");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(out.data(), qint64(out.size())) != qint64(out.size()) || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

IniFile::IniFile(QString path)
    : m_path(std::move(path)) {}

QString IniFile::read(const QString& section, const QString& key, const QString& defaultValue) const {
    CSimpleIniA ini(true, false, false);
    if (!load(m_path, ini))
        return defaultValue;
    const QByteArray s = section.toUtf8();
    const QByteArray k = key.toUtf8();
    const char* value = ini.GetValue(s.constData(), k.constData(), nullptr);
    return value ? QString::fromUtf8(value) : defaultValue;
}

bool IniFile::write(const QString& section, const QString& key, const QString& value, QString* error) {
    CSimpleIniA ini(true, false, false);
    load(m_path, ini);
    const QByteArray s = section.toUtf8();
    const QByteArray k = key.toUtf8();
    const QByteArray v = value.toUtf8();
    ini.SetValue(s.constData(), k.constData(), v.constData());
    return save(m_path, ini, error);
}

bool IniFile::removeSection(const QString& section, QString* error) {
    CSimpleIniA ini(true, false, false);
    if (!load(m_path, ini))
        return true;
    const QByteArray s = section.toUtf8();
    if (!ini.Delete(s.constData(), nullptr))
        return true;
    return save(m_path, ini, error);
}

} // namespace zaruvi
