#include "help/HelpIndex.h"

#include <QStringDecoder>

namespace zaruvi {

namespace {

quint16 le16(const QByteArray& b, qsizetype at) {
    return quint16(quint8(b[at])) | quint16(quint16(quint8(b[at + 1])) << 8);
}

QString cString(const QByteArray& bytes) {
    const qsizetype nul = bytes.indexOf('\0');
    return HelpIndex::decodeText(nul < 0 ? bytes : bytes.left(nul));
}

QString decodeEntities(const QString& text) {
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) {
            out += text[i];
            continue;
        }
        const qsizetype semi = text.indexOf(QLatin1Char(';'), i);
        if (semi < 0 || semi - i > 10) {
            out += text[i];
            continue;
        }
        const QString name = text.mid(i + 1, semi - i - 1);
        QString replacement;
        if (name == u"amp")
            replacement = QStringLiteral("&");
        else if (name == u"lt")
            replacement = QStringLiteral("<");
        else if (name == u"gt")
            replacement = QStringLiteral(">");
        else if (name == u"quot")
            replacement = QStringLiteral("\"");
        else if (name == u"apos")
            replacement = QStringLiteral("'");
        else if (name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const uint code = name.startsWith(u"#x", Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16)
                                                                          : name.mid(1).toUInt(&ok, 10);
            if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                const char32_t c = code;
                replacement = QString::fromUcs4(&c, 1);
            }
        }
        if (replacement.isEmpty()) {
            out += text[i];
            continue;
        }
        out += replacement;
        i = semi;
    }
    return out;
}

// The attributes of one tag's inside ("param name=Name value='x'"), names in lower case.
QList<std::pair<QString, QString>> attributes(QStringView tag) {
    QList<std::pair<QString, QString>> out;
    qsizetype i = 0;
    while (i < tag.size() && !tag[i].isSpace())
        ++i; // the tag name
    while (i < tag.size()) {
        while (i < tag.size() && (tag[i].isSpace() || tag[i] == u'/'))
            ++i;
        const qsizetype nameStart = i;
        while (i < tag.size() && !tag[i].isSpace() && tag[i] != u'=' && tag[i] != u'/')
            ++i;
        const QString name = tag.mid(nameStart, i - nameStart).toString().toLower();
        while (i < tag.size() && tag[i].isSpace())
            ++i;
        QString value;
        if (i < tag.size() && tag[i] == u'=') {
            ++i;
            while (i < tag.size() && tag[i].isSpace())
                ++i;
            if (i < tag.size() && (tag[i] == u'"' || tag[i] == u'\'')) {
                const QChar quote = tag[i++];
                const qsizetype end = tag.indexOf(quote, i);
                const qsizetype stop = end < 0 ? tag.size() : end;
                value = tag.mid(i, stop - i).toString();
                i = end < 0 ? tag.size() : end + 1;
            } else {
                const qsizetype start = i;
                while (i < tag.size() && !tag[i].isSpace())
                    ++i;
                value = tag.mid(start, i - start).toString();
            }
        }
        if (!name.isEmpty())
            out.append({name, decodeEntities(value)});
        else if (i == nameStart)
            ++i; // never stall on a stray character
    }
    return out;
}

QString attribute(const QList<std::pair<QString, QString>>& list, QStringView name) {
    for (const auto& [n, v] : list)
        if (n == name)
            return v;
    return {};
}

} // namespace

QString HelpIndex::decodeText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

std::optional<HelpIndex::System> HelpIndex::parseSystem(const QByteArray& bytes) {
    if (bytes.size() < 4)
        return std::nullopt;
    System out;
    qsizetype at = 4;
    while (at + 4 <= bytes.size()) {
        const quint16 code = le16(bytes, at);
        const quint16 length = le16(bytes, at + 2);
        at += 4;
        if (length > bytes.size() - at)
            break;
        const QByteArray data = bytes.mid(at, length);
        at += length;
        switch (code) {
        case 0:
            out.contentsFile = cString(data);
            break;
        case 2:
            out.defaultTopic = cString(data);
            break;
        case 3:
            out.title = cString(data);
            break;
        default:
            break;
        }
    }
    return out;
}

QList<HelpIndex::Entry> HelpIndex::parseSitemap(const QString& html) {
    QList<Entry> out;
    int depth = 0;
    bool inObject = false;
    Entry current;
    qsizetype at = 0;
    while (true) {
        const qsizetype open = html.indexOf(QLatin1Char('<'), at);
        if (open < 0)
            break;
        if (html.mid(open, 4) == u"<!--") {
            const qsizetype end = html.indexOf(QLatin1String("-->"), open + 4);
            if (end < 0)
                break;
            at = end + 3;
            continue;
        }
        const qsizetype close = html.indexOf(QLatin1Char('>'), open + 1);
        if (close < 0)
            break;
        const QStringView tag = QStringView(html).mid(open + 1, close - open - 1).trimmed();
        at = close + 1;
        qsizetype nameEnd = 0;
        while (nameEnd < tag.size() && !tag[nameEnd].isSpace() && tag[nameEnd] != u'>')
            ++nameEnd;
        const QString name = tag.left(nameEnd).toString().toLower();
        if (name == u"ul") {
            ++depth;
        } else if (name == u"/ul") {
            depth = std::max(0, depth - 1);
        } else if (name == u"object") {
            inObject = attribute(attributes(tag), u"type").compare(u"text/sitemap", Qt::CaseInsensitive) == 0;
            current = Entry{};
            current.depth = std::max(0, depth - 1);
        } else if (name == u"param" && inObject) {
            const auto attrs = attributes(tag);
            const QString param = attribute(attrs, u"name");
            if (param.compare(u"Name", Qt::CaseInsensitive) == 0)
                current.name = attribute(attrs, u"value");
            else if (param.compare(u"Local", Qt::CaseInsensitive) == 0)
                current.local = attribute(attrs, u"value");
        } else if (name == u"/object") {
            if (inObject && (!current.name.isEmpty() || !current.local.isEmpty()))
                out.append(current);
            inObject = false;
        }
    }
    return out;
}

HelpIndex::Topic HelpIndex::splitTopic(const QString& address) {
    const qsizetype sep = address.indexOf(QLatin1String("::"));
    if (sep < 0)
        return {address, QString()};
    QString topic = address.mid(sep + 2);
    topic.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!topic.startsWith(QLatin1Char('/')))
        topic.prepend(QLatin1Char('/'));
    return {address.left(sep), topic};
}

} // namespace zaruvi
