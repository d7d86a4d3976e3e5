#include "help/ChmArchive.h"

#include <QFile>

#include <chm_lib.h>

namespace zaruvi {

ChmArchive::ChmArchive(chmFile* file)
    : m_file(file) {
    if (const std::optional<QByteArray> bytes = read(QStringLiteral("/#SYSTEM")))
        if (const std::optional<HelpIndex::System> system = HelpIndex::parseSystem(*bytes))
            m_system = *system;
}

ChmArchive::~ChmArchive() {
    chm_close(m_file);
}

std::unique_ptr<ChmArchive> ChmArchive::open(const QString& path) {
    if (!QFile::exists(path))
        return nullptr;
    chmFile* file = chm_open(QFile::encodeName(path).constData());
    if (!file)
        return nullptr;
    return std::unique_ptr<ChmArchive>(new ChmArchive(file));
}

std::optional<QByteArray> ChmArchive::read(const QString& path, qint64 maxBytes) const {
    QByteArray name = path.toUtf8();
    if (!name.startsWith('/'))
        name.prepend('/');
    if (name.size() > CHM_MAX_PATHLEN)
        return std::nullopt;
    chmUnitInfo info{};
    if (chm_resolve_object(m_file, name.constData(), &info) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    if (info.length > LONGUINT64(maxBytes))
        return std::nullopt;
    QByteArray out(qsizetype(info.length), Qt::Uninitialized);
    if (info.length == 0)
        return out;
    const LONGINT64 got = chm_retrieve_object(m_file, &info, reinterpret_cast<unsigned char*>(out.data()), 0,
                                              LONGINT64(info.length));
    if (got != LONGINT64(info.length))
        return std::nullopt;
    return out;
}

bool ChmArchive::contains(const QString& path) const {
    QByteArray name = path.toUtf8();
    if (!name.startsWith('/'))
        name.prepend('/');
    chmUnitInfo info{};
    return name.size() <= CHM_MAX_PATHLEN &&
           chm_resolve_object(m_file, name.constData(), &info) == CHM_RESOLVE_SUCCESS;
}

QStringList ChmArchive::files() const {
    QStringList out;
    chm_enumerate(
        m_file, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES,
        [](chmFile*, chmUnitInfo* info, void* context) -> int {
            static_cast<QStringList*>(context)->append(QString::fromUtf8(info->path));
            return CHM_ENUMERATOR_CONTINUE;
        },
        &out);
    return out;
}

QString ChmArchive::contentsFile() const {
    if (!m_system.contentsFile.isEmpty()) {
        QString name = m_system.contentsFile;
        if (!name.startsWith(QLatin1Char('/')))
            name.prepend(QLatin1Char('/'));
        if (contains(name))
            return name;
    }
    for (const QString& f : files())
        if (f.endsWith(QLatin1String(".hhc"), Qt::CaseInsensitive))
            return f;
    return {};
}

QList<HelpIndex::Entry> ChmArchive::contents() const {
    const QString name = contentsFile();
    if (name.isEmpty())
        return {};
    const std::optional<QByteArray> bytes = read(name);
    return bytes ? HelpIndex::parseSitemap(HelpIndex::decodeText(*bytes)) : QList<HelpIndex::Entry>{};
}

} // namespace zaruvi
