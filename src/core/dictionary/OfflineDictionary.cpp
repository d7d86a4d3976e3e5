#include "dictionary/OfflineDictionary.h"

#include "course_data/PinyinNotation.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

namespace zaruvi {

namespace {

constexpr char kMagic[8] = {'Z', 'R', 'V', 'D', 'I', 'C', 'T', '1'};
constexpr quint32 kVersion = 1;
constexpr qsizetype kHeaderBytes = 8 + 6 * 4;
constexpr qsizetype kRecordBytes = 20;
constexpr int kMaxHeadword = 255;

// Headwords are ordered by their UTF-16 units, the same way on both sides of the file.
bool unitsLess(QStringView a, QStringView b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](QChar x, QChar y) { return x.unicode() < y.unicode(); });
}

void put32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}
void put16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}
quint32 get32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
quint16 get16(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

bool isWordByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b >= 0x80;
}

bool isWordChar(QChar c) {
    return c.isLetterOrNumber();
}

bool containsWholeWord(const QString& text, const QString& word) {
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
        const bool startOk = at == 0 || !isWordChar(text[at - 1]);
        const qsizetype end = at + word.size();
        if (startOk && (end == text.size() || !isWordChar(text[end])))
            return true;
    }
    return false;
}

// A sense as a learner would say it: no parenthesised notes, no leading "to" or article.
QString normalisedSense(QString s) {
    for (qsizetype open = s.indexOf(u'('); open >= 0; open = s.indexOf(u'(')) {
        const qsizetype close = s.indexOf(u')', open);
        if (close < 0)
            break;
        s.remove(open, close - open + 1);
    }
    s = s.simplified();
    for (const QString& lead :
         {QStringLiteral("to "), QStringLiteral("a "), QStringLiteral("an "), QStringLiteral("the ")})
        if (s.startsWith(lead) && s.size() > lead.size()) {
            s.remove(0, lead.size());
            break;
        }
    return s;
}

bool isCrossReference(const QString& sense) {
    static const QString kLeads[] = {
        QStringLiteral("variant of"),
        QStringLiteral("old variant of"),
        QStringLiteral("see "),
        QStringLiteral("used in "),
        QStringLiteral("surname "),
        QStringLiteral("abbr. for"),
        QStringLiteral("japanese variant"),
        QStringLiteral("erhua variant"),
        QStringLiteral("archaic variant"),
    };
    for (const QString& lead : kLeads)
        if (sense.startsWith(lead))
            return true;
    return false;
}

bool isCjk(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x3400 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) || c.isHighSurrogate();
}

} // namespace

QString OfflineDictionary::markedPinyin(const QString& numbered) {
    QStringList out;
    for (const QString& piece : numbered.split(u' ', Qt::SkipEmptyParts)) {
        if (const std::optional<QString> marked = PinyinNotation::toneMarkedForm(piece)) {
            out.append(*marked);
            continue;
        }
        QString kept = piece;
        if (kept.size() > 1 && kept.back() >= u'0' && kept.back() <= u'5')
            kept.chop(1);
        kept.replace(QStringLiteral("u:"), QString(QChar(0x00FC)));
        out.append(kept);
    }
    return out.join(u' ');
}

