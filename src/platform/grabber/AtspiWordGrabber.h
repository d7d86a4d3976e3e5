#pragma once

#include "grabber/WordGrabber.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace zaruvi {

// The desktop's accessibility interface (AT-SPI) asked, on a worker thread, about every 0.3 s while the
// pointer moves: which accessible text lies under the pointer (in the top-level window there, skipping
// this program's own), and which character of it. Where AT-SPI gives nothing, the X11 PRIMARY selection
// stands in: a newly selected text is reported with its first character, at the pointer. The pointer and
// the windows come from X11, so without an X display (a Wayland session without XWayland) nothing is
// reported. The accessibility bus is started if it is not running, and programs are asked to expose
// their texts on it for as long as capture is on.
class AtspiWordGrabber final : public QObject, public WordGrabber {
    Q_OBJECT
public:
    explicit AtspiWordGrabber(int intervalMs = 300, int atspiTimeoutMs = 250);
    ~AtspiWordGrabber() override;

    void start(Sink sink) override;
    void stop() override;
    bool running() const override { return m_thread.joinable(); }

private:
    void run(int generation);
    void deliver(int generation, const WordCapture& capture);

    const int m_intervalMs;
    const int m_atspiTimeoutMs;
    Sink m_sink;
    std::thread m_thread;
    std::atomic<int> m_generation{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
};

} // namespace zaruvi
