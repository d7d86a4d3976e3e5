// Converts a 1 MB Chinese text to pinyin with the indexed converter, with word readings (when the offline
// dictionary is in the data folder, or given as the first argument) and, when node and pinyin-pro are
// installed beside this file (npm ci in bench/pinyin), with pinyin-pro, and prints the rates. Two texts:
// characters drawn by frequency, and the course's lesson sentences repeated to 1 MB (real words).
#include "app/StartupTexts.h"
#include "course_data/AppFolder.h"
#include "dictionary/OfflineDictionary.h"
#include "pinyin/PinyinConverter.h"
#include "pinyin/WordPinyin.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

using namespace zaruvi;

namespace {

double peakRssMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The py text of the data folder beside the program, or a made-up one of the same shape (8105 entries).
QString pyText(bool* real) {
    const QString py = StartupTexts::read(AppFolder::current()).py;
    *real = py.size() > 10000;
    if (*real)
        return py;
    static const char* const kSyllables[] = {"zhōng", "ɡuó", "nǐ", "hǎo",   "shuāng",
                                             "xué",   "lǜ",  "ài", "qiáng", "de"};
    QString made;
    for (int i = 0; i < 8105; ++i)
        made += QLatin1Char(' ') + QChar(char16_t(0x4E00 + i * 2)) + QString::fromUtf8(kSyllables[i % 10]);
    return made + QStringLiteral(" \r\n");
}

// About 1 MB of UTF-8: characters of the py text (frequent ones more often), punctuation and line breaks.
QString chineseText(const QString& py) {
    QString characters;
    for (qsizetype i = 0; i + 1 < py.size() && characters.size() < 3500; ++i)
        if (py[i] == u' ' && py[i + 1].unicode() >= 0x4E00 && py[i + 1].unicode() < 0xA000)
            characters += py[i + 1];
    QRandomGenerator random(20260101);
    QString text;
    qsizetype bytes = 0;
    int column = 0;
    while (bytes < 1024 * 1024) {
        const double r = random.generateDouble();
        const auto index = static_cast<qsizetype>(r * r * r * characters.size());
        text += characters[std::min(index, characters.size() - 1)];
        bytes += 3;
        if (++column % 13 == 0) {
            text += QStringLiteral("，");
            bytes += 3;
        }
        if (column >= 60) {
            text += QStringLiteral("。\r\n");
            bytes += 5;
            column = 0;
        }
    }
    return text;
}

// The Chinese lines of the course's lessons (the second of each three), repeated to about 1 MB of UTF-8.
QString lessonText() {
    QString once;
    QDirIterator it(QStringLiteral(ZARUVI_BENCH_SOURCE_DIR "/course/lessons"), {QStringLiteral("*.txt")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(u'_'))
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QStringList lines = QString::fromUtf8(f.readAll()).remove(u'\r').split(u'\n');
        for (qsizetype i = 1; i < lines.size(); i += 3)
            once += lines[i] + QStringLiteral("\r\n");
    }
    if (once.isEmpty())
        return once;
    QString text;
    while (text.toUtf8().size() < 1024 * 1024)
        text += once;
    return text;
}

double proRate(const QString& dir, const QString& node, const QByteArray& utf8, double* rss) {
    QTemporaryDir tmp;
    const QString input = tmp.filePath(QStringLiteral("input.txt"));
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(utf8) != utf8.size())
        return 0;
    file.close();
    QProcess process;
    process.setWorkingDirectory(dir);
    process.start(node, {dir + QStringLiteral("/convert.js"), input});
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return 0;
    const QJsonObject figures = QJsonDocument::fromJson(process.readAllStandardOutput().trimmed()).object();
    *rss = figures.value(QStringLiteral("peakRssMB")).toDouble();
    return figures.value(QStringLiteral("charactersPerSecond")).toDouble();
}

