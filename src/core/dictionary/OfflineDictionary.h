#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtEndian>

#include <functional>
#include <optional>
#include <vector>

namespace zaruvi {

// One word of the offline dictionary (CC-CEDICT): both written forms, tone-marked pinyin with one space
// between syllables, and the senses in the source's order.
struct OfflineEntry {
    QString traditional;
    QString simplified;
    QString pinyin;
    QStringList definitions;
};

// The offline Chinese-English dictionary, read whole into memory from one compact file that the
// course-data tool writes (data/dict/cedict.dat). The file carries the headwords sorted for binary search;
// for the word readings the reader also builds small tables at load (the headword and score of each key,
// where each first character and each pair of first characters start).
//
// File layout, every number little-endian:
//   header    "ZRVDICT1", then u32 version (1), entry count E, key count K, headword units H, text bytes T,
//             about bytes A
//   about     A bytes of UTF-8: the source, its version and licence
//   entries   E records of 20 bytes: u32 headword (index of the traditional form in the headword pool, the
//             simplified form follows it), u8 traditional length, u8 simplified length (UTF-16 units),
//             u16 pinyin bytes, u32 text (byte offset of the pinyin in the text pool; the definitions
//             follow it), u32 definition bytes (the senses joined by "/"), u32 weight (how common the
//             word is; 0 unknown). Texts of later entries lie later in the pool, never overlapping.
//   keys      K u32: entry × 2 + form (0 traditional, 1 simplified; a simplified form equal to its
//             traditional one has no key of its own), sorted by the form's UTF-16 units, then by entry
//   headwords H UTF-16 units
//   text      T bytes of UTF-8
// The reader checks every length and offset against the bytes it has and the order of the keys and
// texts, and refuses a file that breaks any of them.
class OfflineDictionary {
public:
    // A word as the source writes it: pinyin numbered, syllables apart (Zhong1 guo2, lu:4, ma5).
    struct Source {
        QString traditional;
        QString simplified;
        QString pinyin;
        QStringList definitions;
        quint32 weight = 0;
    };
    // The file for a list of words, in that order. Words with an empty or overlong form (over 255 units)
    // are left out.
    static QByteArray build(const QList<Source>& words, const QString& about);
    // Pinyin as shown: each numbered syllable tone-marked, other pieces kept (a tone digit dropped).
    static QString markedPinyin(const QString& numbered);

    static std::optional<OfflineDictionary> fromBytes(const QByteArray& bytes, QString* error = nullptr);
    // Reads the file whole; refuses one larger than `maxBytes`.
    static std::optional<OfflineDictionary> load(const QString& path, QString* error = nullptr,
                                                 qint64 maxBytes = 256LL * 1024 * 1024);

    int size() const { return int(m_entryCount); }
    QString about() const { return m_about; }
    qint64 byteSize() const { return m_bytes.size(); }
    OfflineEntry entry(int index) const;
    quint32 weight(int index) const;
    // What ranking the readings of a word needs, without decoding the whole entry: its pinyin, how many
    // senses it has and its first sense (UTF-8, valid while this object lives).
    struct Brief {
        QString pinyin;
        int senses = 0;
        QByteArray firstSense;
    };
    Brief brief(int index) const;

