#include "characters/StrokeData.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>

namespace zaruvi {

namespace {

constexpr char kMagic[4] = {'Z', 'S', 'T', 'K'};
constexpr quint16 kVersion = 1;
constexpr qsizetype kHeaderSize = 12;
constexpr qsizetype kEntrySize = 12;

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

// Reads little-endian numbers and varints from a span, never past its end.
class Reader {
public:
    Reader(const char* data, qsizetype size)
        : m_data(reinterpret_cast<const uchar*>(data))
        , m_size(size) {}

    bool ok() const { return m_ok; }
    qsizetype left() const { return m_size - m_at; }

    quint8 u8() {
        if (!need(1))
            return 0;
        return m_data[m_at++];
    }
    quint16 u16() {
        if (!need(2))
            return 0;
        const quint16 v = qFromLittleEndian<quint16>(m_data + m_at);
        m_at += 2;
        return v;
    }
    quint32 u32() {
        if (!need(4))
            return 0;
        const quint32 v = qFromLittleEndian<quint32>(m_data + m_at);
        m_at += 4;
        return v;
    }
    // At most three bytes: 21 bits, more than any count or difference this file holds.
    quint32 varint() {
        quint32 v = 0;
        for (int shift = 0; shift < 21; shift += 7) {
            const quint8 b = u8();
            if (!m_ok)
                return 0;
            v |= quint32(b & 0x7F) << shift;
            if (!(b & 0x80))
                return v;
        }
        m_ok = false;
        return 0;
    }
    qint32 zigzag() {
        const quint32 v = varint();
        return qint32(v >> 1) ^ -qint32(v & 1);
    }
    QByteArray bytes(qsizetype n) {
        if (n < 0 || !need(n))
            return {};
        const QByteArray out(reinterpret_cast<const char*>(m_data + m_at), n);
        m_at += n;
        return out;
    }

private:
    bool need(qsizetype n) {
        if (!m_ok || n > left())
            m_ok = false;
        return m_ok;
    }
    const uchar* m_data;
    qsizetype m_size;
    qsizetype m_at = 0;
    bool m_ok = true;
};

void putU16(QByteArray& out, quint16 v) {
    out.append(char(v & 0xFF)).append(char(v >> 8));
}

void putU32(QByteArray& out, quint32 v) {
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

void putVarint(QByteArray& out, quint32 v) {
    while (v >= 0x80) {
        out.append(char((v & 0x7F) | 0x80));
        v >>= 7;
    }
    out.append(char(v));
}

void putZigzag(QByteArray& out, qint32 v) {
    putVarint(out, (quint32(v) << 1) ^ quint32(v >> 31));
}

bool inRange(QPoint p) {
    return std::abs(p.x()) <= StrokeDataFile::kCoordinateLimit &&
           std::abs(p.y()) <= StrokeDataFile::kCoordinateLimit;
}

// Points an outline's commands take, or -1 when the outline is malformed (empty, not starting with M, an
// unknown command).
qsizetype outlinePoints(const QByteArray& commands) {
    if (commands.isEmpty() || commands.front() != 'M')
        return -1;
    qsizetype n = 0;
    for (const char c : commands) {
        const int k = OutlineCommandPoints(c);
        if (k < 0)
            return -1;
        n += k;
    }
    return n;
}

std::optional<char32_t> singleCodePoint(QStringView s) {
    const QList<uint> ucs4 = s.toUcs4();
    if (ucs4.size() != 1 || s.isEmpty())
        return std::nullopt;
    return char32_t(ucs4.front());
}

} // namespace

int OutlineCommandPoints(char command) {
    switch (command) {
    case 'M':
    case 'L':
        return 1;
    case 'Q':
        return 2;
    case 'C':
        return 3;
    case 'Z':
        return 0;
    default:
        return -1;
    }
}

std::optional<StrokeDataFile> StrokeDataFile::fromBytes(const QByteArray& bytes, QString* error) {
    Reader r(bytes.constData(), bytes.size());
    const QByteArray magic = r.bytes(4);
    const quint16 version = r.u16();
    r.u16();
    const quint32 count = r.u32();
    if (!r.ok() || magic != QByteArray(kMagic, 4)) {
        setError(error, QStringLiteral("not a stroke data file"));
        return std::nullopt;
    }
    if (version != kVersion) {
        setError(error, QStringLiteral("stroke data version %1 is not supported").arg(version));
        return std::nullopt;
    }
    if (qint64(count) * kEntrySize > r.left()) {
        setError(error, QStringLiteral("the index runs past the end of the file"));
        return std::nullopt;
    }
    StrokeDataFile file;
    file.m_bytes = bytes;
    file.m_index.reserve(qsizetype(count));
    const qsizetype dataStart = kHeaderSize + qsizetype(count) * kEntrySize;
    for (quint32 i = 0; i < count; ++i) {
        Entry e{char32_t(r.u32()), r.u32(), r.u32()};
        if (e.offset < dataStart || qint64(e.offset) + e.length > bytes.size() || e.length == 0) {
            setError(error, QStringLiteral("record %1 lies outside the file").arg(i));
            return std::nullopt;
        }
        if (!file.m_index.isEmpty() && file.m_index.back().codePoint >= e.codePoint) {
            setError(error, QStringLiteral("the index is not in code point order"));
            return std::nullopt;
        }
        file.m_index.append(e);
    }
    return file;
}

std::optional<StrokeDataFile> StrokeDataFile::read(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        setError(error, f.errorString());
        return std::nullopt;
    }
    if (f.size() > kMaxFileSize) {
        setError(error, QStringLiteral("the file is too large"));
        return std::nullopt;
    }
    return fromBytes(f.read(kMaxFileSize), error);
}

QStringList StrokeDataFile::characters() const {
    QStringList out;
    out.reserve(m_index.size());
    for (const Entry& e : m_index)
        out.append(QString::fromUcs4(&e.codePoint, 1));
    return out;
}

std::optional<CharacterStrokes> StrokeDataFile::find(QStringView character) const {
    const std::optional<char32_t> cp = singleCodePoint(character);
    if (!cp)
        return std::nullopt;
    const auto it = std::lower_bound(m_index.cbegin(), m_index.cend(), *cp,
                                     [](const Entry& e, char32_t c) { return e.codePoint < c; });
    if (it == m_index.cend() || it->codePoint != *cp)
        return std::nullopt;

    Reader r(m_bytes.constData() + it->offset, it->length);
    CharacterStrokes out;
    out.character = character.toString();
    const int strokes = r.u8();
    if (strokes < 1 || strokes > kMaxStrokes)
        return std::nullopt;
    for (int s = 0; s < strokes; ++s) {
        const quint32 medianPoints = r.varint();
        const quint32 commandCount = r.varint();
        // Every point takes at least two bytes and every command one: counts beyond that are lies.
        if (!r.ok() || medianPoints < 1 || commandCount < 1 || qint64(medianPoints) * 2 > r.left() ||
            qint64(commandCount) > r.left())
            return std::nullopt;
        Stroke stroke;
        stroke.outline.commands = r.bytes(commandCount);
        const qsizetype outlinePointCount = outlinePoints(stroke.outline.commands);
        if (!r.ok() || outlinePointCount < 0 || (qint64(medianPoints) + outlinePointCount) * 2 > r.left())
            return std::nullopt;
        QPoint at(0, 0);
        const auto next = [&]() {
            const int dx = r.zigzag();
            const int dy = r.zigzag();
            at += QPoint(dx, dy);
            return at;
        };
        stroke.median.reserve(medianPoints);
        for (quint32 i = 0; i < medianPoints; ++i)
            stroke.median.append(next());
        stroke.outline.points.reserve(outlinePointCount);
        for (qsizetype i = 0; i < outlinePointCount; ++i)
            stroke.outline.points.append(next());
        if (!r.ok())
            return std::nullopt;
        for (const QPoint p : stroke.median + stroke.outline.points)
            if (!inRange(p))
                return std::nullopt;
        out.strokes.append(std::move(stroke));
    }
    if (r.left() != 0)
        return std::nullopt;
    return out;
}

std::optional<QByteArray> StrokeDataFile::toBytes(const QList<CharacterStrokes>& characters, QString* error) {
    QList<std::pair<char32_t, QByteArray>> records;
    records.reserve(characters.size());
    for (const CharacterStrokes& c : characters) {
        const std::optional<char32_t> cp = singleCodePoint(c.character);
        const auto fail = [&](const QString& why) {
            setError(error, c.character + QStringLiteral(": ") + why);
            return std::nullopt;
        };
        if (!cp)
            return fail(QStringLiteral("not one character"));
        if (c.strokes.isEmpty() || c.strokes.size() > kMaxStrokes)
            return fail(QStringLiteral("%1 strokes").arg(c.strokes.size()));
        QByteArray record;
        record.append(char(c.strokes.size()));
        for (const Stroke& s : c.strokes) {
            if (s.median.isEmpty())
                return fail(QStringLiteral("a stroke without a median"));
            if (outlinePoints(s.outline.commands) != s.outline.points.size())
                return fail(QStringLiteral("a malformed outline"));
            putVarint(record, quint32(s.median.size()));
            putVarint(record, quint32(s.outline.commands.size()));
            record.append(s.outline.commands);
            QPoint at(0, 0);
            for (const QPoint p : s.median + s.outline.points) {
                if (!inRange(p))
                    return fail(QStringLiteral("a coordinate out of range"));
                putZigzag(record, p.x() - at.x());
                putZigzag(record, p.y() - at.y());
                at = p;
            }
        }
        records.append({*cp, record});
    }
    std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (qsizetype i = 1; i < records.size(); ++i)
        if (records[i].first == records[i - 1].first) {
            setError(error, QString::fromUcs4(&records[i].first, 1) + QStringLiteral(": stored twice"));
            return std::nullopt;
        }

    QByteArray out(kMagic, 4);
    putU16(out, kVersion);
    putU16(out, 0);
    putU32(out, quint32(records.size()));
    quint32 offset = quint32(kHeaderSize + records.size() * kEntrySize);
    for (const auto& [cp, record] : records) {
        putU32(out, cp);
        putU32(out, offset);
        putU32(out, quint32(record.size()));
        offset += quint32(record.size());
    }
    for (const auto& rec : records)
        out.append(rec.second);
    return out;
}

} // namespace zaruvi
