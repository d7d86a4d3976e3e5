// pinyin-check: how often each converter gives the course's own hand-checked pinyin, character by
// character, tone marks included (letter case aside): the character-by-character rule of the conversion
// page, its word-aware mode, and pinyin-pro (when node finds it). Prints one table and the remaining
// disagreements of the word-aware mode by class.
//
// Usage: pinyin-check [--course DIR] [--app DIR] [--dict FILE] [--pinyin-pro DIR] [--list N]
//   --course      the authored course folder (default: course/ of the source tree)
//   --app         the folder that holds data/ (the py text; default: the program's folder)
//   --dict        the offline dictionary (default: data/dict/cedict.dat of --app)
//   --pinyin-pro  a folder with node_modules/pinyin-pro (default: bench/pinyin of the source tree)
//   --list N      print up to N example disagreements per class (default 12)
#include "app/StartupTexts.h"
#include "characters/CharacterTexts.h"
#include "course_data/AppFolder.h"
#include "course_data/TextFiles.h"
#include "course_data/TextWindow.h"
#include "dictionary/OfflineDictionary.h"
#include "pinyin/PinyinConverter.h"
#include "pinyin/WordPinyin.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

using namespace zaruvi;

namespace {

const QString kMarked = QStringLiteral("āáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜ");
const QString kPlain = QStringLiteral("aaaaeeeeiiiioooouuuuüüüü");

QString toneless(QString s) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        const qsizetype k = kMarked.indexOf(s[i]);
        if (k >= 0)
            s[i] = kPlain[k];
    }
    return s;
}

QString normal(QString s) {
    s = s.toLower();
    s.replace(QChar(0x0261), QLatin1Char('g'));
    s.replace(QStringLiteral("v"), QStringLiteral("ü"));
    return s;
}

bool isLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || c == u'ü' || kMarked.contains(c);
}

// The hand-written pinyin of a line split into exactly `count` syllables of the inventory; a syllable
// never crosses a space or punctuation. Empty when no split fits.
QStringList splitSyllables(const QString& pinyin, int count, const QSet<QString>& inventory) {
    const QString text = normal(pinyin);
    QStringList pieces; // runs of letters
    QString run;
    for (QChar c : text) {
        if (isLetter(c)) {
            run += c;
        } else if (!run.isEmpty()) {
            pieces.append(run);
            run.clear();
        }
    }
    if (!run.isEmpty())
        pieces.append(run);
    // Depth-first over the pieces, longest syllable first.
    QStringList out;
    std::function<bool(int, qsizetype)> walk = [&](int piece, qsizetype at) -> bool {
        if (piece == pieces.size())
            return out.size() == count;
        const QString& p = pieces[piece];
        if (at == p.size())
            return walk(piece + 1, 0);
        if (out.size() >= count)
            return false;
        for (qsizetype len = std::min<qsizetype>(6, p.size() - at); len >= 1; --len) {
            const QString s = p.mid(at, len);
            // Inside a written word a syllable that starts with a, e or o follows an apostrophe.
            if (!inventory.contains(toneless(s)) ||
                (at > 0 && QStringLiteral("aeo").contains(toneless(s)[0])))
                continue;
            out.append(s);
            if (walk(piece, at + len))
                return true;
            out.removeLast();
        }
        return false;
    };
    if (!walk(0, 0))
        return {};
    return out;
}

// The authored course files are UTF-8.
std::optional<QStringList> readLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString text = QString::fromUtf8(f.readAll());
    text.remove(QChar(0xFEFF));
    text.remove(u'\r');
    return text.split(u'\n');
}

struct Sample {
    QString set; // lessons, dialogues, new words, cards
    QString chinese;
    QString pinyin;
};

void addTriples(const QString& set, const QStringList& lines, QList<Sample>& out) {
    // Groups of three lines: pinyin, Chinese, English.
    for (qsizetype i = 0; i + 2 < lines.size(); i += 3) {
        if (lines[i].trimmed().isEmpty()) {
            i -= 2; // a blank line between groups
            continue;
        }
        out.append({set, lines[i + 1], lines[i]});
    }
}