// Converts in rounds of 4096 units as the page does; prints and returns characters per second.
template <typename Convert> double timed(const char* name, const QString& text, Convert convert) {
    QString out;
    out.reserve(text.size() * 3);
    qint64 longestRoundNs = 0;
    QElapsedTimer clock;
    clock.start();
    for (qsizetype i = 0; i < text.size();) {
        QElapsedTimer round;
        round.start();
        i = std::max(convert(text, i, i + 4096, out), i + 1);
        longestRoundNs = std::max(longestRoundNs, round.nsecsElapsed());
    }
    const qint64 ns = clock.nsecsElapsed();
    const double rate = text.size() / (ns / 1e9);
    std::printf("  %-22s %8.1f ms  %6.2f M characters/s  longest round %.2f ms\n", name, ns / 1e6, rate / 1e6,
                longestRoundNs / 1e6);
    return rate;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bool real = false;
    const QString py = pyText(&real);
    const QString text = chineseText(py);
    const QByteArray utf8 = text.toUtf8();
    std::printf("input: %.2f MB UTF-8, %lld UTF-16 units; py text: %s (%lld units)\n",
                utf8.size() / 1048576.0, static_cast<long long>(text.size()),
                real ? "data/py/py.txt" : "made up, 8105 entries", static_cast<long long>(py.size()));

    const double rssBefore = peakRssMB();
    QElapsedTimer clock;
    clock.start();
    const PinyinConverter converter(py);
    const qint64 indexNs = clock.nsecsElapsed();
    QString out;
    clock.restart();
    // In rounds of 4096 characters, as the page converts between rounds of pending messages.
    qint64 longestRoundNs = 0;
    out.reserve(text.size() * 3);
    for (qsizetype i = 0; i < text.size(); i += 4096) {
        QElapsedTimer round;
        round.start();
        converter.convert(text, i, i + 4096, PinyinConverter::Mode::PinyinOnly, out);
        longestRoundNs = std::max(longestRoundNs, round.nsecsElapsed());
    }
    const qint64 convertNs = clock.nsecsElapsed();
    const double ours = text.size() / (convertNs / 1e9);
    std::printf(
        "zaruvi: index %.1f ms, conversion %.1f ms, %.2f M characters/s, longest round of 4096 %.2f ms, "
        "output %lld units, peak RSS %.1f MB (%.1f MB before)\n",
        indexNs / 1e6, convertNs / 1e6, ours / 1e6, longestRoundNs / 1e6, static_cast<long long>(out.size()),
        peakRssMB(), rssBefore);

    // Word readings, on both texts, against the character rule and pinyin-pro.
    const QString dictPath = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                      : AppFolder::current().dataPath(QStringLiteral("dict/cedict.dat"));
    QElapsedTimer loadClock;
    loadClock.start();
    const std::optional<OfflineDictionary> dictionary = OfflineDictionary::load(dictPath);
    const double loadMs = loadClock.nsecsElapsed() / 1e6;
    const QString dir = QStringLiteral(ZARUVI_BENCH_PINYIN_DIR);
    const QString nodePath = QStandardPaths::findExecutable(QStringLiteral("node"));
    const bool havePro = !nodePath.isEmpty() &&
                         QFileInfo::exists(dir + QStringLiteral("/node_modules/pinyin-pro/package.json"));
    if (!dictionary) {
        std::printf("word readings: skipped (no dictionary at %s)\n", qPrintable(dictPath));
    } else {
        std::printf("word readings: dictionary %s read in %.1f ms\n", qPrintable(dictPath), loadMs);
        const QString lessons = lessonText();
        const std::pair<const char*, QString> texts[] = {{"frequency-drawn text", text},
                                                         {"lesson sentences", lessons}};
        for (const auto& [name, input] : texts) {
            if (input.isEmpty())
                continue;
            const QByteArray bytes = input.toUtf8();
            std::printf("%s: %.2f MB UTF-8\n", name, bytes.size() / 1048576.0);
            const WordPinyin words(converter, &*dictionary);
            const double rule =
                timed("character rule", input, [&](const QString& t, qsizetype a, qsizetype b, QString& o) {
                    return converter.convert(t, a, b, PinyinConverter::Mode::PinyinOnly, o);
                });
            const double word =
                timed("word readings", input, [&](const QString& t, qsizetype a, qsizetype b, QString& o) {
                    return words.convert(t, a, b, PinyinConverter::Mode::PinyinOnly, true, o);
                });
            std::printf("  word readings / character rule: %.2f\n", word / rule);
            if (havePro) {
                double rss = 0;
                const double pro = proRate(dir, nodePath, bytes, &rss);
                if (pro > 0)
                    std::printf(
                        "  pinyin-pro             %6.2f M characters/s (peak RSS %.0f MB); word readings / "
                        "pinyin-pro: %.1f\n",
                        pro / 1e6, rss, word / pro);
            }
        }
    }

    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty() || !QFileInfo::exists(dir + QStringLiteral("/node_modules/pinyin-pro/package.json"))) {
        std::printf("pinyin-pro: skipped (needs node and `npm ci` in %s)\n", qPrintable(dir));
        return 0;
    }
    QTemporaryDir tmp;
    const QString input = tmp.filePath(QStringLiteral("input.txt"));
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(utf8) != utf8.size()) {
        std::printf("pinyin-pro: skipped (cannot write %s)\n", qPrintable(input));
        return 0;
    }
    file.close();
    QProcess process;
    process.setWorkingDirectory(dir);
    process.start(node, {dir + QStringLiteral("/convert.js"), input});
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        std::printf("pinyin-pro: failed: %s\n", process.readAllStandardError().constData());
        return 1;
    }
    const QJsonObject figures = QJsonDocument::fromJson(process.readAllStandardOutput().trimmed()).object();
    const double theirs = figures.value(QStringLiteral("charactersPerSecond")).toDouble();
    std::printf("pinyin-pro 3.29.5: %.1f ms, %.2f M characters/s, peak RSS %.1f MB\n",
                figures.value(QStringLiteral("seconds")).toDouble() * 1e3, theirs / 1e6,
                figures.value(QStringLiteral("peakRssMB")).toDouble());
    std::printf("ratio: zaruvi converts %.1f times as many characters per second as pinyin-pro\n",
                ours / theirs);
    return 0;
}
