#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zaruvi {

// The syllable table's two built-in texts: the groups ("@b@ba bai … \r\n" … "@") and the key
// (" a阿1 ai哀1 … zuo做4 ").
class SyllableTable {
public:
    SyllableTable(QString groups, QString key)
        : m_groups(std::move(groups))
        , m_key(std::move(key)) {}

    // The syllables listed for a head; a syllable counts only when a space follows it, so the group o,
    // stored as "o ou" without a final space, lists o alone.
    QStringList syllablesOf(const QString& head) const;

    struct Entry {
        QString character;
        QString recording; // "ba1"; empty when the entry has no tone digit
    };
    // The key entry of a syllable: first occurrence of a space followed by it.
    std::optional<Entry> entry(const QString& syllable) const;

    // The recording of a syllable with tone digit `tone`: lüe gives lue4, then ü is written v.
    static QString recordingName(const QString& syllable, QChar tone);

private:
    QString m_groups;
    QString m_key;
};

} // namespace zaruvi