QByteArray OfflineDictionary::build(const QList<Source>& words, const QString& about) {
    QString headwords;
    QByteArray text;
    QByteArray records;
    std::vector<quint32> keys;
    quint32 count = 0;
    for (const Source& w : words) {
        if (w.traditional.isEmpty() || w.simplified.isEmpty() || w.traditional.size() > kMaxHeadword ||
            w.simplified.size() > kMaxHeadword)
            continue;
        const QByteArray pinyin = markedPinyin(w.pinyin).toUtf8().left(0xFFFF);
        const QByteArray definitions = w.definitions.join(u'/').toUtf8();
        put32(records, quint32(headwords.size()));
        records.append(char(w.traditional.size()));
        records.append(char(w.simplified.size()));
        put16(records, quint16(pinyin.size()));
        put32(records, quint32(text.size()));
        put32(records, quint32(definitions.size()));
        put32(records, w.weight);
        headwords += w.traditional + w.simplified;
        text += pinyin + definitions;
        keys.push_back(count << 1);
        if (w.simplified != w.traditional)
            keys.push_back((count << 1) | 1);
        ++count;
    }
    auto keyView = [&](quint32 key) {
        const qsizetype r = qsizetype(key >> 1) * kRecordBytes;
        const qsizetype at = get32(records, r);
        const int tradLength = static_cast<unsigned char>(records[r + 4]);
        const int simpLength = static_cast<unsigned char>(records[r + 5]);
        return (key & 1) ? QStringView(headwords).mid(at + tradLength, simpLength)
                         : QStringView(headwords).mid(at, tradLength);
    };
    std::sort(keys.begin(), keys.end(), [&](quint32 a, quint32 b) {
        const QStringView x = keyView(a), y = keyView(b);
        if (unitsLess(x, y))
            return true;
        if (unitsLess(y, x))
            return false;
        return a < b;
    });

    const QByteArray aboutBytes = about.toUtf8();
    QByteArray out(kMagic, sizeof kMagic);
    for (const quint32 v : {kVersion, count, quint32(keys.size()), quint32(headwords.size()),
                            quint32(text.size()), quint32(aboutBytes.size())})
        put32(out, v);
    out += aboutBytes;
    out += records;
    for (const quint32 k : keys)
        put32(out, k);
    for (const QChar c : headwords)
        put16(out, c.unicode());
    out += text;
    return out;
}

std::optional<OfflineDictionary> OfflineDictionary::fromBytes(const QByteArray& bytes, QString* error) {
    auto fail = [error](const QString& why) -> std::optional<OfflineDictionary> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (bytes.size() < kHeaderBytes || !bytes.startsWith(QByteArray(kMagic, sizeof kMagic)))
        return fail(QStringLiteral("not an offline dictionary file"));
    if (get32(bytes, 8) != kVersion)
        return fail(QStringLiteral("unknown dictionary version %1").arg(get32(bytes, 8)));
    OfflineDictionary d;
    d.m_entryCount = get32(bytes, 12);
    d.m_keyCount = get32(bytes, 16);
    const quint32 headwordUnits = get32(bytes, 20);
    const quint32 textBytes = get32(bytes, 24);
    const quint32 aboutBytes = get32(bytes, 28);
    // In 64 bits, so no count can wrap the sum.
    const qint64 expected = qint64(kHeaderBytes) + aboutBytes + qint64(d.m_entryCount) * kRecordBytes +
                            qint64(d.m_keyCount) * 4 + qint64(headwordUnits) * 2 + textBytes;
    if (expected != bytes.size())
        return fail(QStringLiteral("the file holds %1 bytes where its header announces %2")
                        .arg(bytes.size())
                        .arg(expected));
    d.m_bytes = bytes;
    d.m_about = QString::fromUtf8(bytes.constData() + kHeaderBytes, aboutBytes);
    d.m_entriesAt = kHeaderBytes + aboutBytes;
    d.m_keysAt = d.m_entriesAt + qsizetype(d.m_entryCount) * kRecordBytes;
    const qsizetype headwordsAt = d.m_keysAt + qsizetype(d.m_keyCount) * 4;
    d.m_textAt = headwordsAt + qsizetype(headwordUnits) * 2;
    d.m_textBytes = textBytes;
    d.m_headwords.resize(headwordUnits);
    for (quint32 i = 0; i < headwordUnits; ++i)
        d.m_headwords[i] = QChar(get16(bytes, headwordsAt + qsizetype(i) * 2));

    qint64 textEnd = 0;
    for (quint32 i = 0; i < d.m_entryCount; ++i) {
        const Record r = d.record(i);
        if (r.traditionalLength == 0 || r.simplifiedLength == 0 ||
            qint64(r.headword) + r.traditionalLength + r.simplifiedLength > headwordUnits)
            return fail(QStringLiteral("entry %1: headword outside the file").arg(i));
        const qint64 end = qint64(r.text) + r.pinyinBytes + r.definitionBytes;
        if (r.text < textEnd || end > textBytes)
            return fail(QStringLiteral("entry %1: text outside the file or out of order").arg(i));
        textEnd = end;
        d.m_longestHeadword =
            std::max<int>(d.m_longestHeadword, std::max(r.traditionalLength, r.simplifiedLength));
    }
    // Each key's headword as a place in the pool, and where the keys of each first unit begin, so that
    // lookups read neither records nor bytes.
    d.m_keyHeadwords.resize(d.m_keyCount);
    d.m_firstUnit.assign(0x10001, d.m_keyCount);
    int nextFirst = 0;
    for (quint32 i = 0; i < d.m_keyCount; ++i) {
        const quint32 key = get32(bytes, d.m_keysAt + qsizetype(i) * 4);
        if ((key >> 1) >= d.m_entryCount)
            return fail(QStringLiteral("key %1 names no entry").arg(i));
        const QStringView text = d.keyText(key);
        if (i > 0 && unitsLess(text, d.keyAt(i - 1)))
            return fail(QStringLiteral("key %1 out of order").arg(i));
        d.m_keyHeadwords[i] = {quint32(text.data() - d.m_headwords.constData()), quint8(text.size()), false,
                               0};
        for (const int first = text[0].unicode(); nextFirst <= first; ++nextFirst)
            d.m_firstUnit[nextFirst] = i;
    }
    d.buildPairBlocks();
    d.scoreHeadwords();
    return d;
}

