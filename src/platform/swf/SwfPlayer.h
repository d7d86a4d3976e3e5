#pragma once

#include <QTimer>
#include <QWidget>

#include <memory>

namespace zaruvi::swf {
class Player;
}

namespace zaruvi {

// Plays a Flash movie file in its box: "show all" scaling, the movie's frame rate, looping, paused while
// hidden. A missing or unreadable file leaves an empty stage.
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
    bool isPlaying() const;
    bool isTimerActive() const { return m_timer.isActive(); }
    int currentFrame() const;
    int frameCount() const;
    int timerInterval() const { return m_timer.interval(); }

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
    std::unique_ptr<swf::Player> m_player;
    QTimer m_timer;
};

} // namespace zaruvi
