#pragma once

// Marks for timing a program's start: when its window is first painted and how much memory it holds.
// Header-only and QtWidgets-only, so a bare Qt program measured beside ours uses the same marks.

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <ctime>
#include <functional>

namespace zaruvi {

// The system-wide monotonic clock, comparable between processes.
inline qint64 monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Processor time this process has used so far, user and system.
inline qint64 processorNanoseconds() {
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return qint64(used.tv_sec) * 1'000'000'000 + used.tv_nsec;
}

// The process's resident memory (VmRSS), in kilobytes; -1 when it cannot be read.
inline qint64 residentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Calls `then` once, right after the first paint pass that reaches `window` or any of its children
// has finished (the pass paints the whole window before the event loop runs again).
inline void whenFirstPainted(QWidget* window, std::function<void()> then) {
    class Watch final : public QObject {
    public:
        Watch(QWidget* window, std::function<void()> then)
            : QObject(window)
            , m_window(window)
            , m_then(std::move(then)) {}
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (!m_done && event->type() == QEvent::Paint && watched->isWidgetType() &&
                static_cast<QWidget*>(watched)->window() == m_window) {
                m_done = true;
                qApp->removeEventFilter(this);
                QTimer::singleShot(0, m_window, m_then);
            }
            return false;
        }

    private:
        QWidget* m_window;
        std::function<void()> m_then;
        bool m_done = false;
    };
    qApp->installEventFilter(new Watch(window, std::move(then)));
}

} // namespace zaruvi
