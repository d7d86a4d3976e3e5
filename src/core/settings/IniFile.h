#pragma once

#include <QString>

namespace zaruvi {

// One INI file, read afresh at every call and written at once. Section and key names match without
// regard to letter case. Any encoding is read: UTF-8 with or without a mark, UTF-16 with a mark, or the
// locale's charset. Writes go through a temporary file and a rename, so an interrupted write never
// loses the file; the program writes UTF-8 without a mark.
class IniFile {
public:
    explicit IniFile(QString path);

    QString path() const { return m_path; }

    QString read(const QString& section, const QString& key, const QString& defaultValue) const;
    // Creates the file (and its section) if needed. Returns false, with the reason, when it cannot write.
    bool write(const QString& section, const QString& key, const QString& value, QString* error = nullptr);
    // Deletes a whole section with its keys. A missing file or section is left as it is (true); false,
    // with the reason, when the file cannot be rewritten.
    bool removeSection(const QString& section, QString* error = nullptr);

private:
    QString m_path;
};

} // namespace zaruvi
