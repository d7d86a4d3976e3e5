#pragma once

#include "swf/Movie.h"
#include "swf/ShapeRaster.h"

#include <QPainter>

#include <map>
#include <memory>
#include <unordered_map>

namespace zaruvi::swf {

class Player;

struct TimelineState;

struct Instance {
    const Character* character = nullptr;
    QTransform matrix;
    ColorTransform color;
    std::uint16_t ratio = 0;
    std::uint16_t clipDepth = 0;
    std::unique_ptr<TimelineState> timeline; // sprites only
};

struct TimelineState {
    TimelineState(Player* player, const Timeline* timeline, int nesting);
    ~TimelineState();
    TimelineState(const TimelineState&) = delete;
    TimelineState& operator=(const TimelineState&) = delete;

    Player* player;
    const Timeline* timeline;
    int nesting;
    int current = -1;
    bool playing = true;
    std::uint64_t serial;
    std::map<std::uint16_t, Instance> displayList;
};

// Plays a parsed movie: display lists, frame advance, the small action subset, and drawing.
class Player {
public:
    // The player's rendering quality. Low draws without anti-aliasing; the others anti-alias.
    enum class Quality { Low, Medium, High, Best };

    explicit Player(std::shared_ptr<const Movie> movie);
    ~Player();

    const Movie& movie() const { return *m_movie; }

    // One frame of the movie's clock. True when the picture changed.
    bool tick();
    void play();
    void stop();
    void gotoFrame(int frame); // 0-based, root timeline
    bool gotoLabel(const QString& label);
    void setLoop(bool loop) { m_loop = loop; }
    // The movie's ToggleQuality action switches between High and Low as well.
    void setQuality(Quality quality) { m_quality = quality; }
    Quality quality() const { return m_quality; }

    int currentFrame() const { return m_root->current; }
    int frameCount() const { return m_movie->root.frames(); }
    bool isPlaying() const { return m_root->playing; }
    // True while a tick could still change the picture.
    bool isAnimating() const;

    // Draws the stage scaled "show all" into target (the whole target painted in the background colour).
    void render(QPainter& painter, const QRectF& target);

private:
    friend struct TimelineState;
    struct QueuedActions {
        std::uint64_t serial;
        const QByteArray* bytes;
    };

    void gotoFrame(TimelineState& state, int target);
    void applyFrame(TimelineState& state, int frame);
    void applyTag(TimelineState& state, const ControlTag& tag);
    void queueActions(TimelineState& state, int frame);
    void runActions();
    void runActionBlock(TimelineState& state, const QByteArray& bytes);
    void advance(TimelineState& state);
    void advanceChildren(TimelineState& state,
                         const std::unordered_map<std::uint64_t, TimelineState*>& before);
    bool anyPlaying(const TimelineState& state) const;

    void drawList(QPainter& painter, const TimelineState& state, const QTransform& toStage,
                  const ColorTransform& color, const QTransform& view);
    void drawInstance(QPainter& painter, const Instance& instance, const QTransform& toStage,
                      const ColorTransform& color, const QTransform& view);
    void drawShape(QPainter& painter, const BuiltShape& shape, const QTransform& toDevice,
                   const ColorTransform& color);
    void maskPath(const Instance& instance, const QTransform& toStage, QPainterPath& out, int& elements,
                  int depth);

    std::shared_ptr<const Movie> m_movie;
    std::unordered_map<std::uint64_t, TimelineState*> m_live;
    std::uint64_t m_nextSerial = 1;
    int m_instances = 0;
    int m_tagsThisTick = 0;
    std::int64_t m_elementsThisFrame = 0;
    bool m_loop = true;
    bool m_changed = false;
    Quality m_quality = Quality::High;
    // Set for the frame being drawn: the stage in device pixels, their ratio to logical pixels.
    QRect m_deviceStage;
    double m_devicePixelRatio = 1;
    ShapeRasterCache m_rasters;
    std::vector<QueuedActions> m_queue;
    std::unique_ptr<TimelineState> m_root;
};

} // namespace zaruvi::swf
