// The lesson and dialogue pages on a real data folder (the one beside the program, or ZARUVI_APP_FOLDER),
// offscreen:
//  - building the largest lesson (all four views) and the largest dialogue, median of 21 builds;
//  - the longest time the window handled no events while the largest lesson was read aloud (as a 1 ms timer
//    sees it), with SDL's disk driver writing to /dev/null without pacing, so only the page's own work
//    counts;
//  - the processor time of the idle page for 5 s with the writing view open, then with the text view open.
#include "audio/CourseAudio.h"
#include "audio/SdlAudioEngine.h"
#include "course_data/AppFolder.h"
#include "course_data/TextFiles.h"
#include "lessons/DialogueFolders.h"
#include "lessons/DialoguePage.h"
#include "lessons/LessonFiles.h"
#include "lessons/LessonPage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace zaruvi;

namespace {

qsizetype linesOf(const QString& path) {
    return ReadLineList(path).value_or(QStringList()).size();
}

double medianMs(std::vector<qint64>& ns) {
    std::sort(ns.begin(), ns.end());
    return ns[ns.size() / 2] / 1e6;
}

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Runs the event loop until `done` holds, looking every 100 ms.
void runUntil(const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done())
            loop.quit();
    });
    poll.start(100);
    loop.exec();
}

// Processor time used while the event loop runs idle for `ms`, in percent of one core.
double idleCpu(int ms) {
    QElapsedTimer wall;
    const double before = processSeconds();
    wall.start();
    runUntil([&] { return wall.elapsed() >= ms; });
    return 100.0 * (processSeconds() - before) / (double(wall.nsecsElapsed()) / 1e9);
}

void settle() {
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", "/dev/null");
    qunsetenv("SDL_DISKAUDIODELAY");
    QApplication app(argc, argv);
    const QString folder = qEnvironmentVariable("ZARUVI_APP_FOLDER");
    if (!folder.isEmpty())
        AppFolder::setCurrentForTesting(folder);
    const AppFolder data = AppFolder::current();

    // The largest lesson and dialogue: the most lines in their files.
    int lesson = 1;
    qsizetype lessonLines = -1;
    for (int n = 1; n <= LessonFiles::kLessonCount; ++n) {
        const LessonFiles f(data, n);
        const qsizetype lines =
            linesOf(f.text()) + linesOf(f.notes()) + linesOf(f.newWords()) + linesOf(f.writing());
        if (lines > lessonLines) {
            lessonLines = lines;
            lesson = n;
        }
    }
    int category = 0;
    int dialogue = 0;
    qsizetype dialogueLines = -1;
    for (int c = 0; c < DialogueFolders::categories().size(); ++c) {
        const QString name = DialogueFolders::categories()[c];
        const QStringList listed = DialogueFolders::list(data, name);
        for (int d = 0; d < listed.size(); ++d) {
            const DialogueFolders f(data, name, listed[d]);
            const qsizetype lines = linesOf(f.text()) + linesOf(f.newWords());
            if (lines > dialogueLines) {
                dialogueLines = lines;
                category = c;
                dialogue = d;
            }
        }
    }
    if (lessonLines <= 0) {
        std::fprintf(stderr, "no lessons under %s\n", qPrintable(data.dataPath(QString())));
        return 1;
    }

    SdlAudioEngine engine;
    engine.initOutput();
    CourseAudio audio(&engine);
    audio.createEnvelopePictures();
    FakeDialogs dialogs;
    QWidget window;
    window.resize(1016, 709);
    PageContext context;
    context.dialogs = &dialogs;
    context.window = &window;
    context.audio = &audio;
    context.playFile = [&audio](const QString& path) { audio.PlayFile(path); };

    LessonPage lessonPage(context, &window);
    lessonPage.setGeometry(202, 55, 784, 596);
    DialoguePage dialoguePage(context, &window);
    dialoguePage.setGeometry(202, 55, 784, 596);
    dialoguePage.hide();
    window.show();
    settle();

    lessonPage.Cmb_selectlesson->setCurrentIndex(lesson - 1);
    std::vector<qint64> lessonNs;
    for (int i = 0; i < 21; ++i) {
        QElapsedTimer t;
        t.start();
        lessonPage.Cmb_selectlessonChange();
        lessonNs.push_back(t.nsecsElapsed());
        settle();
    }
    std::printf(
        "largest lesson %d (%lld lines in its four files, %lld movies): build %.1f ms (median of 21)\n",
        lesson, static_cast<long long>(lessonLines),
        static_cast<long long>(lessonPage.writingPlayers().size()), medianMs(lessonNs));

    lessonPage.hide();
    dialoguePage.show();
    dialoguePage.TntMllb->setCurrentIndex(category);
    dialoguePage.TntMllbChange();
    dialoguePage.list_dh->setCurrentRow(dialogue);
    std::vector<qint64> dialogueNs;
    for (int i = 0; i < 21; ++i) {
        QElapsedTimer t;
        t.start();
        dialoguePage.list_dhClick();
        dialogueNs.push_back(t.nsecsElapsed());
        settle();
    }
    std::printf("largest dialogue %s (%lld lines): build %.1f ms (median of 21)\n",
                qPrintable(dialoguePage.dialogueKey()), static_cast<long long>(dialogueLines),
                medianMs(dialogueNs));
    dialoguePage.hide();
    lessonPage.show();
    settle();

    // Reading the lesson aloud with the page's own 200 ms timer. Wall time between the ticks of a 1 ms timer,
    // and the window thread's own processor time between them (which a busy machine does not stretch).
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    double lastCpu = threadSeconds();
    double longestCpu = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTick.nsecsElapsed());
        sinceTick.restart();
        const double now = threadSeconds();
        longestCpu = std::max(longestCpu, now - lastCpu);
        lastCpu = now;
    });
    QElapsedTimer total;
    total.start();
    sinceTick.start();
    tick.start();
    lessonPage.qwldClick();
    runUntil([&] { return !lessonPage.readAloud().isReading(); });
    tick.stop();
    std::printf("reading lesson %d aloud: %.1f s in all; longest time without handling events %.1f ms "
                "(%.1f ms of the window thread's processor time)\n",
                lesson, double(total.nsecsElapsed()) / 1e9, double(longest) / 1e6, longestCpu * 1e3);

    lessonPage.hide();
    settle();
    const double hidden = idleCpu(5000);
    lessonPage.show();
    lessonPage.Img_writeClick();
    settle();
    const double writing = idleCpu(5000);
    lessonPage.Img_kwClick();
    settle();
    const double text = idleCpu(5000);
    std::printf(
        "idle processor use over 5 s: writing view open (%lld movies) %.1f %%, text view open %.1f %%, "
        "page hidden %.1f %%\n",
        static_cast<long long>(lessonPage.writingPlayers().size()), writing, text, hidden);
    engine.shutdown();
    return 0;
}
