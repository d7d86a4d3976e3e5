#include "pinyin/WordPinyin.h"

#include "characters/CharacterTexts.h"
#include "dictionary/OfflineDictionary.h"

#include <QHash>

#include <climits>
#include <cmath>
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
    for (qsizetype i = 0; i < syllable.size(); ++i)
        for (int t = 0; t < 4; ++t) {
            const auto k = kMarked[t].find(syllable[i].unicode());
            if (k != std::u16string_view::npos)
                return {i, t + 1};
        }
    return {};
}

// The syllable with its tone mark changed to `tone` (0: no mark).
QString withTone(const QString& syllable, int tone) {
    static const std::u16string_view kPlain = u"aeiouüAEIOUÜ";
    static const std::u16string_view kMarked[4] = {u"āēīōūǖĀĒĪŌŪǕ", u"áéíóúǘÁÉÍÓÚǗ", u"ǎěǐǒǔǚǍĚǏǑǓǙ",
                                                   u"àèìòùǜÀÈÌÒÙǛ"};
    const Mark m = markOf(syllable);
    if (m.at < 0)
        return syllable;
    const auto index = kMarked[m.tone - 1].find(syllable[m.at].unicode());
    QString out = syllable;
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

QString byNeighbours(QChar c, const Context& x) {
    const QChar p = x.before, n = x.after;
    switch (c.unicode()) {
    case u'了':
        return p == u'不' ? QStringLiteral("liǎo") : QStringLiteral("le");
    case u'得':
        if (n == u'了')
            return QStringLiteral("dé");
        if (oneOf(p, u"我你他她它们就还也都总必只可非") && !n.isNull())
            return QStringLiteral("děi");
        return QStringLiteral("de");
    case u'着':
        return oneOf(p, u"睡找见猜摸") || oneOf(n, u"急凉迷火") ? QStringLiteral("zháo")
                                                                : QStringLiteral("zhe");
    case u'地':
        // After an adjective or a doubled word and before a verb it marks the manner.
        if (!p.isNull() && !n.isNull() && (x.beforeWordLength >= 2 || p == x.before2))
            return QStringLiteral("de");
        return QStringLiteral("dì");
    case u'的':
        return QStringLiteral("de");
    case u'只':
        return oneOf(p, kNumerals) || oneOf(p, u"这那哪每") ? QStringLiteral("zhī") : QStringLiteral("zhǐ");
    case u'为':
        return oneOf(p, u"成作认以称") ? QStringLiteral("wéi") : QStringLiteral("wèi");
    case u'重':
        return oneOf(n, u"新复") ? QStringLiteral("chóng") : QStringLiteral("zhòng");
    case u'长':
        if (oneOf(n, u"大高") || oneOf(p, u"校部班组家市省县局处科队"))
            return QStringLiteral("zhǎng");
        return QStringLiteral("cháng");
    case u'行':
        return oneOf(p, kNumerals) || oneOf(n, u"业列") ? QStringLiteral("háng") : QStringLiteral("xíng");
    case u'还':
        return oneOf(n, u"书钱给债款") ? QStringLiteral("huán") : QStringLiteral("hái");
    case u'都':
        return QStringLiteral("dōu");
    case u'发':
        return oneOf(p, u"头理") ? QStringLiteral("fà") : QStringLiteral("fā");
    case u'看':
        return oneOf(n, u"家门守护") ? QStringLiteral("kān") : QStringLiteral("kàn");
    case u'觉':
        return oneOf(p, u"睡午") ? QStringLiteral("jiào") : QStringLiteral("jué");
    case u'教':
        return QStringLiteral("jiāo");
    case u'种':
        if (oneOf(n, u"树花地菜田瓜") || oneOf(p, u"播栽耕"))
            return QStringLiteral("zhòng");
        return QStringLiteral("zhǒng");
    case u'好':
        return oneOf(p, u"爱喜") ? QStringLiteral("hào") : QStringLiteral("hǎo");
    case u'少':
        return QStringLiteral("shǎo");
    case u'数':
        return oneOf(n, u"一数钱到着不") ? QStringLiteral("shǔ") : QStringLiteral("shù");
    case u'正':
        return n == u'月' ? QStringLiteral("zhēng") : QStringLiteral("zhèng");
    case u'里':
        // After a noun it marks the place: 包里, 家里.
        return !p.isNull() ? QStringLiteral("li") : QString();
    case u'上':
        return !p.isNull() && !oneOf(p, u"往向朝最") && (n.isNull() || oneOf(n, u"的了有都也"))
                   ? QStringLiteral("shang")
                   : QString();
    case u'来':
        return oneOf(p, u"起出进过回上下开") && x.beforeWordLength == 1 ? QStringLiteral("lai") : QString();
    case u'去':
        return oneOf(p, u"出进过回上下") && x.beforeWordLength == 1 ? QStringLiteral("qu") : QString();
    case u'吗':
        return QStringLiteral("ma");
    case u'呢':
        return QStringLiteral("ne");
    case u'吧':
        return QStringLiteral("ba");
    case u'啊':
        return QStringLiteral("a");
    case u'么':
        return QStringLiteral("me");
    case u'们':
        return QStringLiteral("men");
    case u'过':
        // After a verb it marks an experience.
        return !p.isNull() && !oneOf(p, u"不没难经通") ? QStringLiteral("guo") : QStringLiteral("guò");
    default:
        return QString();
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

QChar single(QStringView input, qsizetype at, qsizetype length) {
    return length == 1 ? input[at] : QChar();
}

} // namespace

WordPinyin::WordPinyin(const PinyinConverter& characters, const OfflineDictionary* words)
    : m_characters(characters)
    , m_words(words) {}

bool WordPinyin::isHan(QStringView text, qsizetype at) {
    if (at < 0 || at >= text.size())
        return false;
    const char16_t u = text[at].unicode();
    if ((u >= 0x3400 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF))
        return true;
    if (QChar::isHighSurrogate(u) && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
        const char32_t cp = QChar::surrogateToUcs4(u, text[at + 1].unicode());
        return cp >= 0x20000 && cp <= 0x3FFFF;
    }
    return false;
}

int WordPinyin::toneOf(QStringView syllable) {
    return markOf(syllable).tone;
}

const QString& WordPinyin::characterReading(QStringView character) const {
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

const WordPinyin::WordInfo& WordPinyin::word(QStringView text, int characters, quint32 key) const {
    if (m_wordSlot.empty())
        m_wordSlot.assign(std::size_t(m_words->keyCount()), -1);
    if (m_wordSlot[key] >= 0)
        return m_wordInfos[std::size_t(m_wordSlot[key])];
    WordInfo info;
    quint32 weight = 0;
    int bestScore = INT_MAX;
    qsizetype bestSenses = -1;
    for (int index : m_words->entriesFor(text)) {
        weight = std::max(weight, m_words->weight(index));
        if (characters == 1)
            continue; // a character alone is read by its neighbours, only its weight counts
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
            info.syllables = e.pinyin.split(u' ', Qt::SkipEmptyParts);
        }
    }
    info.logWeight = std::log(std::max<double>(weight, 1.0)) - kLogTotal;
    info.shown = info.syllables;
    if (characters > 1) {
        const auto neutral = neutralWords().constFind(text.toString());
        if (neutral != neutralWords().cend())
            info.shown = neutral->split(u' ');
    }
    m_wordSlot[key] = qint32(m_wordInfos.size());
    m_wordInfos.push_back(std::move(info));
    return m_wordInfos.back();
}

void WordPinyin::readRun(QStringView input, qsizetype from, qsizetype to, bool toneChanges) const {
    std::vector<qsizetype>& starts = m_starts;
    starts.clear();
    for (qsizetype i = from; i < to; i += characterLength(input, i))
        starts.push_back(i);
    const int n = int(starts.size());
    starts.push_back(to);
    const QStringView run = input.left(to);

    // Most probable split, best routes from the end back to the start. The words that start at a
    // character come from one walk down the sorted headwords, shortest first.
    std::vector<double>& best = m_best;
    std::vector<int>& length = m_length;
    std::vector<const WordInfo*>& chosen = m_chosen;
    best.assign(n + 1, 0.0);
    length.assign(n, 1);
    chosen.assign(n, nullptr);
    int k = n - 1, l = 1;
    // Made once a run: it is called for every headword found.
    const std::function<void(qsizetype, quint32)> visit = [&](qsizetype units, quint32 key) {
        while (starts[k + l] - starts[k] < units)
            ++l;
        if (starts[k + l] - starts[k] != units)
            return; // ends inside a character
        const WordInfo& w = word(run.mid(starts[k], units), l, key);
        if (l == 1) {
            best[k] = w.logWeight + best[k + 1];
            return;
        }
        if (w.syllables.isEmpty())
            return;
        const double score = w.logWeight + best[k + l];
        if (score > best[k]) {
            best[k] = score;
            length[k] = l;
            chosen[k] = &w;
        }
    };
    for (; k >= 0; --k) {
        // A character the dictionary does not count is taken as seen once.
        best[k] = -kLogTotal + best[k + 1];
        if (!m_words)
            continue;
        l = 1;
        m_words->headwordsAt(run, starts[k], to, visit);
    }

    auto unitBefore = [&](qsizetype at) -> QChar {
        if (at <= 0)
            return QChar();
        const qsizetype s =
            (at >= 2 && input[at - 1].isLowSurrogate() && input[at - 2].isHighSurrogate()) ? at - 2 : at - 1;
        return isHan(input, s) ? single(input, s, at - s) : QChar();
    };

    std::vector<QString>& readings = m_readings;
    readings.assign(n, QString());
    std::vector<bool>& wordStart = m_wordStart;
    wordStart.assign(n, false);
    int previousLength = 0;
    for (int k = 0; k < n;) {
        const int l = length[k];
        wordStart[k] = true;
        if (l > 1) {
            const QStringView text = run.mid(starts[k], starts[k + l] - starts[k]);
            const QStringList& syllables = chosen[k]->shown;
            for (int j = 0; j < l; ++j)
                readings[k + j] = syllables[j];
            if (l == 2 && k > 0 && directional(text[0], text[1])) {
                // After a verb: the direction keeps its tone, 来 and 去 lose theirs.
                const QString first = characterReading(text.first(1));
                if (!first.isEmpty())
                    readings[k] = first;
                readings[k + 1] = text[1] == u'来' ? QStringLiteral("lai") : QStringLiteral("qu");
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
            readings[k] = c.isNull() ? QString() : byNeighbours(c, x);
        }
        previousLength = l;
        k += l;
    }

    // A measure word after a number keeps its tone: 一个, 两个, 半个.
    for (int k = 1; k < n; ++k)
        if (single(input, starts[k], starts[k + 1] - starts[k]) == u'个' &&
            oneOf(single(input, starts[k - 1], starts[k] - starts[k - 1]), kNumerals))
            readings[k] = QStringLiteral("gè");

    if (toneChanges) {
        auto reading = [&](int k) -> QString {
            return readings[k].isNull() ? characterReading(run.mid(starts[k], starts[k + 1] - starts[k]))
                                        : readings[k];
        };
        auto at = [&](int k) -> QChar {
            return k >= 0 && k < n ? single(input, starts[k], starts[k + 1] - starts[k]) : QChar();
        };
        for (int k = 0; k < n; ++k) {
            const QChar c = at(k);
            if (c != u'一' && c != u'不')
                continue;
            const QString r = reading(k);
            const QString plain = r.toLower();
            if ((c == u'一' && plain != u"yī") || (c == u'不' && plain != u"bù"))
                continue;
            const QChar p = k > 0 ? at(k - 1) : unitBefore(starts[0]);
            const QChar nx = at(k + 1);
            if (k + 1 >= n)
                continue; // at the end of a run both keep their own tone
            if (!p.isNull() && p == nx) {
                readings[k] = withTone(r, 0); // 看一看, 去不去
                continue;
            }
            const int next = toneOf(reading(k + 1));
            if (c == u'不') {
                // Between a verb and its result (听不懂, 睡不着) it is unstressed.
                if (!p.isNull() && !oneOf(p, u"我你他她它们也都还就很真可是又才并决绝要并从") &&
                    oneOf(nx, u"懂完动了着起出下住清见到开上过来去够惯及得"))
                    readings[k] = withTone(r, 0);
                else if (next == 4)
                    readings[k] = withTone(r, 2);
                continue;
            }
            // 一 counted or ordered keeps its tone: 第一, 十一, 一二三, 一月, 一号. At the head of a number
            // before 百, 千, 万, 亿 or 半, and after 每, it is spoken changed: 一百 yìbǎi, 一半 yíbàn,
            // 每一天.
            if (!wordStart[k] || (oneOf(p, kNumerals) && p != u'每') ||
                (oneOf(nx, kNumerals) && !oneOf(nx, u"百千万亿半")) || oneOf(nx, u"月号日楼"))
                continue;
            readings[k] = withTone(r, next == 4 || next == 0 ? 2 : 4);
        }
    }
}

template <typename Other, typename Han>
qsizetype WordPinyin::walk(QStringView input, qsizetype from, qsizetype to, bool toneChanges, Other other,
                           Han han) const {
    qsizetype i = from;
    while (i < to) {
        if (!isHan(input, i)) {
            const qsizetype n = characterLength(input, i);
            other(i, n);
            i += n;
            continue;
        }
        qsizetype end = i;
        while (isHan(input, end))
            end += characterLength(input, end);
        readRun(input, i, end, toneChanges);
        int k = 0;
        for (qsizetype at = i; at < end; ++k) {
            const qsizetype n = characterLength(input, at);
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
    const qsizetype stopped = walk(
        input, from, to, toneChanges,
        [&](qsizetype at, qsizetype n) { m_characters.append(input.mid(at, n), mode, out); },
        [&](qsizetype at, qsizetype n, const QString& reading) {
            const QStringView c = input.mid(at, n);
            if (reading.isNull()) {
                m_characters.append(c, mode, out);
                return;
            }
            if (mode == Mode::CharactersWithPinyin)
                out += c;
            out += reading;
            out += u' ';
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
        [&](qsizetype at, qsizetype n, const QString& reading) {
            out.append(ReplaceScriptG(reading.isNull() ? characterReading(input.mid(at, n)) : reading));
        });
    return out;
}

} // namespace zaruvi