    // The entries whose traditional or simplified form is exactly `word`, in file order.
    QList<int> entriesFor(QStringView word) const;
    // The length in units of the longest headword that starts at `from`; 0 when none does.
    qsizetype longestAt(QStringView text, qsizetype from) const;
    // Every headword that starts at `from` and ends by `to`, shortest first: `found` gets its length in
    // units and the first of its keys (a number that names the headword, below keyCount()).
    void headwordsAt(QStringView text, qsizetype from, qsizetype to,
                     const std::function<void(qsizetype, quint32)>& found) const;
    // The same walk for a caller that runs it at every character of long texts: `found(units, key)` is
    // called directly, without a std::function between.
    template <typename Found>
    void forEachHeadwordAt(QStringView text, qsizetype from, qsizetype to, Found&& found) const;
    int keyCount() const { return int(m_keyCount); }
    // The entries whose form is the headword of `key`, in file order: the key and the ones after it
    // with the same headword (when `key` is the first of its headword, as the walks above give it).
    template <typename Each> void forEachEntryOf(quint32 key, Each&& each) const;
    // How many syllables the pinyin of an entry has (pieces between spaces).
    int syllableCount(int index) const;
    // What splitting a text into probable words asks of every headword found, kept from loading on: the
    // natural logarithm of the largest weight of its entries (a weight under 1 taken as 1), and whether
    // one of them reads one syllable a character (a surrogate pair is one character). For the first key
    // of a headword, as the walks above give it.
    double headwordLogWeight(quint32 key) const {
        return m_keyLogWeights.empty() ? m_logWeights[m_keyHeadwords[key].weightClass] : m_keyLogWeights[key];
    }
    bool readsOneSyllableACharacter(quint32 key) const { return m_keyHeadwords[key].oneSyllableACharacter; }

    // Words found one after another from the start of a text, each the longest headword at its place;
    // units where no headword starts are passed over. At most `maxWords` words (all when negative).
    struct Word {
        qsizetype start = 0;
        qsizetype length = 0;
        QList<int> entries;
    };
    QList<Word> segment(QStringView text, int maxWords = -1) const;

    // Entries whose definitions hold `query` (one or more English words) as whole words, letter case
    // aside, best first: a sense that is the query itself before one that only holds it, earlier senses
    // before later ones, common words before rare ones and before names and variant forms.
    QList<int> searchEnglish(const QString& query, int limit) const;

private:
    struct Record {
        quint32 headword;
        quint8 traditionalLength;
        quint8 simplifiedLength;
        quint16 pinyinBytes;
        quint32 text;
        quint32 definitionBytes;
        quint32 weight;
    };
    Record record(quint32 index) const;
    QStringView keyText(quint32 key) const;
    QStringView keyAt(quint32 index) const;
    QByteArray definitionBytes(const Record& r) const;

