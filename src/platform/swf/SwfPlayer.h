#pragma once

#include <QTimer>
#include <QWidget>

#include <memory>

namespace zaruvi::swf {
class Player;
}

namespace zaruvi {

// Plays a Flash movie file in its box: "show all" scaling, the movie's frame rate, looping. It repaints
// only when the picture changes, and its clock stands still while it cannot be seen: hidden, or scrolled
// out of view (it resumes when it is painted again). A finished or stopped movie costs no ticks. A
// missing or unreadable file leaves an empty stage.
class SwfPlayer : public QWidget {
    Q_OBJECT
public:
    explicit SwfPlayer(QWidget* parent = nullptr);
    ~SwfPlayer() override;

    // Loads the movie, replacing the previous one, and plays it from its first frame.
    void setMovie(const QString& path);
    QString movie() const { return m_path; }
    bool hasMovie() const { return m_player != nullptr; }
    QString lastError() const { return m_error; }
    void clear();
    void play();
    void stop();
    void rewind();
    // Whether the movie starts again after its last frame (the default); kept for later movies.
    void setLoop(bool loop);
    bool isPlaying() const;
    bool isTimerActive() const { return m_timer.isActive(); }
    int currentFrame() const;
    int frameCount() const;
    int timerInterval() const { return m_timer.interval(); }
    // The player's "quality" setting: "low" draws without anti-aliasing, "medium", "high" (the default)
    // and "best" anti-alias; "autolow" and "autohigh" start as low and high. Unknown names are ignored.
    // It applies to the current movie and to the ones loaded later.
    void setQuality(const QString& quality);
    QString quality() const;

    // Advances n frames at once, as n timer ticks would (for tests).
    void advance(int n);

    QSize sizeHint() const override;

Q_SIGNALS:
    void movieLoaded(bool ok);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void onTick();
    void updateTimer();

    QString m_path;
    QString m_error;
    int m_quality = 2; // swf::Player::Quality
    bool m_loop = true;
    std::unique_ptr<swf::Player> m_player;
    QTimer m_timer;
};

} // namespace zaruvi