void OfflineDictionary::scoreHeadwords() {
    // Entries in file order first, so their records and texts are read straight through. A syllable
    // count over 255 can match no headword (at most 255 units) and is kept as 0.
    std::vector<quint32> weights(m_entryCount);
    std::vector<quint8> syllables(m_entryCount);
    for (quint32 e = 0; e < m_entryCount; ++e) {
        weights[e] = record(e).weight;
        const int count = syllableCount(int(e));
        syllables[e] = quint8(count <= 255 ? count : 0);
    }
    QHash<quint32, quint16> classes;
    for (quint32 i = 0; i < m_keyCount;) {
        const QStringView text = keyAt(i);
        int characters = 0;
        for (qsizetype u = 0; u < text.size(); ++characters)
            u += (text[u].isHighSurrogate() && u + 1 < text.size() && text[u + 1].isLowSurrogate()) ? 2 : 1;
        quint32 weight = 0;
        bool reads = false;
        quint32 end = i;
        for (; end < m_keyCount && keyAt(end) == text; ++end) {
            const quint32 e = get32(m_bytes, m_keysAt + qsizetype(end) * 4) >> 1;
            weight = std::max(weight, weights[e]);
            reads = reads || syllables[e] == characters;
        }
        const double logWeight = std::log(std::max<double>(weight, 1.0));
        quint16 weightClass = 0;
        if (m_keyLogWeights.empty()) {
            const auto known = classes.constFind(weight);
            if (known != classes.cend()) {
                weightClass = *known;
            } else if (m_logWeights.size() < 0x10000) {
                weightClass = quint16(m_logWeights.size());
                classes.insert(weight, weightClass);
                m_logWeights.push_back(logWeight);
            } else {
                // Too many distinct weights: every key gets its own from here on.
                m_keyLogWeights.resize(m_keyCount);
                for (quint32 k = 0; k < i; ++k)
                    m_keyLogWeights[k] = m_logWeights[m_keyHeadwords[k].weightClass];
            }
        }
        for (; i < end; ++i) {
            if (!m_keyLogWeights.empty())
                m_keyLogWeights[i] = logWeight;
            m_keyHeadwords[i].weightClass = weightClass;
            m_keyHeadwords[i].oneSyllableACharacter = reads;
        }
    }
}

