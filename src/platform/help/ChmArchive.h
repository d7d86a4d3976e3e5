#pragma once

#include "help/HelpIndex.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

struct chmFile;

namespace zaruvi {

// A compiled HTML help file opened with libchm: its files by path, its table of contents and its
// default topic. Paths inside start with "/" and match without regard to case.
class ChmArchive {
public:
    ~ChmArchive();
    ChmArchive(const ChmArchive&) = delete;
    ChmArchive& operator=(const ChmArchive&) = delete;

    // nullptr when the file is missing or is not a help file.
    static std::unique_ptr<ChmArchive> open(const QString& path);

    // The bytes of one file inside; nullopt when there is none, or it is larger than `maxBytes`.
    std::optional<QByteArray> read(const QString& path, qint64 maxBytes = 16 * 1024 * 1024) const;
    bool contains(const QString& path) const;

    // What the #SYSTEM record names; an empty contents file is looked for among the files (*.hhc).
    const HelpIndex::System& system() const { return m_system; }
    QString contentsFile() const;
    QList<HelpIndex::Entry> contents() const;
    // Every file path inside, directories left out.
    QStringList files() const;

private:
    explicit ChmArchive(chmFile* file);
    chmFile* m_file;
    HelpIndex::System m_system;
};

} // namespace zaruvi
