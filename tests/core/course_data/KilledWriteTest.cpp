// A writer killed at any point of saving a file leaves the old file whole or the new one complete, never
// a mix and never an empty file. Each case runs its real writer in a child process that stops at one step
// of the write and is killed there with SIGKILL, for every step the write passes through.
#include "course_data/SafeWrite.h"
#include "course_data/TextFiles.h"
#include "settings/IniFile.h"
#include "settings/OptionFile.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace zaruvi;
using zaruvi::test::TempFolder;

namespace {

// The child's side: the step to stop at, counted from 1, and the pipe that tells the parent.
int g_stopAt = 0;
int g_reached = 0;
int g_signal = -1;

void stopHere(SafeWriteStep) {
    if (++g_reached != g_stopAt)
        return;
    const char stopped = 'S';
    [[maybe_unused]] const ssize_t n = ::write(g_signal, &stopped, 1);
    for (;;)
        ::pause();
}

enum class Outcome { Killed, Finished, Failed };

// Runs `write` in a child that stops at step `stopAt` of its file write, kills it there, and says whether
// the child was killed mid-write or finished before reaching that step.
Outcome killAtStep(int stopAt, const std::function<bool()>& write) {
    int fds[2];
    if (::pipe(fds) != 0)
        return Outcome::Failed;
    const pid_t pid = ::fork();
    if (pid < 0)
        return Outcome::Failed;
    if (pid == 0) {
        ::close(fds[0]);
        g_stopAt = stopAt;
        g_signal = fds[1];
        SetSafeWriteProbe(&stopHere);
        const char done = write() ? 'D' : 'F';
        [[maybe_unused]] const ssize_t n = ::write(fds[1], &done, 1);
        ::_exit(0);
    }
    ::close(fds[1]);
    char answer = 0;
    ssize_t n;
    while ((n = ::read(fds[0], &answer, 1)) < 0 && errno == EINTR) {
    }
    ::close(fds[0]);
    if (n == 1 && answer == 'S')
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (n == 1 && answer == 'S')
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? Outcome::Killed : Outcome::Failed;
    return n == 1 && answer == 'D' ? Outcome::Finished : Outcome::Failed;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Bytes that differ at every position between two versions, so a mix of them is always seen.
QByteArray pattern(qsizetype size, char seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + seed) & 0x7f) | 0x20;
    return bytes;
}

struct SavedFile {
    const char* name;
    QString relative;
    // Writes the old version (in the test process) and the new one (in the child), the way the program
    // saves this file.
    std::function<bool(const QString& path)> writeOld;
    std::function<bool(const QString& path)> writeNew;
};

QStringList manyLines(int count, const QString& word) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(QStringLiteral("%1 %2 wǒ men yì qǐ xué xí hàn yǔ").arg(word).arg(i));
    return lines;
}

// A settings file as the program leaves it, with enough other settings that it spans several blocks.
bool writeIni(const QString& path, int filler) {
    QByteArray text = "[dzxx]\r\nwz=1\r\n[language]\r\nlanguage=3\r\n[keep]\r\n";
    for (int i = 0; i < filler; ++i)
        text += "k" + QByteArray::number(i) + "=" + QByteArray(40, char('a' + i % 26)) + "\r\n";
    return WriteFileSafely(path, text);
}

// An update text whose notes make it span several blocks.
QString updateText(int notes, const QString& version) {
    QString text = u"[Version]\r\nlatest version="_qs + version + u"\r\n[notes]\r\n"_qs;
    for (int i = 0; i < notes; ++i)
        text += QStringLiteral("n%1=%2 修正了拼音练习中的问题\r\n").arg(i).arg(version);
    return text;
}

bool setOption(const QString& path, Option option, const QString& value) {
    IniFile ini(path);
    return writeOption(ini, option, value);
}