void OfflineDictionary::buildPairBlocks() {
    // Counted first, so that the table is the only block written: every page first written costs time.
    auto eachStart = [&](auto&& start) {
        quint32 last = 0;
        bool any = false;
        for (quint32 i = 0; i < m_keyCount; ++i) {
            const QStringView text = keyAt(i);
            if (text.size() < 2)
                continue;
            const quint32 units = quint32(text[0].unicode()) << 16 | text[1].unicode();
            if (!any || units != last)
                start(PairStart{units, i});
            last = units;
            any = true;
        }
    };
    std::size_t starts = 0;
    eachStart([&](const PairStart&) { ++starts; });
    if (starts == 0)
        return;
    std::size_t size = 2;
    quint32 shift = 31;
    while (size < starts * 2) {
        size *= 2;
        --shift;
    }
    m_pairStarts.assign(size, PairStart());
    m_pairShift = shift;
    eachStart([&](const PairStart& p) {
        for (std::size_t i = pairHash(p.units, shift);; i = (i + 1) & (size - 1))
            if (m_pairStarts[i].lo == ~0u) {
                m_pairStarts[i] = p;
                break;
            }
    });
}

std::optional<OfflineDictionary> OfflineDictionary::load(const QString& path, QString* error,
                                                         qint64 maxBytes) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return std::nullopt;
    }
    if (f.size() > maxBytes) {
        if (error)
            *error = QStringLiteral("file too large");
        return std::nullopt;
    }
    return fromBytes(f.readAll(), error);
}

OfflineDictionary::Record OfflineDictionary::record(quint32 index) const {
    const qsizetype at = m_entriesAt + qsizetype(index) * kRecordBytes;
    Record r;
    r.headword = get32(m_bytes, at);
    r.traditionalLength = static_cast<quint8>(m_bytes[at + 4]);
    r.simplifiedLength = static_cast<quint8>(m_bytes[at + 5]);
    r.pinyinBytes = get16(m_bytes, at + 6);
    r.text = get32(m_bytes, at + 8);
    r.definitionBytes = get32(m_bytes, at + 12);
    r.weight = get32(m_bytes, at + 16);
    return r;
}

QStringView OfflineDictionary::keyText(quint32 key) const {
    const Record r = record(key >> 1);
    return (key & 1) ? QStringView(m_headwords).mid(r.headword + r.traditionalLength, r.simplifiedLength)
                     : QStringView(m_headwords).mid(r.headword, r.traditionalLength);
}

QStringView OfflineDictionary::keyAt(quint32 index) const {
    const KeyHeadword& k = m_keyHeadwords[index];
    return QStringView(m_headwords.constData() + k.at, qsizetype(k.length));
}

QByteArray OfflineDictionary::definitionBytes(const Record& r) const {
    return QByteArray::fromRawData(m_bytes.constData() + m_textAt + r.text + r.pinyinBytes,
                                   qsizetype(r.definitionBytes));
}

OfflineEntry OfflineDictionary::entry(int index) const {
    OfflineEntry e;
    if (index < 0 || quint32(index) >= m_entryCount)
        return e;
    const Record r = record(quint32(index));
    e.traditional = m_headwords.mid(r.headword, r.traditionalLength);
    e.simplified = m_headwords.mid(r.headword + r.traditionalLength, r.simplifiedLength);
    e.pinyin = QString::fromUtf8(m_bytes.constData() + m_textAt + r.text, r.pinyinBytes);
    e.definitions = QString::fromUtf8(definitionBytes(r)).split(u'/', Qt::SkipEmptyParts);
    return e;
}

