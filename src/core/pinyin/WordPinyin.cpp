#include "pinyin/WordPinyin.h"

#include "characters/CharacterTexts.h"
#include "dictionary/OfflineDictionary.h"

#include <QHash>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace zaruvi {

namespace {

// Word weights are counts in a corpus of about sixty million words; a word's probability is its count
// over that total, and a word or character the list does not count is taken as seen once.
const double kLogTotal = std::log(6.0e7);

bool oneOf(QChar c, std::u16string_view set) {
    return set.find(c.unicode()) != std::u16string_view::npos;
}

constexpr std::u16string_view kNumerals =
    u"零〇一二三四五六七八九十百千万亿两几第每半0123456789０１２３４５６７８９";

// The first tone-marked vowel of a syllable, with its tone.
struct Mark {
    qsizetype at = -1;
    int tone = 0;
};
Mark markOf(QStringView syllable) {
    static const std::u16string_view kMarked[4] = {u"āēīōūǖĀĒĪŌŪǕ", u"áéíóúǘÁÉÍÓÚǗ", u"ǎěǐǒǔǚǍĚǏǑǓǙ",
                                                   u"àèìòùǜÀÈÌÒÙǛ"};
    // Every marked vowel lies in one small range of units; most letters are outside it.
    static const auto [lowest, highest] = [] {
        char16_t lo = 0xFFFF, hi = 0;
        for (const std::u16string_view marked : kMarked)
            for (const char16_t u : marked) {
                lo = std::min(lo, u);
                hi = std::max(hi, u);
            }
        return std::pair(lo, hi);
    }();
    for (qsizetype i = 0; i < syllable.size(); ++i) {
        if (syllable[i].unicode() < lowest || syllable[i].unicode() > highest)
            continue;
        for (int t = 0; t < 4; ++t) {
            const auto k = kMarked[t].find(syllable[i].unicode());
            if (k != std::u16string_view::npos)
                return {i, t + 1};
        }
    }
    return {};
}

// The syllable with its tone mark changed to `tone` (0: no mark).
QString withTone(QStringView syllable, int tone) {
    static const std::u16string_view kPlain = u"aeiouüAEIOUÜ";
    static const std::u16string_view kMarked[4] = {u"āēīōūǖĀĒĪŌŪǕ", u"áéíóúǘÁÉÍÓÚǗ", u"ǎěǐǒǔǚǍĚǏǑǓǙ",
                                                   u"àèìòùǜÀÈÌÒÙǛ"};
    const Mark m = markOf(syllable);
    if (m.at < 0)
        return syllable.toString();
    const auto index = kMarked[m.tone - 1].find(syllable[m.at].unicode());
    QString out = syllable.toString();
    out[m.at] = QChar(tone == 0 ? kPlain[index] : kMarked[tone - 1][index]);
    return out;
}

// A reading of a character that stands alone as a word, chosen by its neighbours; empty when the
// character has no such rule.
struct Context {
    QChar before2; // two characters back (0 when none or not Chinese)
    QChar before;
    QChar after;
    int beforeWordLength = 0; // characters of the word before it; 0 when it starts the run
};

QStringView byNeighbours(QChar c, const Context& x) {
    using V = QStringView;
    const QChar p = x.before, n = x.after;
    switch (c.unicode()) {
    case u'了':
        return p == u'不' ? V(u"liǎo") : V(u"le");
    case u'得':
        if (n == u'了')
            return V(u"dé");
        if (oneOf(p, u"我你他她它们就还也都总必只可非") && !n.isNull())
            return V(u"děi");
        return V(u"de");
    case u'着':
        return oneOf(p, u"睡找见猜摸") || oneOf(n, u"急凉迷火") ? V(u"zháo") : V(u"zhe");
    case u'地':
        // After an adjective or a doubled word and before a verb it marks the manner.
        if (!p.isNull() && !n.isNull() && (x.beforeWordLength >= 2 || p == x.before2))
            return V(u"de");
        return V(u"dì");
    case u'的':
        return V(u"de");
    case u'只':
        return oneOf(p, kNumerals) || oneOf(p, u"这那哪每") ? V(u"zhī") : V(u"zhǐ");
    case u'为':
        return oneOf(p, u"成作认以称") ? V(u"wéi") : V(u"wèi");
    case u'重':
        return oneOf(n, u"新复") ? V(u"chóng") : V(u"zhòng");
    case u'长':
        if (oneOf(n, u"大高") || oneOf(p, u"校部班组家市省县局处科队"))
            return V(u"zhǎng");
        return V(u"cháng");
    case u'行':
        return oneOf(p, kNumerals) || oneOf(n, u"业列") ? V(u"háng") : V(u"xíng");
    case u'还':
        return oneOf(n, u"书钱给债款") ? V(u"huán") : V(u"hái");
    case u'都':
        return V(u"dōu");
    case u'发':
        return oneOf(p, u"头理") ? V(u"fà") : V(u"fā");
    case u'看':
        return oneOf(n, u"家门守护") ? V(u"kān") : V(u"kàn");
    case u'觉':
        return oneOf(p, u"睡午") ? V(u"jiào") : V(u"jué");
    case u'教':
        return V(u"jiāo");
    case u'种':
        if (oneOf(n, u"树花地菜田瓜") || oneOf(p, u"播栽耕"))
            return V(u"zhòng");
        return V(u"zhǒng");
    case u'好':
        return oneOf(p, u"爱喜") ? V(u"hào") : V(u"hǎo");
    case u'少':
        return V(u"shǎo");
    case u'数':
        return oneOf(n, u"一数钱到着不") ? V(u"shǔ") : V(u"shù");
    case u'正':
        return n == u'月' ? V(u"zhēng") : V(u"zhèng");
    case u'里':
        // After a noun it marks the place: 包里, 家里.
        return !p.isNull() ? V(u"li") : V();
    case u'上':
        return !p.isNull() && !oneOf(p, u"往向朝最") && (n.isNull() || oneOf(n, u"的了有都也")) ? V(u"shang")
                                                                                                : V();
    case u'来':
        return oneOf(p, u"起出进过回上下开") && x.beforeWordLength == 1 ? V(u"lai") : V();
    case u'去':
        return oneOf(p, u"出进过回上下") && x.beforeWordLength == 1 ? V(u"qu") : V();
    case u'吗':
        return V(u"ma");
    case u'呢':
        return V(u"ne");
    case u'吧':
        return V(u"ba");
    case u'啊':
        return V(u"a");
    case u'么':
        return V(u"me");
    case u'们':
        return V(u"men");
    case u'过':
        // After a verb it marks an experience.
        return !p.isNull() && !oneOf(p, u"不没难经通") ? V(u"guo") : V(u"guò");
    default:
        return V();
    }
}

// Common words whose last syllable is read in the neutral tone in speech and in teaching, where the
// dictionary gives it a full tone.
const QHash<QString, QString>& neutralWords() {
    static const QHash<QString, QString> words = {
        {QStringLiteral("多少"), QStringLiteral("duō shao")},
        {QStringLiteral("告诉"), QStringLiteral("gào su")},
        {QStringLiteral("地方"), QStringLiteral("dì fang")},
        {QStringLiteral("知道"), QStringLiteral("zhī dao")},
        {QStringLiteral("时候"), QStringLiteral("shí hou")},
        {QStringLiteral("事情"), QStringLiteral("shì qing")},
        {QStringLiteral("打算"), QStringLiteral("dǎ suan")},
        {QStringLiteral("意思"), QStringLiteral("yì si")},
        {QStringLiteral("这里"), QStringLiteral("zhè li")},
        {QStringLiteral("那里"), QStringLiteral("nà li")},
        {QStringLiteral("哪里"), QStringLiteral("nǎ li")},
        {QStringLiteral("前面"), QStringLiteral("qián mian")},
        {QStringLiteral("后面"), QStringLiteral("hòu mian")},
        {QStringLiteral("里面"), QStringLiteral("lǐ mian")},
        {QStringLiteral("外面"), QStringLiteral("wài mian")},
        {QStringLiteral("上面"), QStringLiteral("shàng mian")},
        {QStringLiteral("下面"), QStringLiteral("xià mian")},
        {QStringLiteral("对面"), QStringLiteral("duì mian")},
        {QStringLiteral("客气"), QStringLiteral("kè qi")},
        {QStringLiteral("衣服"), QStringLiteral("yī fu")},
        {QStringLiteral("朋友"), QStringLiteral("péng you")},
        {QStringLiteral("先生"), QStringLiteral("xiān sheng")},
        {QStringLiteral("学生"), QStringLiteral("xué sheng")},
        {QStringLiteral("认识"), QStringLiteral("rèn shi")},
    };
    return words;
}

// Second syllables of directional complements (站起来, 走进去), read without their tone after a verb.
bool directional(QChar first, QChar second) {
    return oneOf(first, u"起出进过回上下开") && oneOf(second, u"来去");
}

// Whether `text` in lower case is `lower`, a two-letter syllable, without making the lower-case copy: no
// one unit turns into two of these letters, nor two units into one.
bool lowerEquals(QStringView text, std::u16string_view lower) {
    return text.size() == 2 && text[0].toLower().unicode() == lower[0] &&
           text[1].toLower().unicode() == lower[1];
}

// The units of the character at `i`: a surrogate pair is one character.
inline qsizetype unitsAt(QStringView text, qsizetype i) {
    return (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
}

QChar single(QStringView input, qsizetype at, qsizetype length) {
    return length == 1 ? input[at] : QChar();
}

} // namespace

// Writes at the end of a string through a pointer, growing it as needed; the string is cut to what was
// written when the writer goes. Appending piece by piece cost more than the conversion itself.
class WordPinyin::Writer {
public:
    explicit Writer(QString& out)
        : m_out(out) {
        const qsizetype used = out.size();
        out.resize(std::max(out.capacity(), used + 256));
        m_begin = out.data();
        m_at = m_begin + used;
        m_end = m_begin + out.size();
    }
    ~Writer() { m_out.resize(m_at - m_begin); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    void put(const QChar* units, qsizetype n) {
        if (m_end - m_at < n)
            grow(n);
        std::memcpy(static_cast<void*>(m_at), units, std::size_t(n) * sizeof(QChar));
        m_at += n;
    }
    void put(QStringView units) { put(units.data(), units.size()); }
    void put(QChar unit) {
        if (m_at == m_end)
            grow(1);
        *m_at++ = unit;
    }

private:
    void grow(qsizetype n) {
        const qsizetype used = m_at - m_begin;
        m_out.resize(std::max(used + n + 256, m_out.size() * 2));
        m_begin = m_out.data();
        m_at = m_begin + used;
        m_end = m_begin + m_out.size();
    }
    QString& m_out;
    QChar* m_begin;
    QChar* m_at;
    QChar* m_end;
};

WordPinyin::WordPinyin(const PinyinConverter& characters, const OfflineDictionary* words)
    : m_characters(characters)
    , m_words(words) {}

int WordPinyin::toneOf(QStringView syllable) {
    return markOf(syllable).tone;
}

QStringView WordPinyin::characterReading(QStringView character) const {
    if (character.size() == 1) {
        const quint32 rule = unitRule(character[0].unicode());
        QStringView out(m_rulePool.constData() + (rule >> 10), (rule >> 5) & 31);
        if (out == character)
            return {};
        if (out.endsWith(u' '))
            out.chop(1);
        return out;
    }
    const char32_t key =
        character.size() == 2 && character[0].isHighSurrogate() && character[1].isLowSurrogate()
            ? QChar::surrogateToUcs4(character[0], character[1])
        : character.isEmpty() ? 0
                              : character[0].unicode();
    auto it = m_characterCache.find(key);
    if (it != m_characterCache.end())
        return it->second;
    QString out;
    m_characters.append(character, Mode::PinyinOnly, out);
    if (out == character)
        out.clear();
    else if (out.endsWith(u' '))
        out.chop(1);
    return m_characterCache.emplace(key, std::move(out)).first->second;
}

quint32 WordPinyin::makeUnitRule(char16_t unit) const {
    if (m_unitRules.empty()) {
        m_unitRules.resize(256);
        // Never moved once made, so views of it stay valid: at most 31 units for each of the 65536 units
        // (memory that is reserved but never written costs nothing).
        m_rulePool.reserve(0x10000 * 31);
    }
    std::unique_ptr<quint32[]>& page = m_unitRules[unit >> 8];
    if (!page) {
        page = std::make_unique<quint32[]>(256);
        std::fill_n(page.get(), 256, ~0u);
    }
    quint32& rule = page[unit & 0xFF];
    if (rule == ~0u) {
        // At most 15 units of pinyin and the character, so both lengths fit in five bits and the pool
        // in the 22 bits above them.
        const QChar character(unit);
        const qsizetype at = m_rulePool.size();
        m_characters.append(QStringView(&character, 1), Mode::PinyinOnly, m_rulePool);
        const qsizetype pinyinOnly = m_rulePool.size() - at;
        m_characters.append(QStringView(&character, 1), Mode::CharactersWithPinyin, m_rulePool);
        const qsizetype withCharacters = m_rulePool.size() - at - pinyinOnly;
        rule = quint32(at) << 10 | quint32(pinyinOnly) << 5 | quint32(withCharacters);
    }
    return rule;
}

void WordPinyin::appendByRule(QStringView character, Mode mode, Writer& out) const {
    if (character.size() != 1) {
        QString one;
        m_characters.append(character, mode, one);
        out.put(one);
        return;
    }
    const quint32 rule = unitRule(character[0].unicode());
    const qsizetype at = rule >> 10, pinyinOnly = (rule >> 5) & 31;
    if (mode == Mode::CharactersWithPinyin)
        out.put(m_rulePool.constData() + at + pinyinOnly, rule & 31);
    else
        out.put(m_rulePool.constData() + at, pinyinOnly);
}

quint32 WordPinyin::word(QStringView text, int characters, quint32 key) const {
    // Open addressing on the key, at most half full.
    auto slot = [this](quint32 k) -> WordSlot& {
        const std::size_t mask = m_wordSlots.size() - 1;
        for (std::size_t i = (k * 0x9E3779B1u) & mask;; i = (i + 1) & mask)
            if (m_wordSlots[i].key == k || m_wordSlots[i].key == ~0u)
                return m_wordSlots[i];
    };
    if (m_wordSlots.empty())
        m_wordSlots.assign(1024, WordSlot());
    if (const WordSlot& known = slot(key); known.key == key)
        return known.first;
    QStringList shown;
    int bestScore = INT_MAX;
    qsizetype bestSenses = -1;
    for (int index : m_words->entriesFor(text)) {
        const OfflineDictionary::Brief e = m_words->brief(index);
        if (e.pinyin.split(u' ', Qt::SkipEmptyParts).size() != characters)
            continue;
        // Common words before names, and both before variant forms and cross-references.
        int score = !e.pinyin.isEmpty() && e.pinyin[0].isUpper() ? 2 : 0;
        const QByteArray& first = e.firstSense;
        if (first.startsWith("variant of") || first.startsWith("old variant") || first.startsWith("see ") ||
            first.startsWith("surname") || first.startsWith("used in") || first.startsWith("erhua variant"))
            score += 1;
        // Of two readings alike so far, the one with more senses is the common one (东西 dōngxi "thing"
        // before dōngxī "east and west").
        if (score < bestScore || (score == bestScore && e.senses > bestSenses)) {
            bestScore = score;
            bestSenses = e.senses;
            shown = e.pinyin.split(u' ', Qt::SkipEmptyParts);
        }
    }
    const auto neutral = neutralWords().constFind(text.toString());
    if (neutral != neutralWords().cend())
        shown = neutral->split(u' ');
    const quint32 first = quint32(m_spans.size());
    for (const QString& syllable : shown) {
        m_spans.push_back({quint32(m_syllables.size()), quint32(syllable.size())});
        m_syllables += syllable;
    }
    if (++m_wordCount * 2 > m_wordSlots.size()) {
        std::vector<WordSlot> old(m_wordSlots.size() * 2);
        old.swap(m_wordSlots);
        for (const WordSlot& w : old)
            if (w.key != ~0u)
                slot(w.key) = w;
    }
    slot(key) = {key, first};
    return first;
}

void WordPinyin::readRun(QStringView input, qsizetype from, qsizetype to, bool toneChanges) const {
    std::vector<qsizetype>& starts = m_starts;
    starts.clear();
    for (qsizetype i = from; i < to; i += unitsAt(input, i))
        starts.push_back(i);
    const int n = int(starts.size());
    starts.push_back(to);
    const QStringView run = input.left(to);

    // Most probable split, best routes from the end back to the start. The words that start at a
    // character come from one walk down the sorted headwords, shortest first.
    std::vector<double>& best = m_best;
    std::vector<int>& length = m_length;
    std::vector<quint32>& chosen = m_chosen;
    best.assign(n + 1, 0.0);
    length.assign(n, 1);
    chosen.assign(n, 0);
    for (int k = n - 1; k >= 0; --k) {
        // A character the dictionary does not count is taken as seen once.
        best[k] = -kLogTotal + best[k + 1];
        if (!m_words)
            continue;
        int l = 1;
        m_words->forEachHeadwordAt(run, starts[k], to, [&](qsizetype units, quint32 key) {
            while (starts[k + l] - starts[k] < units)
                ++l;
            if (starts[k + l] - starts[k] != units)
                return; // ends inside a character
            const double logWeight = m_words->headwordLogWeight(key) - kLogTotal;
            if (l == 1) {
                best[k] = logWeight + best[k + 1];
                return;
            }
            if (!m_words->readsOneSyllableACharacter(key))
                return;
            const double score = logWeight + best[k + l];
            if (score > best[k]) {
                best[k] = score;
                length[k] = l;
                chosen[k] = key;
            }
        });
    }

    auto unitBefore = [&](qsizetype at) -> QChar {
        if (at <= 0)
            return QChar();
        const qsizetype s =
            (at >= 2 && input[at - 1].isLowSurrogate() && input[at - 2].isHighSurrogate()) ? at - 2 : at - 1;
        return isHan(input, s) ? single(input, s, at - s) : QChar();
    };

    // The syllables of the words chosen, made before any view of them is taken.
    for (int k = 0; k < n; k += length[k])
        if (length[k] > 1)
            chosen[k] = word(run.mid(starts[k], starts[k + length[k]] - starts[k]), length[k], chosen[k]);

    std::vector<QStringView>& readings = m_readings;
    readings.assign(n, QStringView());
    std::vector<char>& wordStart = m_wordStart;
    wordStart.assign(n, 0);
    m_changed.clear();
    int previousLength = 0;
    for (int k = 0; k < n;) {
        const int l = length[k];
        wordStart[k] = 1;
        if (l > 1) {
            const QStringView text = run.mid(starts[k], starts[k + l] - starts[k]);
            for (int j = 0; j < l; ++j) {
                const Span& syllable = m_spans[chosen[k] + j];
                readings[k + j] = QStringView(m_syllables.constData() + syllable.at, syllable.length);
            }
            if (l == 2 && k > 0 && directional(text[0], text[1])) {
                // After a verb: the direction keeps its tone, 来 and 去 lose theirs.
                const QStringView first = characterReading(text.first(1));
                if (!first.isEmpty())
                    readings[k] = first;
                readings[k + 1] = text[1] == u'来' ? QStringView(u"lai") : QStringView(u"qu");
            }
        } else {
            Context x;
            x.before =
                k > 0 ? single(input, starts[k - 1], starts[k] - starts[k - 1]) : unitBefore(starts[k]);
            x.before2 = k > 1 ? single(input, starts[k - 2], starts[k - 1] - starts[k - 2])
                              : (k == 1 ? unitBefore(starts[0]) : QChar());
            x.after = k + 1 < n ? single(input, starts[k + 1], starts[k + 2] - starts[k + 1]) : QChar();
            x.beforeWordLength = previousLength;
            const QChar c = single(input, starts[k], starts[k + 1] - starts[k]);
            readings[k] = c.isNull() ? QStringView() : byNeighbours(c, x);
        }
        previousLength = l;
        k += l;
    }

    // A measure word after a number keeps its tone: 一个, 两个, 半个.
    for (int k = 1; k < n; ++k)
        if (single(input, starts[k], starts[k + 1] - starts[k]) == u'个' &&
            oneOf(single(input, starts[k - 1], starts[k] - starts[k - 1]), kNumerals))
            readings[k] = u"gè";

    if (toneChanges) {
        auto reading = [&](int k) -> QStringView {
            return readings[k].isNull() ? characterReading(run.mid(starts[k], starts[k + 1] - starts[k]))
                                        : readings[k];
        };
        auto at = [&](int k) -> QChar {
            return k >= 0 && k < n ? single(input, starts[k], starts[k + 1] - starts[k]) : QChar();
        };
        auto change = [&](int k, QStringView r, int tone) {
            m_changed.push_back(withTone(r, tone));
            readings[k] = m_changed.back();
        };
        for (int k = 0; k < n; ++k) {
            const QChar c = at(k);
            if (c != u'一' && c != u'不')
                continue;
            const QStringView r = reading(k);
            if (!lowerEquals(r, c == u'一' ? u"yī" : u"bù"))
                continue;
            const QChar p = k > 0 ? at(k - 1) : unitBefore(starts[0]);
            const QChar nx = at(k + 1);
            if (k + 1 >= n)
                continue; // at the end of a run both keep their own tone
            if (!p.isNull() && p == nx) {
                change(k, r, 0); // 看一看, 去不去
                continue;
            }
            const int next = toneOf(reading(k + 1));
            if (c == u'不') {
                // Between a verb and its result (听不懂, 睡不着) it is unstressed.
                if (!p.isNull() && !oneOf(p, u"我你他她它们也都还就很真可是又才并决绝要并从") &&
                    oneOf(nx, u"懂完动了着起出下住清见到开上过来去够惯及得"))
                    change(k, r, 0);
                else if (next == 4)
                    change(k, r, 2);
                continue;
            }
            // 一 counted or ordered keeps its tone: 第一, 十一, 一二三, 一月, 一号. At the head of a number
            // before 百, 千, 万, 亿 or 半, and after 每, it is spoken changed: 一百 yìbǎi, 一半 yíbàn,
            // 每一天.
            if (!wordStart[k] || (oneOf(p, kNumerals) && p != u'每') ||
                (oneOf(nx, kNumerals) && !oneOf(nx, u"百千万亿半")) || oneOf(nx, u"月号日楼"))
                continue;
            change(k, r, next == 4 || next == 0 ? 2 : 4);
        }
    }
}

template <typename Other, typename Han>
qsizetype WordPinyin::walk(QStringView input, qsizetype from, qsizetype to, bool toneChanges, Other other,
                           Han han) const {
    qsizetype i = from;
    while (i < to) {
        if (!isHan(input, i)) {
            const qsizetype n = unitsAt(input, i);
            other(i, n);
            i += n;
            continue;
        }
        qsizetype end = i;
        while (isHan(input, end))
            end += unitsAt(input, end);
        readRun(input, i, end, toneChanges);
        int k = 0;
        for (qsizetype at = i; at < end; ++k) {
            const qsizetype n = unitsAt(input, at);
            han(at, n, m_readings[k]);
            at += n;
        }
        i = end;
    }
    return i;
}

qsizetype WordPinyin::convert(QStringView input, qsizetype from, qsizetype to, Mode mode, bool toneChanges,
                              QString& out) const {
    to = std::min(to, input.size());
    Writer writer(out);
    const qsizetype stopped = walk(
        input, from, to, toneChanges,
        [&](qsizetype at, qsizetype n) { appendByRule(input.mid(at, n), mode, writer); },
        [&](qsizetype at, qsizetype n, QStringView reading) {
            if (reading.isNull()) {
                appendByRule(input.mid(at, n), mode, writer);
                return;
            }
            if (mode == Mode::CharactersWithPinyin)
                writer.put(input.data() + at, n);
            writer.put(reading);
            writer.put(QChar(u' '));
        });
    return std::max(stopped, from);
}

QString WordPinyin::convertAll(QStringView input, Mode mode, bool toneChanges) const {
    QString out;
    out.reserve(input.size() * 4);
    convert(input, 0, input.size(), mode, toneChanges, out);
    return ReplaceScriptG(out);
}

QStringList WordPinyin::readings(QStringView input, bool toneChanges) const {
    QStringList out;
    walk(
        input, 0, input.size(), toneChanges, [&](qsizetype, qsizetype) { out.append(QString()); },
        [&](qsizetype at, qsizetype n, QStringView reading) {
            out.append(
                ReplaceScriptG((reading.isNull() ? characterReading(input.mid(at, n)) : reading).toString()));
        });
    return out;
}

} // namespace zaruvi
