// Runs the conversion page on a 1 MB Chinese text (offscreen) and reports the total time and the longest
// stretch in which the window handled no events, as a 1 ms timer sees it.
#include "kit/PageContext.h"
#include "pinyin/ConversionPage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTimer>

#include <cstdio>

using namespace zaruvi;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MainState state;
    QString characters;
    for (int i = 0; i < 8105; ++i) {
        const QChar c(char16_t(0x4E00 + i * 2));
        state.texts.py += QLatin1Char(' ') + c + QStringLiteral("zhuāng");
        characters += c;
    }
    state.texts.py += QStringLiteral(" \r\n");
    QRandomGenerator random(7);
    QString text;
    while (text.size() * 3 < 1024 * 1024) {
        text += characters[random.bounded(3500)];
        if (text.size() % 60 == 0)
            text += QLatin1Char('\n');
    }
    PageContext context;
    context.state = &state;
    ConversionPage page(context, nullptr);
    page.ensureBuilt();
    page.resize(784, 596);
    page.show();
    page.TntMemo9->setPlainText(text);
    QApplication::processEvents();

    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });
    QElapsedTimer total;
    total.start();
    sinceTick.start();
    tick.start();
    page.button_pyzh1Click();
    const qint64 loopNs = total.nsecsElapsed();
    const qint64 lastStretch = sinceTick.nsecsElapsed();
    const qint64 longestInLoop = longest;
    tick.stop();
    std::printf(
        "conversion page, %lld characters: %.0f ms in all; longest time without handling events while "
        "converting %.1f ms; showing the %lld-unit result at the end %.1f ms\n",
        static_cast<long long>(text.size()), loopNs / 1e6, longestInLoop / 1e6,
        static_cast<long long>(page.TntMemo10->toPlainText().size()), lastStretch / 1e6);
    return 0;
}
