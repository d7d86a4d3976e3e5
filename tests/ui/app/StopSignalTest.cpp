#include "support/MouthPicture.h"
#include "support/TempFolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

using namespace zaruvi::test;

namespace {

// Whether process `pid` has a handler of its own for `signal`.
bool catches(qint64 pid, int signal) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

// The built program, in a program folder of its own.
QString placeProgram(const TempFolder& dir) {
    const QString program = dir.path() + QStringLiteral("zaruvi");
    if (::link(ZARUVI_PROGRAM, QFile::encodeName(program).constData()) != 0)
        QFile::copy(QStringLiteral(ZARUVI_PROGRAM), program);
    return program;
}

} // namespace

// A kill, Ctrl+C or the end of the session closes the program as closing its window does: it ends on its
// own, with status 0, also while a message box is open.
TEST(StopSignal, ClosesTheProgramCleanly) {
    const struct {
        int signal;
        bool messageBoxOpen; // without data the first mouth picture is missing and start-up reports it
    } cases[] = {
        {SIGTERM, false}, {SIGINT, false}, {SIGHUP, false}, {SIGTERM, true}, {SIGHUP, true},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(strsignal(c.signal)) + (c.messageBoxOpen ? ", message box" : "");
        TempFolder dir;
        if (!c.messageBoxOpen)
            writeFirstMouthPicture(dir);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        program.setProcessEnvironment(env);
        program.start(placeProgram(dir), {});
        ASSERT_TRUE(program.waitForStarted(10000)) << name;

        // Wait until the program has taken the signal in hand (it does so before its window exists),
        // and give it a moment to reach its event loop or message box.
        QElapsedTimer clock;
        clock.start();
        while (!catches(program.processId(), c.signal) && clock.elapsed() < 15000 &&
               program.state() == QProcess::Running)
            QThread::msleep(20);
        QThread::msleep(500);
        ASSERT_EQ(program.state(), QProcess::Running)
            << name << ": " << program.readAllStandardError().constData();

        ::kill(pid_t(program.processId()), c.signal);
        const bool ended = program.waitForFinished(20000);
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        EXPECT_TRUE(ended) << name << ": still running";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << name;
        EXPECT_EQ(program.exitCode(), 0) << name;
    }
}
