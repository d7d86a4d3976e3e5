#pragma once

#include "lessons/ReadAloud.h"

#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QTimer;

namespace zaruvi {

class ImageControl;
struct PageContext;

// The "read the whole text aloud" button of the lesson and dialogue pages: a press starts reading the
// text from the page's first position, the next press stops it; each tick of the page's timer plays the
// next sentence once the one before has ended, its label blue while it plays and red once heard.
class ReadAloudRunner {
public:
    static const QString kReadHint;
    static const QString kStopHint;

    // What the runner asks of its page.
    struct Hooks {
        std::function<QLabel*(int line)> label;         // the text label of line j (from 1), or null
        std::function<void(int line)> markHeard;        // line j has been heard (0: none)
        std::function<QString(int sentence)> recording; // the recording of sentence n
        std::function<void(const QString& path, const QString& pinyin)> play;
    };

    ReadAloudRunner(const PageContext& context, Hooks hooks);

    // The button pressed; `readText` gives the text afresh when reading starts (the runner keeps its copy).
    void press(ImageControl* button, QTimer* timer, const std::function<QStringList()>& readText,
               int firstPosition);
    void tick(ImageControl* button, QTimer* timer);
    // A new text is on show: whatever was being read is forgotten.
    void forget() { m_readAloud.stop(); }
    const ReadAloud& state() const { return m_readAloud; }

private:
    static void showIdle(ImageControl* button);

    const PageContext& m_context;
    Hooks m_hooks;
    QStringList m_lines;
    ReadAloud m_readAloud;
};

} // namespace zaruvi
