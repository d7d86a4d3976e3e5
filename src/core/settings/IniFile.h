#pragma once

#include <QString>

#include <optional>

namespace zaruvi {

// One INI file, read afresh at every call and written at once. Section and key names match without
// regard to letter case; a key or section given twice gives its first value, and a value in one pair of
// quotes is read without them. Any encoding is read: UTF-8 with or without a mark, UTF-16 with a mark,
// or else GB18030. Writes go through WriteFileSafely, so a failed write never harms the file;
// the program writes UTF-8 without a mark.
//
// With a fallback, a missing file reads as the fallback file, and the first write starts from the
// fallback's settings: the learner's own copy of a file installed read-only.
class IniFile {
public:
    explicit IniFile(QString path, QString fallback = {});

    QString path() const { return m_path; }

    QString read(const QString& section, const QString& key, const QString& defaultValue) const;
    // nullopt when the file, the section or the key is missing (or the file cannot be read).
    std::optional<QString> value(const QString& section, const QString& key) const;
    // Creates the file (and its section) if needed. Returns false, with the reason, when it cannot write,
    // and also when the file is there but cannot be read, so the settings it holds are never dropped.
    bool write(const QString& section, const QString& key, const QString& value, QString* error = nullptr);
    // Deletes a whole section with its keys. A missing file or section is left as it is (true); false,
    // with the reason, when the file cannot be read or rewritten.
    bool removeSection(const QString& section, QString* error = nullptr);

private:
    QString m_path;
    QString m_fallback;
};

} // namespace zaruvi
