#include "settings/LanguageFile.h"

#include "course_data/TextFiles.h"

#include <QFile>
#include <QStringDecoder>

namespace zaruvi {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// One pass: CR LF stays, a lone CR or LF becomes CR LF; a NUL ends the text as it ends an edit control's.
QString withCrLfBreaks(QStringView text) {
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QChar(u'\0'))
            break;
        if (c == u'\r') {
            out += kCrLf;
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            out += kCrLf;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

LanguageFile::LanguageFile(const QString& text)
    : m_text(withCrLfBreaks(text)) {}

LanguageFile LanguageFile::fromBytes(const QByteArray& bytes) {
    if (std::optional<QString> text = DecodeByByteOrderMark(bytes))
        return LanguageFile(*text);
    QStringDecoder system(QStringConverter::System);
    return LanguageFile(QString(system.decode(bytes)));
}

QString LanguageFile::relativePath(const QString& name) {
    return QStringLiteral("language/") + name + QStringLiteral(".ini");
}

LanguageFile::Loaded LanguageFile::load(const AppFolder& folder, const QString& name) {
    Loaded out;
    out.path = folder.path(relativePath(name));
    QFile file(out.path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.error = file.errorString();
        return out;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        out.error = file.errorString();
        return out;
    }
    out.file = fromBytes(bytes);
    return out;
}

QString LanguageFile::key(const QString& componentName) {
    return componentName + QStringLiteral(".Caption =");
}

std::optional<QString> LanguageFile::caption(const QString& componentName) const {
    const QString k = key(componentName);
    const qsizetype at = m_text.indexOf(k);
    if (at < 0)
        return std::nullopt;
    const qsizetype from = at + k.size();
    const qsizetype end = m_text.indexOf(kCrLf, from);
    if (end < 0)
        return QString();
    return m_text.mid(from, end - from);
}

std::optional<QString> LanguageFile::accessibleName(const QString& kind) const {
    const QString k = kind + QStringLiteral(".Name =");
    for (qsizetype at = m_text.indexOf(k); at >= 0; at = m_text.indexOf(k, at + 1)) {
        if (at > 0 && m_text.at(at - 1) != QLatin1Char('\n'))
            continue;
        const qsizetype from = at + k.size();
        const qsizetype end = m_text.indexOf(kCrLf, from);
        return m_text.mid(from, end < 0 ? -1 : end - from);
    }
    return std::nullopt;
}

} // namespace zaruvi
