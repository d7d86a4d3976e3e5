#include "swf/SwfPlayer.h"

#include "swf/Limits.h"
#include "swf/Player.h"

#include <QFile>
#include <QPainter>

namespace zaruvi {

SwfPlayer::SwfPlayer(QWidget* parent)
    : QWidget(parent) {
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &SwfPlayer::onTick);
}

SwfPlayer::~SwfPlayer() = default;

void SwfPlayer::setMovie(const QString& path) {
    m_timer.stop();
    m_player.reset();
    m_path = path;
    m_error.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("The movie file cannot be opened.");
    } else if (file.size() > swf::limits::kMaxFileBytes) {
        m_error = QStringLiteral("The file is too large for a movie.");
    } else {
        swf::ParseResult parsed = swf::parseMovie(file.readAll());
        if (parsed.movie) {
            m_player = std::make_unique<swf::Player>(std::move(parsed.movie));
            m_player->setQuality(swf::Player::Quality(m_quality));
            m_player->setLoop(m_loop);
        } else
            m_error = parsed.error;
    }
    if (m_player) {
        double fps = m_player->movie().frameRate;
        if (!(fps >= 1))
            fps = 12;
        fps = std::min(fps, 120.0);
        m_timer.setInterval(qRound(1000.0 / fps));
    }
    updateTimer();
    update();
    const bool ok = m_player != nullptr;
    Q_EMIT movieLoaded(ok);
}

void SwfPlayer::clear() {
    m_timer.stop();
    m_player.reset();
    m_path.clear();
    m_error.clear();
    update();
    Q_EMIT movieLoaded(false);
}

void SwfPlayer::play() {
    if (m_player)
        m_player->play();
    updateTimer();
}

void SwfPlayer::stop() {
    if (m_player)
        m_player->stop();
    updateTimer();
}

void SwfPlayer::rewind() {
    if (m_player)
        m_player->gotoFrame(0);
    update();
    updateTimer();
}

void SwfPlayer::setLoop(bool loop) {
    m_loop = loop;
    if (m_player)
        m_player->setLoop(loop);
    updateTimer();
}

bool SwfPlayer::isPlaying() const {
    return m_player && m_player->isPlaying();
}

int SwfPlayer::currentFrame() const {
    return m_player ? m_player->currentFrame() : -1;
}

int SwfPlayer::frameCount() const {
    return m_player ? m_player->frameCount() : 0;
}

void SwfPlayer::setQuality(const QString& quality) {
    static const struct {
        const char* name;
        swf::Player::Quality quality;
    } kNames[] = {{"low", swf::Player::Quality::Low},       {"autolow", swf::Player::Quality::Low},
                  {"medium", swf::Player::Quality::Medium}, {"high", swf::Player::Quality::High},
                  {"autohigh", swf::Player::Quality::High}, {"best", swf::Player::Quality::Best}};
    for (const auto& n : kNames) {
        if (quality.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) {
            m_quality = int(n.quality);
            if (m_player)
                m_player->setQuality(n.quality);
            update();
            return;
        }
    }
}

QString SwfPlayer::quality() const {
    static const char* const kNames[] = {"low", "medium", "high", "best"};
    const int q = m_player ? int(m_player->quality()) : m_quality;
    return QLatin1String(kNames[std::clamp(q, 0, 3)]);
}

void SwfPlayer::advance(int n) {
    bool changed = false;
    for (int i = 0; i < n && m_player; ++i)
        changed = m_player->tick() || changed;
    if (changed)
        update();
    updateTimer();
}

QSize SwfPlayer::sizeHint() const {
    if (!m_player)
        return QSize(160, 160);
    const QRect stage = m_player->movie().stage;
    return QSize(std::clamp(stage.width() / 20, 16, 1024), std::clamp(stage.height() / 20, 16, 1024));
}

void SwfPlayer::paintEvent(QPaintEvent*) {
    if (!m_player)
        return;
    QPainter painter(this);
    m_player->render(painter, QRectF(rect()));
    // Painted again after being out of view: the clock runs again.
    updateTimer();
}

void SwfPlayer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateTimer();
}

void SwfPlayer::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_timer.stop();
}

void SwfPlayer::onTick() {
    if (!m_player)
        return;
    // Scrolled out of view or covered by its parents: no frames until the next paint.
    if (visibleRegion().isEmpty()) {
        m_timer.stop();
        return;
    }
    if (m_player->tick())
        update();
    updateTimer();
}

void SwfPlayer::updateTimer() {
    const bool run = m_player && m_player->isAnimating() && isVisible();
    if (run && !m_timer.isActive())
        m_timer.start();
    else if (!run)
        m_timer.stop();
}

} // namespace zaruvi
