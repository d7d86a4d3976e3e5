#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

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
// course-data tool writes (data/dict/cedict.dat). Lookups need no index built at load time: the file
// carries the headwords sorted for binary search.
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
    int keyCount() const { return int(m_keyCount); }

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
        quint32 length;
    };
    std::vector<KeyHeadword> m_keyHeadwords; // per key, in key order
    std::vector<quint32> m_firstUnit;        // per first unit u, the first key whose first unit is >= u
    std::vector<qint32> m_secondUnit;        // per key, its second unit (-1 for one unit): the most searched
    quint32 m_entryCount = 0;
    quint32 m_keyCount = 0;
    qsizetype m_entriesAt = 0;
    qsizetype m_keysAt = 0;
    qsizetype m_textAt = 0;
    qsizetype m_textBytes = 0;
    int m_longestHeadword = 0;
    mutable QByteArray m_foldedText; // the text pool with ASCII letters in lower case, made on first use
};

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
