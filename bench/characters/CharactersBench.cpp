// Times one step of each character page's lookups on texts of the course's size: 3500 characters, 8105
// py/ws/hzjm entries, 1033 HSK entries, 320 poems and 104 jokes.
#include "characters/CharacterTexts.h"
#include "characters/HskVocabulary.h"
#include "characters/PictureCards.h"
#include "characters/ReadingTexts.h"

#include <benchmark/benchmark.h>

using namespace zaruvi;

namespace {

constexpr int kCharacters = 8105;

QChar character(int i) {
    return QChar(char16_t(0x4E00 + i));
}

const StartupTexts& texts() {
    static const StartupTexts t = [] {
        StartupTexts s;
        for (int i = 0; i < 3500; ++i)
            s.hz3500 += QString(character(i)) + u'\n';
        s.hzjm = QStringLiteral("汉字 部首 笔画 结构 英语 组词\r\n");
        for (int i = 0; i < kCharacters; ++i) {
            const QString c(character(i));
            s.py += u' ' + c + QStringLiteral("xiǎnɡ");
            s.ws += u' ' + c + QStringLiteral("xiang3");
            s.hzjm += c + u' ' + c +
                      QStringLiteral(" 12 左右结构 to think; to want; to miss; to be about to [") + c +
                      QStringLiteral("法 ") + c + QStringLiteral("象 思") + c + QStringLiteral(" 理") + c +
                      QStringLiteral("]\r\n");
            if (i % 8 == 0)
                s.dzjm += c + QStringLiteral("xiǎng、xiàng\r\n");
        }
        s.py += QStringLiteral(" \r\n");
        s.ws += QStringLiteral(" \r\n");
        for (int n = 1; n <= HskVocabulary::kEntryCount; ++n)
            s.cs += QString::number(n) + QStringLiteral("学习/动、名 /xué xí/learn; study/ v. 、n.  \\\r\n");
        return s;
    }();
    return t;
}

void CharacterStep(benchmark::State& state) {
    const CharacterTexts lookups(texts());
    int position = 1;
    for (auto _ : state) {
        position = position >= 6999 ? 1 : position + 2;
        const QChar c = lookups.characterAt(position);
        benchmark::DoNotOptimize(lookups.readings(c));
        benchmark::DoNotOptimize(lookups.facts(c));
        benchmark::DoNotOptimize(lookups.soundName(c));
        benchmark::DoNotOptimize(lookups.pinyin(c));
    }
}
BENCHMARK(CharacterStep);

// The same step by plain first-occurrence searches over the whole texts, for comparison.
void CharacterStepScanning(benchmark::State& state) {
    const StartupTexts& t = texts();
    int position = 1;
    for (auto _ : state) {
        position = position >= 6999 ? 1 : position + 2;
        const QChar c = t.hz3500[position - 1];
        benchmark::DoNotOptimize(t.dzjm.indexOf(c));
        benchmark::DoNotOptimize(t.hzjm.indexOf(QStringLiteral("\r\n") + c));
        benchmark::DoNotOptimize(t.ws.indexOf(c));
        benchmark::DoNotOptimize(t.py.indexOf(c));
    }
}
BENCHMARK(CharacterStepScanning);

void CharacterIndexBuild(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(CharacterTexts(texts()));
}
BENCHMARK(CharacterIndexBuild)->Unit(benchmark::kMillisecond);

void HskStep(benchmark::State& state) {
    const HskVocabulary vocabulary(texts().cs);
    int n = 0;
    for (auto _ : state) {
        n = n % HskVocabulary::kEntryCount + 1;
        benchmark::DoNotOptimize(vocabulary.entry(n));
    }
}
BENCHMARK(HskStep);

void HskIndexBuild(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(HskVocabulary(texts().cs));
}
BENCHMARK(HskIndexBuild)->Unit(benchmark::kMicrosecond);

void PictureCardStep(benchmark::State& state) {
    const QString line = QStringLiteral("西红柿,Tomato,xī hóng shì");
    CardDeck deck(40, [](int card) { return card <= 40; });
    for (auto _ : state) {
        if (!deck.nextCardEnabled())
            deck.clickSlot(0);
        deck.nextCard();
        benchmark::DoNotOptimize(CutCardLine(line));
    }
}
BENCHMARK(PictureCardStep);

const QString& poems() {
    static const QString text = [] {
        QString s;
        for (int k = 1; k <= 320; ++k)
            s += ReadingTexts::poemKey(k) + QStringLiteral("\r\n") + QString(200, QChar(u'诗')) +
                 QStringLiteral("\r\n");
        return s + QStringLiteral("321");
    }();
    return text;
}

const QString& jokes() {
    static const QString text = [] {
        QString s;
        for (int i = 0; i <= 103; ++i)
            s += QStringLiteral("[%1]\r\n").arg(i) + QString(300, QChar(u'笑')) + QStringLiteral("\r\n");
        return s + QStringLiteral("[104]");
    }();
    return text;
}

void PoemCut(benchmark::State& state) {
    int k = 0;
    for (auto _ : state) {
        k = k % 320 + 1;
        benchmark::DoNotOptimize(ReadingTexts::poem(poems(), k));
    }
}
BENCHMARK(PoemCut);

void JokeCut(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        i = (i + 1) % 104;
        benchmark::DoNotOptimize(ReadingTexts::joke(jokes(), i));
    }
}
BENCHMARK(JokeCut);

} // namespace

BENCHMARK_MAIN();