OfflineDictionary::Brief OfflineDictionary::brief(int index) const {
    Brief b;
    if (index < 0 || quint32(index) >= m_entryCount)
        return b;
    const Record r = record(quint32(index));
    b.pinyin = QString::fromUtf8(m_bytes.constData() + m_textAt + r.text, r.pinyinBytes);
    // Senses are split at '/' as entry() splits them, empty ones skipped.
    const QByteArray all = definitionBytes(r);
    for (qsizetype at = 0; at < all.size();) {
        qsizetype end = all.indexOf('/', at);
        if (end < 0)
            end = all.size();
        if (end > at) {
            if (b.senses++ == 0)
                b.firstSense = QByteArray::fromRawData(all.constData() + at, end - at);
        }
        at = end + 1;
    }
    return b;
}

quint32 OfflineDictionary::weight(int index) const {
    return index >= 0 && quint32(index) < m_entryCount ? record(quint32(index)).weight : 0;
}

QList<int> OfflineDictionary::entriesFor(QStringView word) const {
    QList<int> out;
    quint32 lo = 0, hi = m_keyCount;
    while (lo < hi) {
        const quint32 mid = lo + (hi - lo) / 2;
        if (unitsLess(keyAt(mid), word))
            lo = mid + 1;
        else
            hi = mid;
    }
    for (quint32 i = lo; i < m_keyCount && keyAt(i) == word; ++i)
        out.append(int(get32(m_bytes, m_keysAt + qsizetype(i) * 4) >> 1));
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

qsizetype OfflineDictionary::longestAt(QStringView text, qsizetype from) const {
    qsizetype best = 0;
    headwordsAt(text, from, text.size(), [&](qsizetype length, quint32) { best = length; });
    return best;
}

void OfflineDictionary::headwordsAt(QStringView text, qsizetype from, qsizetype to,
                                    const std::function<void(qsizetype, quint32)>& found) const {
    forEachHeadwordAt(text, from, to, found);
}

bool OfflineDictionary::narrow(quint32& lo, quint32& hi, qsizetype at, char16_t c) const {
    const QChar* pool = m_headwords.constData();
    auto unit = [&](quint32 i) -> int {
        const KeyHeadword& k = m_keyHeadwords[i];
        return k.length > quint32(at) ? int(pool[qsizetype(k.at) + at].unicode()) : -1;
    };
    quint32 a = lo, b = hi;
    while (a < b) { // first with unit >= c
        const quint32 mid = a + (b - a) / 2;
        if (unit(mid) < c)
            a = mid + 1;
        else
            b = mid;
    }
    if (a == hi || unit(a) != c)
        return false;
    // The block of c is mostly short: gallop to past its end, then bisect.
    quint32 good = a, bad = hi;
    for (quint32 step = 1; a + step < hi; step *= 2) {
        if (unit(a + step) > c) {
            bad = a + step;
            break;
        }
        good = a + step;
    }
    quint32 d = good + 1, e = bad;
    while (d < e) { // first with unit > c
        const quint32 mid = d + (e - d) / 2;
        if (unit(mid) <= c)
            d = mid + 1;
        else
            e = mid;
    }
    lo = a;
    hi = d;
    return true;
}

bool OfflineDictionary::narrowThird(quint32& lo, quint32& hi, quint32 end, char16_t c) const {
    // Keys from lo to end run in the order of their second and third units (-1 for none), and those of
    // the block sought lie right after lo: gallop, then bisect, once to its start and once past its end.
    const QChar* pool = m_headwords.constData();
    const int second = pool[m_keyHeadwords[lo].at + 1].unicode();
    auto order = [&](quint32 i) -> int {
        const KeyHeadword& k = m_keyHeadwords[i];
        const int s = pool[qsizetype(k.at) + 1].unicode();
        const int t = k.length > 2 ? int(pool[qsizetype(k.at) + 2].unicode()) : -1;
        return s != second ? (s < second ? -1 : 1) : (t < int(c) ? -1 : t == int(c) ? 0 : 1);
    };
    // The first key not before the block: keys before it order -1.
    auto firstWhere = [&](quint32 from, auto&& before) {
        quint32 good = from, bad = end;
        if (from >= end || !before(from))
            return from;
        for (quint32 step = 1; from + step < end; step *= 2) {
            if (!before(from + step)) {
                bad = from + step;
                break;
            }
            good = from + step;
        }
        quint32 a = good + 1, b = bad;
        while (a < b) {
            const quint32 mid = a + (b - a) / 2;
            if (before(mid))
                a = mid + 1;
            else
                b = mid;
        }
        return a;
    };
    const quint32 a = firstWhere(lo, [&](quint32 i) { return order(i) < 0; });
    if (a == end || order(a) != 0)
        return false;
    lo = a;
    hi = firstWhere(a, [&](quint32 i) { return order(i) <= 0; });
    return true;
}

int OfflineDictionary::syllableCount(int index) const {
    if (index < 0 || quint32(index) >= m_entryCount)
        return 0;
    const Record r = record(quint32(index));
    const char* p = m_bytes.constData() + m_textAt + r.text;
    int count = 0;
    bool inPiece = false;
    for (quint16 i = 0; i < r.pinyinBytes; ++i) {
        const bool space = p[i] == ' ';
        count += !space && !inPiece;
        inPiece = !space;
    }
    return count;
}

QList<OfflineDictionary::Word> OfflineDictionary::segment(QStringView text, int maxWords) const {
    QList<Word> words;
    qsizetype at = 0;
    while (at < text.size() && (maxWords < 0 || words.size() < maxWords)) {
        const qsizetype length = longestAt(text, at);
        if (length > 0) {
            words.append({at, length, entriesFor(text.mid(at, length))});
            at += length;
        } else {
            at +=
                (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) ? 2 : 1;
        }
    }
    return words;
}

QList<int> OfflineDictionary::searchEnglish(const QString& query, int limit) const {
    const QString q = query.simplified().toLower();
    if (q.isEmpty() || limit <= 0 || m_entryCount == 0)
        return {};
    if (m_foldedText.isEmpty() && m_textBytes > 0) {
        m_foldedText = QByteArray(m_bytes.constData() + m_textAt, m_textBytes);
        for (char& c : m_foldedText)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
    }
    const QByteArray needle = q.toUtf8();
    const char* begin = m_foldedText.constData();
    const char* end = begin + m_foldedText.size();
    const std::boyer_moore_horspool_searcher searcher(needle.begin(), needle.end());

    // Entries in file order have their texts in pool order, so a hit's entry is found by bisection and
    // hits of one entry come together.
    QList<int> found;
    quint32 firstCandidate = 0;
    for (const char* hit = std::search(begin, end, searcher); hit != end;
         hit = std::search(hit + 1, end, searcher)) {
        const qsizetype at = hit - begin;
        quint32 lo = firstCandidate, hi = m_entryCount;
        while (lo < hi) { // last entry whose text starts at or before the hit
            const quint32 mid = lo + (hi - lo) / 2;
            if (record(mid).text <= quint32(at))
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo == 0)
            continue;
        const quint32 index = lo - 1;
        firstCandidate = index;
        const Record r = record(index);
        const qsizetype definitionsAt = qsizetype(r.text) + r.pinyinBytes;
        const qsizetype definitionsEnd = definitionsAt + qsizetype(r.definitionBytes);
        const qsizetype hitEnd = at + needle.size();
        if (at < definitionsAt || hitEnd > definitionsEnd)
            continue;
        // Whole words: the definitions' own ends count as boundaries (the pinyin before them and the next
        // entry after them are no part of the words).
        if ((at > definitionsAt && isWordByte(begin[at - 1])) ||
            (hitEnd < definitionsEnd && isWordByte(begin[hitEnd])))
            continue;
        if (found.isEmpty() || found.back() != int(index))
            found.append(int(index));
    }

    const QString target = normalisedSense(q);
    struct Ranked {
        int quality;
        bool name;
        quint32 weight;
        int length;
        int index;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(found.size());
    for (const int index : found) {
        const Record r = record(quint32(index));
        const QStringList senses =
            QString::fromUtf8(definitionBytes(r)).toLower().split(u'/', Qt::SkipEmptyParts);
        int quality = 99;
        for (qsizetype s = 0; s < senses.size(); ++s) {
            const QString& sense = senses[s];
            if (!containsWholeWord(sense, q))
                continue;
            bool exact = false;
            for (const QString& part : sense.split(u';'))
                exact = exact || normalisedSense(part) == target;
            int cls = exact ? 0 : 2;
            if (s > 0)
                cls += 1;
            quality = std::min(quality, cls);
        }
        if (quality == 99)
            continue; // the words met only across two senses
        // An entry that is only another form of a word comes after the words themselves.
        if (!senses.isEmpty() && isCrossReference(senses.front().trimmed()))
            quality += 4;
        // Names (capitalised pinyin) after common words of the same rank.
        const char first = r.pinyinBytes > 0 ? m_bytes[m_textAt + r.text] : 'a';
        ranked.push_back({quality, first >= 'A' && first <= 'Z', r.weight, r.simplifiedLength, index});
    }
    const auto better = [](const Ranked& a, const Ranked& b) {
        return std::make_tuple(a.quality, a.name, -qint64(a.weight), a.length, a.index) <
               std::make_tuple(b.quality, b.name, -qint64(b.weight), b.length, b.index);
    };
    const auto last = ranked.begin() + std::min<qsizetype>(limit, qsizetype(ranked.size()));
    std::partial_sort(ranked.begin(), last, ranked.end(), better);
    QList<int> out;
    for (auto it = ranked.begin(); it != last; ++it)
        out.append(it->index);
    return out;
}

OfflineResult lookupOffline(const OfflineDictionary& dictionary, const QString& text, int maxWords,
                            int maxMatches) {
    OfflineResult result;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return result;
    if (std::any_of(t.begin(), t.end(), isCjk)) {
        result.words = dictionary.segment(t, maxWords);
    } else {
        result.english = true;
        result.matches = dictionary.searchEnglish(t, maxMatches);
    }
    return result;
}

namespace {
QString headline(const OfflineEntry& e) {
    QString out = e.simplified;
    if (e.traditional != e.simplified)
        out += QStringLiteral(" (") + e.traditional + u')';
    return out;
}
} // namespace

QString readableSense(const QString& sense) {
    // Numbered pinyin in brackets, after a word (traditional|simplified, or one form) or alone ("also pr.
    // [yao1]").
    static const QRegularExpression reference(
        QStringLiteral("(?:(?:[^\\s,;:|\\[\\]()]+\\|)?([^\\s,;:|\\[\\]()]+))?\\[([A-Za-z:\\x{00FC}]+[0-5](?: "
                       "[A-Za-z:\\x{00FC}]+[0-5])*)\\]"));
    if (!sense.contains(u'['))
        return sense;
    QString out;
    qsizetype last = 0;
    for (auto it = reference.globalMatch(sense); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(sense).mid(last, m.capturedStart() - last);
        out += m.captured(1) + u'[' + OfflineDictionary::markedPinyin(m.captured(2)) + u']';
        last = m.capturedEnd();
    }
    out += QStringView(sense).mid(last);
    return out;
}

QString offlineText(const OfflineDictionary& dictionary, const OfflineResult& result) {
    QList<int> entries;
    for (const OfflineDictionary::Word& w : result.words)
        entries += w.entries;
    entries += result.matches;
    QString out;
    for (const int index : entries) {
        const OfflineEntry e = dictionary.entry(index);
        if (!out.isEmpty())
            out += u'\n';
        out += headline(e) + QStringLiteral("  ") + e.pinyin + u'\n';
        for (qsizetype i = 0; i < e.definitions.size(); ++i)
            out += QStringLiteral("  %1. ").arg(i + 1) + readableSense(e.definitions[i]) + u'\n';
    }
    return out;
}

QString offlineLine(const OfflineEntry& entry) {
    return headline(entry) + u' ' + entry.pinyin + QStringLiteral(": ") +
           entry.definitions.join(QStringLiteral("; "));
}

} // namespace zaruvi
