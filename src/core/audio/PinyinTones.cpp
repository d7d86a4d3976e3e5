#include "audio/PinyinTones.h"

#include "course_data/PinyinNotation.h"

#include <QSet>
#include <QStringList>

#include <functional>

namespace zaruvi {

namespace {

// The syllables of Mandarin, ü written v (lue and nue are the spellings some texts use for lüe, nüe).
const QSet<QString>& inventory() {
    static const QSet<QString> set = [] {
        const QString all = QStringLiteral(
            "a ai an ang ao ba bai ban bang bao bei ben beng bi bian biao bie bin bing bo bu ca cai can cang "
            "cao ce cen ceng cha chai chan chang chao che chen cheng chi chong chou chu chua chuai chuan "
            "chuang chui chun chuo ci cong cou cu cuan cui cun cuo da dai dan dang dao de dei den deng di "
            "dia "
            "dian diao die ding diu dong dou du duan dui dun duo e ei en eng er fa fan fang fei fen feng "
            "fiao "
            "fo fou fu ga gai gan gang gao ge gei gen geng gong gou gu gua guai guan guang gui gun guo ha "
            "hai "
            "han hang hao he hei hen heng hong hou hu hua huai huan huang hui hun huo ji jia jian jiang jiao "
            "jie jin jing jiong jiu ju juan jue jun ka kai kan kang kao ke kei ken keng kong kou ku kua kuai "
            "kuan kuang kui kun kuo la lai lan lang lao le lei leng li lia lian liang liao lie lin ling liu "
            "lo "
            "long lou lu luan lue lun luo lv lve ma mai man mang mao me mei men meng mi mian miao mie min "
            "ming "
            "miu mo mou mu na nai nan nang nao ne nei nen neng ni nian niang niao nie nin ning niu nong nou "
            "nu "
            "nuan nue nuo nv nve o ou pa pai pan pang pao pei pen peng pi pian piao pie pin ping po pou pu "
            "qi "
            "qia qian qiang qiao qie qin qing qiong qiu qu quan que qun ran rang rao re ren reng ri rong rou "
            "ru ruan rui run ruo sa sai san sang sao se sen seng sha shai shan shang shao she shei shen "
            "sheng "
            "shi shou shu shua shuai shuan shuang shui shun shuo si song sou su suan sui sun suo ta tai tan "
            "tang tao te teng ti tian tiao tie ting tong tou tu tuan tui tun tuo wa wai wan wang wei wen "
            "weng "
            "wo wu xi xia xian xiang xiao xie xin xing xiong xiu xu xuan xue xun ya yan yang yao ye yi yin "
            "ying yo yong you yu yuan yue yun za zai zan zang zao ze zei zen zeng zha zhai zhan zhang zhao "
            "zhe "
            "zhei zhen zheng zhi zhong zhou zhu zhua zhuai zhuan zhuang zhui zhun zhuo zi zong zou zu zuan "
            "zui "
            "zun zuo");
        const QStringList list = all.split(QLatin1Char(' '));
        return QSet<QString>(list.begin(), list.end());
    }();
    return set;
}

constexpr int kLongestSyllable = 6; // zhuang

// One letter of the text after decomposition: the letter (ü as v), the tone its mark gives (0 none) and
// what was written, marks included.
struct Letter {
    QChar letter;
    int tone = 0;
    QString written;
};

enum class Kind { Letter, Digit, Space, Break };

struct Token {
    Kind kind;
    Letter letter;
    int digit = 0;
    QChar mark; // the punctuation mark of a break
};

bool isBreak(QChar c) {
    static const QString breaks =
        QStringLiteral(",;:.!?\u2014\u2026\u3001\u3002\uFF0C\uFF1B\uFF1A\uFF01\uFF1F");
    return breaks.contains(c);
}

std::vector<Token> tokens(const QString& text) {
    QString t = text;
    t.replace(QChar(0x0261), QLatin1Char('g'));
    t = t.normalized(QString::NormalizationForm_D).toLower();
    std::vector<Token> out;
    for (QChar c : t) {
        if (c.category() == QChar::Mark_NonSpacing) {
            if (!out.empty() && out.back().kind == Kind::Letter) {
                Letter& l = out.back().letter;
                l.written += c;
                if (c.unicode() == 0x0308 && (l.letter == QLatin1Char('u') || l.letter == QLatin1Char('v')))
                    l.letter = QLatin1Char('v');
                else if (const int tone = PinyinNotation::toneOfMark(c))
                    l.tone = tone;
            }
            continue;
        }
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
            out.push_back({Kind::Letter, {c, 0, QString(c)}, 0, {}});
        } else if (c == QChar(0x00FC)) { // ü that did not decompose
            out.push_back({Kind::Letter, {QLatin1Char('v'), 0, QString(c)}, 0, {}});
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            out.push_back({Kind::Digit, {}, c.digitValue(), {}});
        } else if (isBreak(c)) {
            out.push_back({Kind::Break, {}, 0, c});
        } else {
            out.push_back({Kind::Space, {}, 0, {}});
        }
    }
    return out;
}

QString writtenOf(const std::vector<Letter>& letters, qsizetype from, qsizetype to) {
    QString s;
    for (qsizetype i = from; i < to; ++i) {
        // A v written for ü is shown as ü.
        s += letters[size_t(i)].letter == QLatin1Char('v') && letters[size_t(i)].written == u"v"
                 ? QString(QChar(0x00FC))
                 : letters[size_t(i)].written;
    }
    return s.normalized(QString::NormalizationForm_C);
}

// Splits one word of tone-marked letters into syllables: longest first, backing off where the rest
// cannot be split, each syllable with at most one tone mark; a final r after a syllable is its
// erhua. Empty when the word is not pinyin.
std::vector<TextSyllable> splitWord(const std::vector<Letter>& w) {
    const qsizetype n = qsizetype(w.size());
    std::vector<TextSyllable> result;
    std::vector<char> failed(size_t(n) + 1, 0);
    std::function<bool(qsizetype)> from = [&](qsizetype pos) -> bool {
        if (pos == n)
            return true;
        if (failed[size_t(pos)])
            return false;
        for (qsizetype len = std::min<qsizetype>(kLongestSyllable, n - pos); len >= 1; --len) {
            QString letters;
            int tone = 0, marks = 0;
            for (qsizetype i = pos; i < pos + len; ++i) {
                letters += w[size_t(i)].letter;
                if (w[size_t(i)].tone) {
                    tone = w[size_t(i)].tone;
                    ++marks;
                }
            }
            if (marks > 1 || !inventory().contains(letters))
                continue;
            qsizetype end = pos + len;
            // Erhua: "nǎr", "yíhuìr".
            if (end == n - 1 && w[size_t(end)].letter == QLatin1Char('r') && w[size_t(end)].tone == 0 &&
                letters != u"e")
                end = n;
            result.push_back({writtenOf(w, pos, end), tone, tone, false, false});
            if (from(end))
                return true;
            result.pop_back();
        }
        failed[size_t(pos)] = 1;
        return false;
    };
    if (!from(0))
        return {};
    return result;
}

// A numbered syllable's letters with the tone mark written on: on a or e, on the o of ou, else on the
// last vowel (hao3 → hǎo, gui4 → guì, lv4 → lǜ).
QString marked(const std::vector<Letter>& piece, int tone) {
    QString letters;
    for (const Letter& l : piece)
        letters += l.letter == QLatin1Char('v') ? QChar(0x00FC) : l.letter;
    if (tone < 1 || tone > 4)
        return letters;
    qsizetype at = letters.indexOf(QLatin1Char('a'));
    if (at < 0)
        at = letters.indexOf(QLatin1Char('e'));
    if (at < 0)
        at = letters.indexOf(QStringLiteral("ou"));
    if (at < 0) {
        for (qsizetype i = letters.size() - 1; i >= 0 && at < 0; --i)
            if (QStringLiteral("iouü").contains(letters[i]))
                at = i;
    }
    if (at < 0)
        return letters;
    return (letters.left(at + 1) + PinyinNotation::markOfTone(tone) + letters.mid(at + 1))
        .normalized(QString::NormalizationForm_C);
}

// Numbered syllables: "hao3", "lv4", "ma5"; a piece without a digit is split as tone-marked text.
std::vector<TextSyllable> splitNumbered(const std::vector<Token>& word) {
    std::vector<TextSyllable> out;
    std::vector<Letter> piece;
    for (const Token& t : word) {
        if (t.kind == Kind::Letter) {
            piece.push_back(t.letter);
            continue;
        }
        QString letters;
        for (const Letter& l : piece)
            letters += l.letter;
        if (!inventory().contains(letters) || t.digit > 5)
            return {};
        const int tone = t.digit == 5 ? 0 : t.digit;
        out.push_back({marked(piece, tone), tone, tone, false, false});
        piece.clear();
    }
    if (!piece.empty()) {
        const auto rest = splitWord(piece);
        if (rest.empty())
            return {};
        out.insert(out.end(), rest.begin(), rest.end());
    }
    return out;
}

// The syllables of tokens [from, to), phrase ends marked; nullopt-like empty + ok=false when a word is
// not pinyin.
bool syllablesOf(const std::vector<Token>& toks, size_t from, size_t to, std::vector<TextSyllable>& out) {
    std::vector<Token> word;
    auto flush = [&]() -> bool {
        if (word.empty())
            return true;
        bool numbered = false;
        for (const Token& t : word)
            numbered = numbered || t.kind == Kind::Digit;
        std::vector<TextSyllable> s;
        if (numbered) {
            s = splitNumbered(word);
        } else {
            std::vector<Letter> letters;
            for (const Token& t : word)
                letters.push_back(t.letter);
            s = splitWord(letters);
        }
        word.clear();
        if (s.empty())
            return false;
        out.insert(out.end(), s.begin(), s.end());
        return true;
    };
    for (size_t i = from; i < to; ++i) {
        const Token& t = toks[i];
        if (t.kind == Kind::Letter || t.kind == Kind::Digit) {
            word.push_back(t);
            // A tone digit ends its syllable; the next letters start a new one.
            continue;
        }
        if (!flush())
            return false;
        if (t.kind == Kind::Break && !out.empty())
            out.back().phraseEnd = true;
    }
    if (!flush())
        return false;
    if (!out.empty())
        out.back().phraseEnd = true;
    return true;
}

constexpr int kLongestSpeakerName = 6; // syllables

} // namespace

