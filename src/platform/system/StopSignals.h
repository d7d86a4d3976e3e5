#pragma once

#include <QObject>

class QSocketNotifier;

namespace zaruvi {

// SIGTERM, SIGINT and SIGHUP (a kill, Ctrl+C in a terminal, the end of a session) reach the program as
// the stopRequested() signal on the window thread, so it can close as when its window is closed, with
// every step of its shutdown. A signal handler may do almost nothing, so it only writes the signal's
// number into a pipe that the event loop watches. One instance at a time; the handlers are removed when
// it is destroyed.
class StopSignals : public QObject {
    Q_OBJECT
public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

    // True once a stop signal has been handled (stopRequested() was emitted); a signal that arrives while
    // no events are processed waits in the pipe until they are.
    bool requested() const;

Q_SIGNALS:
    void stopRequested(int signal);

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
    bool m_requested = false;
};

} // namespace zaruvi