    QByteArray m_bytes;
    QString m_about;
    QString m_headwords; // the headword pool, decoded
    struct KeyHeadword {
        quint32 at;
        quint8 length; // a form is at most 255 units long
        bool oneSyllableACharacter;
        quint16 weightClass; // its logarithm of the weight is m_logWeights[weightClass]
    };
    std::vector<KeyHeadword> m_keyHeadwords; // per key, in key order
    std::vector<quint32> m_firstUnit;        // per first unit u, the first key whose first unit is >= u
    // The first key that starts with two given units, found by hashing the two: the narrowing search
    // would otherwise run at every character of a text for the second unit, the one that most often
    // matches. The block's end is not kept (the table stays at 8 bytes a slot): the third unit is
    // searched from the block's start to the end of the first unit's keys instead.
    struct PairStart {
        quint32 units = 0; // first unit << 16 | second unit
        quint32 lo = ~0u;  // ~0u: an empty slot
    };
    std::vector<PairStart> m_pairStarts; // open addressing, a power of two long, at most half full
    quint32 m_pairShift = 32;
    static quint32 pairHash(quint32 units, quint32 shift) { return (units * 0x9E3779B1u) >> shift; }
    // The first key that starts with `first` and `second`; ~0u when none does.
    quint32 pairStart(char16_t first, char16_t second) const {
        if (m_pairStarts.empty())
            return ~0u;
        const quint32 units = quint32(first) << 16 | second;
        const std::size_t mask = m_pairStarts.size() - 1;
        for (std::size_t i = pairHash(units, m_pairShift);; i = (i + 1) & mask) {
            const PairStart& p = m_pairStarts[i];
            if (p.lo == ~0u || p.units == units)
                return p.lo;
        }
    }
    // From `lo`, the first key of those that start with the text's first two units, to `end`, the end of
    // the keys of its first unit: the block of keys that also share the third unit `c`; false when none.
    bool narrowThird(quint32& lo, quint32& hi, quint32 end, char16_t c) const;
    // Narrows [lo, hi), the keys that share the text's first `at` units, to those that also share unit
    // `at` (c); false when none does.
    bool narrow(quint32& lo, quint32& hi, qsizetype at, char16_t c) const;
    void buildPairBlocks();
    void scoreHeadwords();
    // The logarithms of the weights, one for each weight the headwords have: a source counts words in few
    // distinct numbers. Only when there are too many for a class each key has its own (m_keyLogWeights).
    std::vector<double> m_logWeights;
    std::vector<double> m_keyLogWeights;
    quint32 m_entryCount = 0;
    quint32 m_keyCount = 0;
    qsizetype m_entriesAt = 0;
    qsizetype m_keysAt = 0;
    qsizetype m_textAt = 0;
    qsizetype m_textBytes = 0;
    int m_longestHeadword = 0;
    mutable QByteArray m_foldedText; // the text pool with ASCII letters in lower case, made on first use
};

template <typename Found>
void OfflineDictionary::forEachHeadwordAt(QStringView text, qsizetype from, qsizetype to,
                                          Found&& found) const {
    if (m_keyCount == 0 || from < 0 || from >= to)
        return;
    // The keys that start with the text's first L units form one block of the sorted keys; each further
    // unit narrows it, and a key exactly L units long comes first in its block.
    const char16_t first = text[from].unicode();
    quint32 lo = m_firstUnit[first], hi = m_firstUnit[first + 1];
    if (lo == hi)
        return;
    if (m_keyHeadwords[lo].length == 1)
        found(qsizetype(1), lo);
    if (from + 1 >= to || m_longestHeadword <= 1)
        return;
    const quint32 end = hi;
    lo = pairStart(first, text[from + 1].unicode());
    if (lo == ~0u)
        return;
    if (m_keyHeadwords[lo].length == 2)
        found(qsizetype(2), lo);
    if (from + 2 >= to || m_longestHeadword <= 2 || !narrowThird(lo, hi, end, text[from + 2].unicode()))
        return;
    for (qsizetype length = 3;; ++length) {
        if (m_keyHeadwords[lo].length == quint32(length))
            found(length, lo);
        if (from + length >= to || length >= m_longestHeadword ||
            !narrow(lo, hi, length, text[from + length].unicode()))
            return;
    }
}

template <typename Each> void OfflineDictionary::forEachEntryOf(quint32 key, Each&& each) const {
    const QStringView word = keyAt(key);
    for (quint32 i = key; i < m_keyCount && keyAt(i) == word; ++i)
        each(int(qFromLittleEndian<quint32>(m_bytes.constData() + m_keysAt + qsizetype(i) * 4) >> 1));
}

// What the offline panel shows for a searched text: for a text with Chinese characters the words found
// from its start, otherwise the entries that hold the English words.
struct OfflineResult {
    bool english = false;
    QList<OfflineDictionary::Word> words;
    QList<int> matches;
    bool isEmpty() const { return words.isEmpty() && matches.isEmpty(); }
};
OfflineResult lookupOffline(const OfflineDictionary& dictionary, const QString& text, int maxWords = 12,
                            int maxMatches = 20);
// The result as plain text, one entry a block: "中国 (中國)  Zhōng guó" and its numbered senses.
QString offlineText(const OfflineDictionary& dictionary, const OfflineResult& result);
// One entry in one line: "中国 (中國) Zhōng guó: China; Middle Kingdom".
QString offlineLine(const OfflineEntry& entry);
// A sense as a learner reads it: the source's references to other words ("個|个[ge4]", "果[guo3]") as the
// simplified form with tone-marked pinyin ("个[gè]", "果[guǒ]").
QString readableSense(const QString& sense);

} // namespace zaruvi
