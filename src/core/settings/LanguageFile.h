#pragma once

#include "course_data/AppFolder.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace zaruvi {

// The captions of one interface language: the text of language/<name>.ini beside the program. Entries
// are lines of the form `<component>.Caption =<caption>`; everything after the equals sign up to the line
// break is the caption, spaces included.
class LanguageFile {
public:
    LanguageFile() = default;
    // `text` as decoded; every line break (CR LF, CR or LF) is taken as CR LF.
    explicit LanguageFile(const QString& text);

    // Decodes by byte-order mark (UTF-8, UTF-16 LE, UTF-16 BE), else in the locale's charset.
    static LanguageFile fromBytes(const QByteArray& bytes);

    struct Loaded;
    // Reads language/<name>.ini from `folder`; the name matches the file's without regard to case.
    static Loaded load(const AppFolder& folder, const QString& name);
    static QString relativePath(const QString& name);

    // The caption the file gives a component, or nullopt when its key does not occur. The key is the
    // name followed by ".Caption =" and is found anywhere in the text, first occurrence first, so an
    // entry for "TntLabel1" also answers "Label1" when it comes before Label1's own. The caption runs
    // to the next CR LF; without one after the key it is empty.
    std::optional<QString> caption(const QString& componentName) const;
    static QString key(const QString& componentName);

    // The name screen readers read for a kind of control that shows no caption (a speaker picture, a
    // picture tab): the text of a `<kind>.Name =<name>` line, which must start its line, so one kind's
    // key never answers for another's. nullopt when no line has it.
    std::optional<QString> accessibleName(const QString& kind) const;

    const QString& text() const { return m_text; }

private:
    QString m_text;
};

struct LanguageFile::Loaded {
    std::optional<LanguageFile> file; // nullopt when the file could not be read
    QString path;                     // the file read, or the one that could not be
    QString error;                    // the system's reason when it could not be read
};

} // namespace zaruvi