QList<Sample> courseSamples(const QString& course) {
    QList<Sample> out;
    for (int n = 1; n <= 54; ++n) {
        const QString dir = course + QStringLiteral("/lessons/%1/").arg(n);
        if (auto lines = readLines(dir + QStringLiteral("%1.txt").arg(n)))
            addTriples(QStringLiteral("lessons"), *lines, out);
        if (auto lines = readLines(dir + QStringLiteral("%1_sc.txt").arg(n)))
            for (const QString& line : *lines) {
                // "1.换钱 huàn qián v. to exchange money"
                const QString rest = line.mid(line.indexOf(u'.') + 1);
                const QStringList f = rest.split(u' ');
                if (f.size() < 2)
                    continue;
                QString pinyin;
                for (qsizetype k = 1; k < f.size() && !f[k].endsWith(u'.'); ++k)
                    pinyin += f[k] + u' ';
                out.append({QStringLiteral("new words"), f[0], pinyin});
            }
    }
    QDirIterator it(course + QStringLiteral("/dialog"),
                    {QStringLiteral("dialog.txt"), QStringLiteral("newword.txt")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QStringList dialogFiles;
    while (it.hasNext())
        dialogFiles.append(it.next());
    dialogFiles.sort();
    for (const QString& file : dialogFiles) {
        const auto lines = readLines(file);
        if (!lines)
            continue;
        if (file.endsWith(QStringLiteral("dialog.txt"))) {
            addTriples(QStringLiteral("dialogues"), *lines, out);
        } else {
            for (const QString& line : *lines) {
                const QStringList f = line.split(u':');
                if (f.size() >= 2)
                    out.append({QStringLiteral("new words"), f[0], f[1]});
            }
        }
    }
    if (auto lines = readLines(course + QStringLiteral("/picture/cards.tsv")))
        for (const QString& line : *lines) {
            if (line.startsWith(u'#'))
                continue;
            const QStringList f = line.split(u'\t');
            if (f.size() >= 5)
                out.append({QStringLiteral("cards"), f[1], f[4]});
        }
    return out;
}

QString hanOnly(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); i += characterLength(text, i))
        if (WordPinyin::isHan(text, i))
            out += text.mid(i, characterLength(text, i));
    return out;
}

// The readings of the Chinese characters only.
QStringList hanReadings(const QString& text, const QStringList& all) {
    QStringList out;
    qsizetype k = 0;
    for (qsizetype i = 0; i < text.size(); i += characterLength(text, i), ++k)
        if (WordPinyin::isHan(text, i))
            out.append(all.value(k));
    return out;
}

QString classOf(const QString& character, const QString& expected, const QString& got) {
    if (character == u"一" || character == u"不")
        return QStringLiteral("一/不 tone change");
    if (got.isEmpty())
        return QStringLiteral("no reading");
    if (toneless(expected) != toneless(got))
        return QStringLiteral("other reading (polyphone)");
    if (WordPinyin::toneOf(expected) == 0 || WordPinyin::toneOf(got) == 0)
        return QStringLiteral("neutral tone");
    return QStringLiteral("other tone");
}

struct Tally {
    qint64 right = 0;
    qint64 total = 0;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto option = [&](const char* name, const QString& fallback) {
        const qsizetype i = args.indexOf(QLatin1String(name));
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
    };
    const QString source = QStringLiteral(ZARUVI_SOURCE_DIR);
    const QString course = option("--course", source + QStringLiteral("/course"));
    const QString appDir = option("--app", QCoreApplication::applicationDirPath());
    const QString dictPath = option("--dict", appDir + QStringLiteral("/data/dict/cedict.dat"));
    const QString proDir = option("--pinyin-pro", source + QStringLiteral("/bench/pinyin"));
    const int listCount = option("--list", QStringLiteral("12")).toInt();

    const QString py = StartupTexts::read(AppFolder(appDir)).py;
    if (py.isEmpty()) {
        std::fprintf(stderr, "pinyin-check: no py text in %s/data\n", qPrintable(appDir));
        return 1;
    }
    QString error;
    const std::optional<OfflineDictionary> dictionary = OfflineDictionary::load(dictPath, &error);
    if (!dictionary) {
        std::fprintf(stderr, "pinyin-check: %s: %s\n", qPrintable(dictPath), qPrintable(error));
        return 1;
    }
    const PinyinConverter characters(py);
    const WordPinyin words(characters, &*dictionary);

    // Every syllable the py text knows, without tones, and the erhua r.
    QSet<QString> inventory{QStringLiteral("r")};
    for (const QString& piece : py.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype n = characterLength(piece, 0);
        inventory.insert(toneless(normal(piece.mid(n).trimmed())));
    }

    struct Aligned {
        Sample sample;
        QString han;
        QStringList expected;
    };
    QList<Aligned> aligned;
    QMap<QString, int> skipped;
    for (const Sample& s : courseSamples(course)) {
        const QString han = hanOnly(s.chinese);
        const int count = int(zaruvi::characters(han).size());
        if (count == 0)
            continue;
        const QStringList expected = splitSyllables(s.pinyin, count, inventory);
        if (expected.isEmpty()) {
            ++skipped[s.set];
            continue;
        }
        aligned.append({s, han, expected});
    }

