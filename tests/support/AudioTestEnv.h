#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QThread>

#include <functional>

namespace zaruvi::test {

// Chooses SDL's audio driver for the next engine: set before the engine opens a device.
struct AudioDriver {
    static void dummy() { set("dummy", {}, {}, {}); }
    // The disk driver: everything played lands in `out`, capture reads `in`; delay in ms per buffer
    // (empty: real-time pacing).
    static void disk(const QByteArray& out, const QByteArray& in = {}, const QByteArray& delay = {}) {
        set("disk", out, in, delay);
    }
    static void none() { set("no-such-driver", {}, {}, {}); }

private:
    static void set(const QByteArray& driver, const QByteArray& out, const QByteArray& in,
                    const QByteArray& delay) {
        qputenv("SDL_AUDIODRIVER", driver);
        auto put = [](const char* name, const QByteArray& v) {
            if (v.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, v);
        };
        put("SDL_DISKAUDIOFILE", out);
        put("SDL_DISKAUDIOFILEIN", in);
        put("SDL_DISKAUDIODELAY", delay);
    }
};

// Waits (up to 20 s) until `done` holds; false on time-out.
inline bool waitFor(const std::function<bool()>& done, int limitMs = 20000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > limitMs)
            return false;
        QThread::msleep(5);
    }
    return true;
}

} // namespace zaruvi::test