bool PinyinTones::isSyllable(const QString& letters) {
    QString v = letters.toLower();
    v.replace(QChar(0x00FC), QLatin1Char('v'));
    return inventory().contains(v);
}

std::vector<TextSyllable> PinyinTones::parse(const QString& text) {
    const std::vector<Token> toks = tokens(text);
    size_t start = 0;
    // "Mǎlì: Nǐ hǎo!": a short name before the first colon, with nothing else before it, is not spoken.
    for (size_t i = 0; i < toks.size(); ++i) {
        if (toks[i].kind != Kind::Break)
            continue;
        std::vector<TextSyllable> name;
        const bool colon = toks[i].mark == QLatin1Char(':') || toks[i].mark == QChar(0xFF1A);
        if (colon && syllablesOf(toks, 0, i, name) && !name.empty() &&
            int(name.size()) <= kLongestSpeakerName) {
            bool restHasWords = false;
            for (size_t j = i + 1; j < toks.size(); ++j)
                restHasWords = restHasWords || toks[j].kind == Kind::Letter;
            if (restHasWords)
                start = i + 1;
        }
        break;
    }

    std::vector<TextSyllable> out;
    if (!syllablesOf(toks, start, toks.size(), out))
        return {};

    // Third tones: every one but the last of a run inside a phrase becomes a second tone.
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i].tone != 3)
            continue;
        size_t end = i;
        while (end + 1 < out.size() && !out[end].phraseEnd && out[end + 1].tone == 3)
            ++end;
        for (size_t k = i; k < end; ++k)
            out[k].expected = 2;
        i = end;
    }
    for (TextSyllable& s : out)
        s.halfThird = s.expected == 3 && !s.phraseEnd;
    return out;
}

} // namespace zaruvi
