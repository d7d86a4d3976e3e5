#pragma once

#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

namespace zaruvi {

// What the pointer rests on: a piece of text of another program, the index in it (UTF-16 units) of the
// character under the pointer, and where on the screen to show an explanation of it.
struct WordCapture {
    QPoint position;
    QString text;
    int index = 0;
};

// Reports the text under the mouse pointer anywhere on the screen, standing in for the outside screen-word
// capture component. Contract:
//   - start() begins reporting; the sink is called on the thread that called start() (the interface
//     thread), once for each new character the pointer comes to rest on, never for the program's own
//     windows;
//   - stop() ends reporting at once: once it returns, the sink is never called again, not even for a
//     capture already on its way;
//   - a grabber that cannot work on this desktop (no X11, no accessibility bus) reports nothing and says
//     nothing.
class WordGrabber {
public:
    using Sink = std::function<void(const WordCapture& capture)>;
    virtual ~WordGrabber() = default;
    virtual void start(Sink sink) = 0;
    virtual void stop() = 0;
    virtual bool running() const = 0;
};

// Makes the grabber a capture popup uses; each popup makes its own.
using WordGrabberFactory = std::function<std::unique_ptr<WordGrabber>()>;

// Where no capture is possible: it reports nothing.
class NullWordGrabber final : public WordGrabber {
public:
    void start(Sink) override { m_running = true; }
    void stop() override { m_running = false; }
    bool running() const override { return m_running; }

private:
    bool m_running = false;
};

// For tests: captures are fed by hand and reach the sink only while started.
class FakeWordGrabber final : public WordGrabber {
public:
    void start(Sink sink) override {
        m_sink = std::move(sink);
        ++starts;
    }
    void stop() override {
        m_sink = nullptr;
        ++stops;
    }
    bool running() const override { return bool(m_sink); }
    // Delivers a capture as the real grabber would; false when stopped.
    bool capture(QPoint position, const QString& text, int index) {
        if (!m_sink)
            return false;
        m_sink(WordCapture{position, text, index});
        return true;
    }
    int starts = 0;
    int stops = 0;

private:
    Sink m_sink;
};

} // namespace zaruvi
