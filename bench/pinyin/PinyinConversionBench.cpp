// Converts a 1 MB Chinese text to pinyin with the indexed converter and, when node and pinyin-pro are
// installed beside this file (npm ci in bench/pinyin), with pinyin-pro, and prints both rates.
#include "app/StartupTexts.h"
#include "course_data/AppFolder.h"
#include "pinyin/PinyinConverter.h"

#include <QCoreApplication>
#include <QDir>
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

    const QString dir = QStringLiteral(ZARUVI_BENCH_PINYIN_DIR);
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