    // pinyin-pro, one line of syllables per sample.
    QList<QStringList> pro;
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (!node.isEmpty() && QFile::exists(proDir + QStringLiteral("/node_modules/pinyin-pro/package.json"))) {
        QTemporaryDir tmp;
        QFile in(tmp.filePath(QStringLiteral("lines.txt")));
        QStringList lines;
        for (const Aligned& a : aligned)
            lines.append(a.sample.chinese);
        if (in.open(QIODevice::WriteOnly)) {
            in.write(lines.join(u'\n').toUtf8());
            in.close();
            QProcess p;
            p.start(node,
                    {source + QStringLiteral("/tools/pinyin-check/pinyin-pro.js"), in.fileName(), proDir});
            if (p.waitForFinished(300000) && p.exitCode() == 0) {
                const QStringList got = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
                for (const QString& line : got)
                    pro.append(line.split(u' ', Qt::SkipEmptyParts));
            } else {
                std::fprintf(stderr, "pinyin-check: pinyin-pro failed: %s\n",
                             p.readAllStandardError().constData());
            }
        }
    }
    const bool withPro = pro.size() == aligned.size();

    const QStringList sets{QStringLiteral("lessons"), QStringLiteral("dialogues"),
                           QStringLiteral("new words"), QStringLiteral("cards")};
    QMap<QString, Tally> rule, word, wordPlain, proTally;
    QMap<QString, QMap<QString, int>> classes; // class -> "字 expected≠got" -> count
    QMap<QString, int> classTotals;
    for (qsizetype i = 0; i < aligned.size(); ++i) {
        const Aligned& a = aligned[i];
        const QString& set = a.sample.set;
        const QStringList chars = zaruvi::characters(a.han);
        const QStringList byRule = hanReadings(a.sample.chinese, [&] {
            QStringList r;
            const QString text = a.sample.chinese;
            for (qsizetype k = 0; k < text.size(); k += characterLength(text, k)) {
                QString one;
                characters.append(text.mid(k, characterLength(text, k)), PinyinConverter::Mode::PinyinOnly,
                                  one);
                r.append(WordPinyin::isHan(text, k) ? one.trimmed() : QString());
            }
            return r;
        }());
        const QStringList byWords = hanReadings(a.sample.chinese, words.readings(a.sample.chinese, true));
        const QStringList byWordsPlain =
            hanReadings(a.sample.chinese, words.readings(a.sample.chinese, false));
        const QStringList byPro = withPro ? pro[i] : QStringList();
        const bool proAligned = byPro.size() == chars.size();
        for (qsizetype k = 0; k < chars.size(); ++k) {
            const QString expected = a.expected[k];
            auto count = [&](Tally& t, const QString& got) {
                ++t.total;
                if (normal(got) == expected)
                    ++t.right;
            };
            count(rule[set], byRule.value(k));
            count(word[set], byWords.value(k));
            count(wordPlain[set], byWordsPlain.value(k));
            if (withPro)
                count(proTally[set], proAligned ? byPro.value(k) : QString());
            if (normal(byWords.value(k)) != expected) {
                const QString c = classOf(chars[k], expected, normal(byWords.value(k)));
                ++classTotals[c];
                ++classes[c][chars[k] + QStringLiteral(" ") + expected + QStringLiteral("≠") +
                             normal(byWords.value(k)) + QStringLiteral(" (") + a.han.left(24) + u')'];
            }
        }
    }

    auto pct = [](const Tally& t) { return t.total ? 100.0 * t.right / t.total : 0.0; };
    std::printf("%-10s %8s %9s %9s %13s %10s %s\n", "set", "chars", "rule", "words", "words,no 一不",
                "pinyin-pro", "skipped lines");
    for (const QString& set : sets)
        std::printf("%-10s %8lld %8.2f%% %8.2f%% %12.2f%% %9s%s %d\n", qPrintable(set),
                    static_cast<long long>(word[set].total), pct(rule[set]), pct(word[set]),
                    pct(wordPlain[set]),
                    withPro ? qPrintable(QString::number(pct(proTally[set]), 'f', 2)) : "-",
                    withPro ? "%" : " ", skipped.value(set));
    std::printf("\nwords mode (tone changes on), disagreements by class:\n");
    for (auto it = classTotals.cbegin(); it != classTotals.cend(); ++it) {
        std::printf("  %-28s %d\n", qPrintable(it.key()), it.value());
        QList<std::pair<int, QString>> list;
        for (auto e = classes[it.key()].cbegin(); e != classes[it.key()].cend(); ++e)
            list.append({e.value(), e.key()});
        std::sort(list.begin(), list.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
        for (int k = 0; k < std::min<int>(listCount, int(list.size())); ++k)
            std::printf("      %3d  %s\n", list[k].first, qPrintable(list[k].second));
    }
    return 0;
}
