#include "course_data/TextFiles.h"

#include "course_data/SafeWrite.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace zaruvi {

namespace {

QString decodeUtf16(const char* data, qsizetype bytes, bool bigEndian) {
    const qsizetype units = bytes / 2;
    QString out(units, Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    const auto* src = reinterpret_cast<const unsigned char*>(data);
    for (qsizetype i = 0; i < units; ++i) {
        const unsigned lo = src[2 * i + (bigEndian ? 1 : 0)];
        const unsigned hi = src[2 * i + (bigEndian ? 0 : 1)];
        dst[i] = char16_t(lo | (hi << 8));
    }
    return out;
}

bool startsWith(const QByteArray& bytes, std::initializer_list<unsigned char> mark) {
    if (bytes.size() < qsizetype(mark.size()))
        return false;
    qsizetype i = 0;
    for (unsigned char m : mark)
        if (static_cast<unsigned char>(bytes[i++]) != m)
            return false;
    return true;
}

} // namespace

QString ReadTextFile(const QString& path, bool byteOrderMark) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (!byteOrderMark)
        return decodeUtf16(bytes.constData(), bytes.size(), false);
    if (!startsWith(bytes, {0xFF, 0xFE}))
        return {};
    return decodeUtf16(bytes.constData() + 2, bytes.size() - 2, false);
}

QString Unscramble(const QString& text) {
    QString out = text;
    char16_t* units = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < out.size(); ++i)
        units[i] ^= kScrambleMask;
    return out;
}

bool WriteTextFile(const QString& path, const QString& text, bool scrambled, QString* error) {
    const QString body = scrambled ? Unscramble(text) : text;
    QByteArray bytes;
    bytes.reserve(2 + body.size() * 2);
    bytes.append(char(0xFF)).append(char(0xFE));
    for (QChar c : body) {
        const char16_t u = c.unicode();
        bytes.append(char(u & 0xFF)).append(char(u >> 8));
    }
    return WriteFileSafely(path, bytes, error);
}

QStringList SplitLines(QStringView text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\0')
            break;
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start).toString());
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < i)
        lines.append(text.mid(start, i - start).toString());
    return lines;
}

std::optional<QString> DecodeByByteOrderMark(const QByteArray& bytes) {
    if (startsWith(bytes, {0xFF, 0xFE}))
        return decodeUtf16(bytes.constData() + 2, bytes.size() - 2, false);
    if (startsWith(bytes, {0xFE, 0xFF}))
        return decodeUtf16(bytes.constData() + 2, bytes.size() - 2, true);
    if (startsWith(bytes, {0xEF, 0xBB, 0xBF}))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    return std::nullopt;
}

QStringList DecodeLineList(const QByteArray& bytes) {
    if (const std::optional<QString> text = DecodeByByteOrderMark(bytes))
        return SplitLines(*text);
    QStringDecoder decoder(QStringConverter::System);
    return SplitLines(QString(decoder.decode(bytes)));
}

namespace {
std::optional<QByteArray> readAll(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}
} // namespace

std::optional<QStringList> ReadLineList(const QString& path, QString* error) {
    const std::optional<QByteArray> bytes = readAll(path, error);
    if (!bytes)
        return std::nullopt;
    return DecodeLineList(*bytes);
}

QString DecodeUtf8OrGb18030(const QByteArray& bytes) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder gb18030("GB18030");
    return gb18030.decode(bytes);
}

QStringList DecodeLearnerLineList(const QByteArray& bytes) {
    if (const std::optional<QString> text = DecodeByByteOrderMark(bytes))
        return SplitLines(*text);
    return SplitLines(DecodeUtf8OrGb18030(bytes));
}

std::optional<QStringList> ReadLearnerLineList(const QString& path, QString* error) {
    const std::optional<QByteArray> bytes = readAll(path, error);
    if (!bytes)
        return std::nullopt;
    return DecodeLearnerLineList(*bytes);
}

QByteArray EncodeLineList(const QStringList& lines) {
    QStringEncoder encoder(QStringConverter::System);
    QByteArray out;
    for (const QString& line : lines) {
        out += encoder.encode(line);
        out += "\r\n";
    }
    return out;
}

bool WriteLineList(const QString& path, const QStringList& lines, QString* error) {
    return WriteFileSafely(path, EncodeLineList(lines), error);
}

} // namespace zaruvi