const SavedFile kFiles[] = {
    // Settings: the language choice, written at once.
    {"option.ini language", QStringLiteral("option.ini"), [](const QString& p) { return writeIni(p, 2000); },
     [](const QString& p) { return setOption(p, Option::Language, QStringLiteral("2")); }},
    // The single-character bookmark, kept in the settings file.
    {"option.ini bookmark", QStringLiteral("option.ini"), [](const QString& p) { return writeIni(p, 2000); },
     [](const QString& p) { return setOption(p, Option::Bookmark, QStringLiteral("523")); }},
    // A small settings file: one block.
    {"option.ini small", QStringLiteral("option.ini"), [](const QString& p) { return writeIni(p, 0); },
     [](const QString& p) { return setOption(p, Option::Bookmark, QStringLiteral("77")); }},
    // The drawing, saved as a picture file of several blocks.
    {"drawing", QStringLiteral("saved/drawing.bmp"),
     [](const QString& p) { return WriteFileSafely(p, "BM" + pattern(300 * 1024, 1)); },
     [](const QString& p) { return WriteFileSafely(p, "BM" + pattern(360 * 1024, 2)); }},
    // A downloaded animation lesson, stored as it arrived.
    {"downloaded movie", QStringLiteral("data/pinyin/b.swf"),
     [](const QString& p) { return WriteFileSafely(p, "FWS" + pattern(120 * 1024, 3)); },
     [](const QString& p) { return WriteFileSafely(p, "FWS" + pattern(150 * 1024, 4)); }},
    // The conversion result, a line list.
    {"conversion result", QStringLiteral("saved/pinyin.txt"),
     [](const QString& p) { return WriteLineList(p, manyLines(4000, QStringLiteral("old"))); },
     [](const QString& p) { return WriteLineList(p, manyLines(5000, QStringLiteral("new"))); }},
    // The update text, as the update dialog stores it: one long line list.
    {"update text", QStringLiteral("update/update.ini"),
     [](const QString& p) { return WriteLineList(p, {updateText(3000, QStringLiteral("4.51"))}); },
     [](const QString& p) { return WriteLineList(p, {updateText(4000, QStringLiteral("4.60"))}); }},
    // The update text, as the start-up check stores it: the bytes as they arrived.
    {"update text at start-up", QStringLiteral("update/update.ini"),
     [](const QString& p) { return WriteFileSafely(p, updateText(3000, QStringLiteral("4.51")).toUtf8()); },
     [](const QString& p) { return WriteFileSafely(p, updateText(4000, QStringLiteral("4.60")).toUtf8()); }},
};

class KilledWrite : public ::testing::TestWithParam<SavedFile> {};

TEST_P(KilledWrite, LeavesTheOldFileOrTheNewOneNeverAMix) {
    const SavedFile& file = GetParam();

    // The new version, as an uninterrupted write leaves it.
    TempFolder reference;
    const QString referencePath = reference.path() + file.relative;
    QDir().mkpath(QFileInfo(referencePath).path());
    ASSERT_TRUE(file.writeOld(referencePath));
    ASSERT_TRUE(file.writeNew(referencePath));
    const QByteArray newBytes = readAll(referencePath);

    QString seen; // per step killed at: o for the old file, n for the new one
    for (int stopAt = 1;; ++stopAt) {
        TempFolder dir;
        const QString path = dir.path() + file.relative;
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(file.writeOld(path));
        const QByteArray oldBytes = readAll(path);
        ASSERT_FALSE(oldBytes.isEmpty());
        ASSERT_NE(oldBytes, newBytes);

        const Outcome outcome = killAtStep(stopAt, [&] { return file.writeNew(path); });
        ASSERT_NE(outcome, Outcome::Failed) << "step " << stopAt;
        const QByteArray after = readAll(path);
        EXPECT_TRUE(after == oldBytes || after == newBytes)
            << file.name << ", killed at step " << stopAt << ": " << after.size() << " bytes, old "
            << oldBytes.size() << ", new " << newBytes.size();
        if (outcome == Outcome::Finished) {
            EXPECT_EQ(after, newBytes) << file.name;
            break;
        }
        seen += after == newBytes ? u'n' : u'o';
        ASSERT_LT(stopAt, 1000) << "the write never ends";
    }
    // The old file until the new one is renamed over it (opened, each block, synced), then the new one.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^o{2,}n$")).match(seen).hasMatch())
        << file.name << ": " << seen.toStdString();
    std::printf("killed: %s | %s\n", file.name, qPrintable(seen));
}

INSTANTIATE_TEST_SUITE_P(SavedFiles, KilledWrite, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<SavedFile>& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")),
                                          QStringLiteral("_"));
                             return name.toStdString();
                         });

} // namespace
