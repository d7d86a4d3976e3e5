#pragma once

namespace zaruvi {

// Reading a lesson or dialogue text aloud: a timer ticks, and each tick either waits for the recording
// that is still playing, skips one line that carries no sentence, or plays the next sentence. The window
// carries the steps out; the lesson and the dialogue each keep one of these.
class ReadAloud {
public:
    enum class Action {
        Idle,     // not reading
        Finished, // the end of the text: back to idle (stop the timer)
        Wait,     // the shared playback stream still plays
        Skip,     // a line without a sentence went by
        Play,     // play the recording of `sentence`, shown on `line`
    };
    struct Step {
        Action action = Action::Idle;
        int line = 0;     // 1-based line of the sentence to play
        int sentence = 0; // its sentence number
        int heard = 0;    // the line whose recording has ended since the last step (0: none)
    };

    // Starts reading a text of `lineCount` lines at read position `firstPosition` (0 for a lesson, so the
    // title is read first; 5 for a dialogue, which starts with sentence 1).
    void start(int lineCount, int firstPosition);
    // Stops reading; returns the line whose recording was started last and not yet reported heard.
    int stop();
    bool isReading() const { return m_reading; }
    int position() const { return m_position; }

    Step tick(bool playing);

private:
    bool m_reading = false;
    int m_lineCount = 0;
    int m_position = 0;
    int m_sounding = 0;
};

} // namespace zaruvi
