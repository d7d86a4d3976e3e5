#include "settings/IniFile.h"

#include "course_data/SafeWrite.h"
#include "course_data/TextFiles.h"

#include <QFile>
#include <QFileInfo>

#include <SimpleIni.h>

#include <string>

namespace zaruvi {

namespace {

// SimpleIni reads 8-bit text only, so every encoding is turned into UTF-8 first.
QByteArray toUtf8(const QByteArray& bytes) {
    if (const std::optional<QString> text = DecodeByByteOrderMark(bytes))
        return text->toUtf8();
    return DecodeUtf8OrGb18030(bytes).toUtf8();
}

enum class Load { Missing, Loaded, Failed };

// Keys may repeat (also through a repeated section); every value is kept in file order so that the
// first one can be read, as the settings file's own readers do.
struct Ini {
    CSimpleIniA data{true, true, false};
};

Load load(const QString& path, Ini& ini, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return Load::Missing;
        if (error)
            *error = file.errorString();
        return Load::Failed;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return Load::Failed;
    }
    const QByteArray utf8 = toUtf8(bytes);
    if (ini.data.LoadData(utf8.constData(), size_t(utf8.size())) < 0) {
        if (error)
            *error = QStringLiteral("The settings could not be read.");
        return Load::Failed;
    }
    return Load::Loaded;
}

// The name as the file spells it, when it is there in another letter case; a write keeps that spelling.
QByteArray spelled(const CSimpleIniA::TNamesDepend& names, const QString& name) {
    for (const CSimpleIniA::Entry& e : names)
        if (QString::fromUtf8(e.pItem).compare(name, Qt::CaseInsensitive) == 0)
            return QByteArray(e.pItem);
    return name.toUtf8();
}

// A value in one pair of quotes is read without them.
QString unquoted(const char* value) {
    QString text = QString::fromUtf8(value);
    if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front())
        text = text.mid(1, text.size() - 2);
    return text;
}

// The file, or the fallback when the file is not there.
Load loadOrFallback(const QString& path, const QString& fallback, Ini& ini, QString* error) {
    const Load loaded = load(path, ini, error);
    if (loaded != Load::Missing || fallback.isEmpty())
        return loaded;
    return load(fallback, ini, error);
}

} // namespace

IniFile::IniFile(QString path, QString fallback)
    : m_path(std::move(path))
    , m_fallback(std::move(fallback)) {}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    Ini ini;
    if (loadOrFallback(m_path, m_fallback, ini, nullptr) != Load::Loaded)
        return std::nullopt;
    const QByteArray s = section.toUtf8();
    const QByteArray k = key.toUtf8();
    const char* value = ini.data.GetValue(s.constData(), k.constData(), nullptr);
    if (!value)
        return std::nullopt;
    return unquoted(value);
}

QString IniFile::read(const QString& section, const QString& key, const QString& defaultValue) const {
    return value(section, key).value_or(defaultValue);
}

bool IniFile::write(const QString& section, const QString& key, const QString& value, QString* error) {
    Ini ini;
    // A file that is there but cannot be read is not replaced by one that holds only this key.
    if (loadOrFallback(m_path, m_fallback, ini, error) == Load::Failed)
        return false;
    CSimpleIniA::TNamesDepend names;
    ini.data.GetAllSections(names);
    const QByteArray s = spelled(names, section);
    names.clear();
    ini.data.GetAllKeys(s.constData(), names);
    const QByteArray k = spelled(names, key);
    const QByteArray v = value.toUtf8();
    if (ini.data.SetValue(s.constData(), k.constData(), v.constData(), nullptr, true) < 0) {
        if (error)
            *error = QStringLiteral("The settings could not be formatted.");
        return false;
    }
    std::string out;
    if (ini.data.Save(out, false) < 0) {
        if (error)
            *error = QStringLiteral("The settings could not be formatted.");
        return false;
    }
    return WriteFileSafely(m_path, QByteArray::fromStdString(out), error);
}

bool IniFile::removeSection(const QString& section, QString* error) {
    Ini ini;
    const Load loaded = load(m_path, ini, error);
    if (loaded == Load::Missing)
        return true;
    if (loaded == Load::Failed)
        return false;
    CSimpleIniA::TNamesDepend names;
    ini.data.GetAllSections(names);
    const QByteArray s = spelled(names, section);
    if (!ini.data.Delete(s.constData(), nullptr))
        return true;
    std::string out;
    if (ini.data.Save(out, false) < 0) {
        if (error)
            *error = QStringLiteral("The settings could not be formatted.");
        return false;
    }
    return WriteFileSafely(m_path, QByteArray::fromStdString(out), error);
}

} // namespace zaruvi
