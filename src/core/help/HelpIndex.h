#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace zaruvi {

// Reading the index files of a compiled help file: the #SYSTEM record list, the HTML sitemap of the
// table of contents, and topic addresses of the form "<file>::/<topic>".
class HelpIndex {
public:
    struct System {
        QString contentsFile; // e.g. "toc.hhc"
        QString defaultTopic; // e.g. "welcome.htm"
        QString title;
    };
    // The #SYSTEM file: a 4-byte version, then records of a 2-byte code, a 2-byte length and that many
    // bytes (little-endian). A record running past the end ends the list. nullopt when shorter than the
    // version.
    static std::optional<System> parseSystem(const QByteArray& bytes);

    struct Entry {
        QString name;
        QString local; // the topic inside the help file; empty for a heading without a page
        int depth = 0; // 0 for the top level
        bool operator==(const Entry&) const = default;
    };
    // The entries of a sitemap (<UL> nesting, <OBJECT type="text/sitemap"> with Name and Local params),
    // in document order. Anything else is skipped; unclosed tags end the list.
    static QList<Entry> parseSitemap(const QString& html);

    struct Topic {
        QString file;  // the help file's path
        QString topic; // the path inside it, starting with "/"
    };
    // Splits "<file>::/<topic>"; an address without "::" names the file's default topic (empty topic).
    static Topic splitTopic(const QString& address);

    // Sitemap and #SYSTEM text decoding: UTF-8 where it is valid, else Latin-1.
    static QString decodeText(const QByteArray& bytes);
};

} // namespace zaruvi
