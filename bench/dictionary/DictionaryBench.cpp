// The offline dictionary on the built data: reading the file, a word, a 1,000-character text taken apart
// into its longest words, and English searches. Resident memory before and after the load is reported as
// counters of the load benchmark.
#include "course_data/AppFolder.h"
#include "dictionary/OfflineDictionary.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <unistd.h>

using namespace zaruvi;

namespace {

QString dictionaryPath() {
    const QString env = qEnvironmentVariable("ZARUVI_DICT_FILE");
    return env.isEmpty() ? AppFolder::current().dataPath(QStringLiteral("dict/cedict.dat")) : env;
}

double residentMb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

const OfflineDictionary* dictionary() {
    static const std::optional<OfflineDictionary> d = OfflineDictionary::load(dictionaryPath());
    return d ? &*d : nullptr;
}

// A thousand characters of ordinary modern prose.
QString thousandCharacters() {
    const QString paragraph = QStringLiteral(
        "我们学校在城市的东边，离火车站不太远。每天早上七点，同学们骑自行车或者坐公共汽车来上课。"
        "上午一般有四节课，中文、数学、历史和音乐。中午大家在食堂吃饭，饭菜又便宜又好吃。"
        "下午的课比较少，很多学生去图书馆看书，也有人去操场打篮球、踢足球。"
        "周末的时候，我常常和朋友一起去公园散步，或者去商店买东西。"
        "有时候我们也坐地铁去博物馆参观，了解中国的历史和文化。");
    QString text;
    while (text.size() < 1000)
        text += paragraph;
    return text.left(1000);
}

void BM_Load(benchmark::State& state) {
    const QString path = dictionaryPath();
    double added = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        const double before = residentMb();
        std::optional<OfflineDictionary> d = OfflineDictionary::load(path);
        // Freed memory is reused by the next load, so the first one shows what a load adds.
        added = std::max(added, residentMb() - before);
        if (!d) {
            state.SkipWithError("no dictionary file; build the data folder or set ZARUVI_DICT_FILE");
            return;
        }
        bytes = d->byteSize();
        benchmark::DoNotOptimize(d);
    }
    state.counters["file_MB"] = double(bytes) / (1024.0 * 1024.0);
    state.counters["rss_added_MB"] = added;
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Word(benchmark::State& state) {
    const OfflineDictionary* d = dictionary();
    if (!d) {
        state.SkipWithError("no dictionary file");
        return;
    }
    const QString word = QStringLiteral("中华人民共和国");
    for (auto _ : state) {
        OfflineResult r = lookupOffline(*d, word);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_Word)->Unit(benchmark::kMicrosecond);

void BM_LongestAt(benchmark::State& state) {
    const OfflineDictionary* d = dictionary();
    if (!d) {
        state.SkipWithError("no dictionary file");
        return;
    }
    const QString text = QStringLiteral("中国人民");
    for (auto _ : state)
        benchmark::DoNotOptimize(d->longestAt(text, 0));
}
BENCHMARK(BM_LongestAt)->Unit(benchmark::kMicrosecond);

void BM_ThousandCharacterText(benchmark::State& state) {
    const OfflineDictionary* d = dictionary();
    if (!d) {
        state.SkipWithError("no dictionary file");
        return;
    }
    const QString text = thousandCharacters();
    qsizetype words = 0;
    for (auto _ : state) {
        const QList<OfflineDictionary::Word> w = d->segment(text);
        words = w.size();
        benchmark::DoNotOptimize(w);
    }
    state.counters["words"] = double(words);
}
BENCHMARK(BM_ThousandCharacterText)->Unit(benchmark::kMillisecond);

void BM_English(benchmark::State& state, const char* query) {
    const OfflineDictionary* d = dictionary();
    if (!d) {
        state.SkipWithError("no dictionary file");
        return;
    }
    d->searchEnglish(QStringLiteral("warm up"), 1); // the folded copy is made on first use
    const QString q = QString::fromLatin1(query);
    for (auto _ : state) {
        QList<int> r = d->searchEnglish(q, 20);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK_CAPTURE(BM_English, good, "good")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_English, to_eat, "to eat")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_English, a, "a")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv); // the program's folder, where the data folder is
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
