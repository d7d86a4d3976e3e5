#include "swf/Player.h"

#include "swf/Limits.h"
#include "swf/Reader.h"

#include <QPaintDevice>
#include <QPainterPathStroker>

#include <cmath>

namespace zaruvi::swf {

TimelineState::TimelineState(Player* p, const Timeline* t, int n)
    : player(p)
    , timeline(t)
    , nesting(n)
    , serial(p->m_nextSerial++) {
    player->m_live.emplace(serial, this);
}

TimelineState::~TimelineState() {
    player->m_live.erase(serial);
    player->m_instances -= int(displayList.size());
    displayList.clear();
}

Player::Player(std::shared_ptr<const Movie> movie)
    : m_movie(std::move(movie))
    , m_rasters(limits::kRasterCacheBytes) {
    m_root = std::make_unique<TimelineState>(this, &m_movie->root, 0);
    m_tagsThisTick = 0;
    gotoFrame(*m_root, 0);
    runActions();
}

Player::~Player() {
    m_root.reset();
}

void Player::play() {
    m_root->playing = true;
}

void Player::stop() {
    m_root->playing = false;
}

void Player::gotoFrame(int frame) {
    m_tagsThisTick = 0;
    gotoFrame(*m_root, frame);
    runActions();
}

bool Player::gotoLabel(const QString& label) {
    const auto it = m_movie->root.labels.find(label.toUtf8().toLower());
    if (it == m_movie->root.labels.end())
        return false;
    gotoFrame(it.value());
    return true;
}

bool Player::anyPlaying(const TimelineState& state) const {
    if (state.playing && state.timeline->frames() > 1)
        return true;
    for (const auto& [depth, inst] : state.displayList)
        if (inst.timeline && anyPlaying(*inst.timeline))
            return true;
    return false;
}

bool Player::isAnimating() const {
    if (m_root->playing && frameCount() > 1 && (m_loop || m_root->current < frameCount() - 1))
        return true;
    for (const auto& [depth, inst] : m_root->displayList)
        if (inst.timeline && anyPlaying(*inst.timeline))
            return true;
    return false;
}

bool Player::tick() {
    m_tagsThisTick = 0;
    m_changed = false;
    const auto before = m_live;
    advance(*m_root);
    advanceChildren(*m_root, before);
    runActions();
    return m_changed;
}

void Player::advance(TimelineState& state) {
    const int frames = state.timeline->frames();
    if (!state.playing || frames <= 1)
        return;
    if (state.current + 1 < frames)
        gotoFrame(state, state.current + 1);
    else if (&state != m_root.get() || m_loop)
        gotoFrame(state, 0);
}

void Player::advanceChildren(TimelineState& state,
                             const std::unordered_map<std::uint64_t, TimelineState*>& before) {
    // Children may be removed by their own actions only later (actions run after the walk), so the list is
    // stable here; a child that is newly placed this tick does not advance yet.
    for (auto& [depth, inst] : state.displayList) {
        if (!inst.timeline)
            continue;
        if (before.count(inst.timeline->serial)) {
            advance(*inst.timeline);
            advanceChildren(*inst.timeline, before);
        }
    }
}

void Player::gotoFrame(TimelineState& state, int target) {
    const int frames = state.timeline->frames();
    if (frames <= 0)
        return;
    target = std::clamp(target, 0, frames - 1);
    if (target == state.current)
        return;
    int from = state.current + 1;
    if (target < state.current) {
        m_changed = m_changed || !state.displayList.empty();
        m_instances -= int(state.displayList.size());
        state.displayList.clear();
        from = 0;
    }
    for (int f = from; f <= target; ++f)
        applyFrame(state, f);
    state.current = target;
    queueActions(state, target);
}

void Player::applyFrame(TimelineState& state, int frame) {
    const Timeline& tl = *state.timeline;
    for (int i = tl.frameStart[frame]; i < tl.frameStart[frame + 1]; ++i) {
        if (++m_tagsThisTick > limits::kMaxTagsAppliedPerTick)
            return;
        applyTag(state, tl.tags[i]);
    }
}

void Player::applyTag(TimelineState& state, const ControlTag& tag) {
    if (tag.kind == ControlTag::Kind::Actions)
        return;
    auto it = state.displayList.find(tag.depth);
    if (tag.kind == ControlTag::Kind::Remove) {
        if (it != state.displayList.end()) {
            state.displayList.erase(it);
            --m_instances;
            m_changed = true;
        }
        return;
    }
    if (!tag.move) {
        if (it != state.displayList.end() || !tag.character)
            return;
        if (m_instances >= limits::kMaxInstances)
            return;
        if (tag.character->kind == Character::Kind::Sprite && state.nesting + 1 >= limits::kMaxNesting)
            return;
        Instance inst;
        inst.character = tag.character;
        if (tag.hasMatrix)
            inst.matrix = tag.matrix;
        if (tag.hasColor)
            inst.color = tag.color;
        inst.ratio = tag.ratio;
        inst.clipDepth = tag.clipDepth;
        auto [placed, ok] = state.displayList.emplace(tag.depth, std::move(inst));
        ++m_instances;
        m_changed = true;
        if (tag.character->kind == Character::Kind::Sprite) {
            const auto* sprite = static_cast<const Sprite*>(tag.character);
            placed->second.timeline =
                std::make_unique<TimelineState>(this, &sprite->timeline, state.nesting + 1);
            gotoFrame(*placed->second.timeline, 0);
        }
        return;
    }
    if (it == state.displayList.end())
        return;
    Instance& inst = it->second;
    // Movies often repeat an unchanged placement every frame: only a real change needs a new picture.
    if (tag.hasCharacter && tag.character != inst.character) {
        const bool simple =
            inst.character->kind != Character::Kind::Sprite && tag.character->kind != Character::Kind::Sprite;
        if (simple) {
            inst.character = tag.character;
            m_changed = true;
        }
    }
    if (tag.hasMatrix && !(inst.matrix == tag.matrix)) {
        inst.matrix = tag.matrix;
        m_changed = true;
    }
    if (tag.hasColor && !(inst.color == tag.color)) {
        inst.color = tag.color;
        m_changed = true;
    }
    if (tag.hasRatio && inst.ratio != tag.ratio) {
        inst.ratio = tag.ratio;
        m_changed = true;
    }
}

void Player::queueActions(TimelineState& state, int frame) {
    const Timeline& tl = *state.timeline;
    for (int i = tl.frameStart[frame]; i < tl.frameStart[frame + 1]; ++i)
        if (tl.tags[i].kind == ControlTag::Kind::Actions)
            m_queue.push_back({state.serial, &tl.tags[i].actions});
}

void Player::runActions() {
    int blocks = 0;
    std::int64_t bytes = 0;
    for (std::size_t i = 0; i < m_queue.size(); ++i) {
        if (++blocks > limits::kMaxActionBlocksPerTick)
            break;
        bytes += m_queue[i].bytes->size();
        if (bytes > limits::kMaxActionBytesPerTick)
            break;
        const auto it = m_live.find(m_queue[i].serial);
        if (it == m_live.end())
            continue;
        runActionBlock(*it->second, *m_queue[i].bytes);
    }
    m_queue.clear();
}

void Player::runActionBlock(TimelineState& state, const QByteArray& bytes) {
    const auto* begin = reinterpret_cast<const uchar*>(bytes.constData());
    Reader r(begin, begin + bytes.size());
    bool targeted = false;
    while (!r.atEnd() && !r.failed()) {
        const int code = r.u8();
        if (code == 0)
            break;
        Reader payload;
        if (code >= 0x80)
            payload = r.sub(r.u16());
        if (code == 0x8B) {
            targeted = !payload.string().isEmpty();
            continue;
        }
        if (targeted)
            continue;
        const int frames = state.timeline->frames();
        switch (code) {
        case 0x04:
            if (state.current + 1 < frames)
                gotoFrame(state, state.current + 1);
            state.playing = false;
            break;
        case 0x05:
            if (state.current > 0)
                gotoFrame(state, state.current - 1);
            state.playing = false;
            break;
        case 0x06:
            state.playing = true;
            break;
        case 0x07:
            state.playing = false;
            break;
        case 0x08:
            m_quality = m_quality == Quality::Low ? Quality::High : Quality::Low;
            m_changed = true;
            break;
        case 0x81: {
            const int frame = payload.u16();
            if (!payload.failed())
                gotoFrame(state, frame);
            state.playing = false;
            break;
        }
        case 0x8C: {
            const auto it = state.timeline->labels.find(payload.string().toLower());
            if (it != state.timeline->labels.end()) {
                gotoFrame(state, it.value());
                state.playing = false;
            }
            break;
        }
        default:
            break;
        }
    }
}

namespace {

QColor toQColor(Rgba c) {
    return QColor(c.r, c.g, c.b, c.a);
}

bool usable(const QTransform& t) {
    const double v[] = {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
    for (double x : v)
        if (!std::isfinite(x))
            return false;
    for (int i = 0; i < 4; ++i)
        if (std::abs(v[i]) > 1e5)
            return false;
    return std::abs(v[4]) < 2147483648.0 && std::abs(v[5]) < 2147483648.0;
}

} // namespace

void Player::render(QPainter& painter, const QRectF& target) {
    m_elementsThisFrame = 0;
    const Movie& m = *m_movie;
    painter.save();
    painter.fillRect(target, toQColor(m.background));
    const double W = m.stage.width() / 20.0, H = m.stage.height() / 20.0;
    if (W > 0 && H > 0 && target.width() > 0 && target.height() > 0) {
        const double s = std::min(target.width() / W, target.height() / H);
        const QPointF off(target.x() + (target.width() - W * s) / 2,
                          target.y() + (target.height() - H * s) / 2);
        QTransform view;
        view.translate(off.x(), off.y());
        view.scale(s / 20, s / 20);
        view.translate(-m.stage.x(), -m.stage.y());
        const QRectF stage(off, QSizeF(W * s, H * s));
        painter.setRenderHint(QPainter::Antialiasing, m_quality != Quality::Low);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, m_quality != Quality::Low);
        painter.setClipRect(stage, Qt::IntersectClip);
        m_devicePixelRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        if (!(m_devicePixelRatio > 0))
            m_devicePixelRatio = 1;
        m_deviceStage =
            QTransform::fromScale(m_devicePixelRatio, m_devicePixelRatio).mapRect(stage).toAlignedRect();
        drawList(painter, *m_root, QTransform(), ColorTransform(), view);
    }
    painter.restore();
}

void Player::drawList(QPainter& painter, const TimelineState& state, const QTransform& toStage,
                      const ColorTransform& color, const QTransform& view) {
    std::vector<int> masks;
    for (const auto& [depth, inst] : state.displayList) {
        while (!masks.empty() && depth > masks.back()) {
            painter.restore();
            masks.pop_back();
        }
        const QTransform t = inst.matrix * toStage;
        if (inst.clipDepth > 0) {
            painter.save();
            masks.push_back(inst.clipDepth);
            QPainterPath clip;
            int elements = 0;
            if (usable(t))
                maskPath(inst, t, clip, elements, 0);
            if (elements > limits::kMaskUnionBudget)
                clip = [&] {
                    QPainterPath box;
                    box.addRect(clip.boundingRect());
                    return box;
                }();
            painter.setTransform(view);
            painter.setClipPath(clip, Qt::IntersectClip);
            continue;
        }
        if (!usable(t))
            continue;
        drawInstance(painter, inst, t, inst.color.then(color), view);
    }
    while (!masks.empty()) {
        painter.restore();
        masks.pop_back();
    }
}

void Player::drawInstance(QPainter& painter, const Instance& inst, const QTransform& toStage,
                          const ColorTransform& color, const QTransform& view) {
    switch (inst.character->kind) {
    case Character::Kind::Shape:
        drawShape(painter, static_cast<const Shape*>(inst.character)->built(), toStage * view, color);
        break;
    case Character::Kind::MorphShape:
        drawShape(painter, static_cast<const MorphShape*>(inst.character)->built(inst.ratio), toStage * view,
                  color);
        break;
    case Character::Kind::Sprite:
        if (inst.timeline)
            drawList(painter, *inst.timeline, toStage, color, view);
        break;
    }
}

void Player::drawShape(QPainter& painter, const BuiltShape& shape, const QTransform& toDevice,
                       const ColorTransform& color) {
    if (color.apply(Rgba{255, 255, 255, 255}).a == 0 && color.apply(Rgba{0, 0, 0, 0}).a == 0)
        return;
    if (!usable(toDevice))
        return;
    RasterRequest request;
    request.shape = &shape;
    request.toDevice = toDevice * QTransform::fromScale(m_devicePixelRatio, m_devicePixelRatio);
    request.color = color;
    request.clip = m_deviceStage;
    request.antialias = m_quality != Quality::Low;
    request.devicePixelRatio = m_devicePixelRatio;
    // A picture made for an earlier frame is reused: a still shape costs one copy per frame.
    const RasterResult* raster = m_rasters.find(request);
    if (!raster) {
        if (m_elementsThisFrame + shape.elements > limits::kMaxPathElementsPerFrame)
            return;
        m_elementsThisFrame += shape.elements;
        raster = &m_rasters.insert(request, rasterShape(request));
    }
    if (raster->image.isNull())
        return;
    painter.setTransform(QTransform::fromScale(1 / m_devicePixelRatio, 1 / m_devicePixelRatio));
    drawImageInBands(painter, raster->origin, raster->image, raster->image.rect());
}

namespace {

void addToMask(QPainterPath& out, const QPainterPath& mapped, int elements) {
    if (out.isEmpty())
        out = mapped;
    else if (elements > limits::kMaskUnionBudget)
        out.addPath(mapped); // the caller falls back to the bounding box
    else
        out = out.united(mapped);
}

} // namespace

void Player::maskPath(const Instance& inst, const QTransform& toStage, QPainterPath& out, int& elements,
                      int depth) {
    if (depth > limits::kMaxNesting || elements > limits::kMaskUnionBudget * 4)
        return;
    const BuiltShape* shape = nullptr;
    if (inst.character->kind == Character::Kind::Shape)
        shape = &static_cast<const Shape*>(inst.character)->built();
    else if (inst.character->kind == Character::Kind::MorphShape)
        shape = &static_cast<const MorphShape*>(inst.character)->built(inst.ratio);
    if (shape) {
        for (const BuiltLayer& layer : shape->layers) {
            for (const auto& [index, path] : layer.fills) {
                const QPainterPath mapped = toStage.map(path);
                elements += mapped.elementCount();
                addToMask(out, mapped, elements);
            }
            for (const auto& [index, path] : layer.lines) {
                QPainterPathStroker stroker;
                stroker.setWidth(std::max(1, layer.styles->lines[index].width));
                stroker.setCapStyle(Qt::RoundCap);
                stroker.setJoinStyle(Qt::RoundJoin);
                const QPainterPath mapped = toStage.map(stroker.createStroke(path));
                elements += mapped.elementCount();
                addToMask(out, mapped, elements);
            }
        }
        return;
    }
    if (inst.timeline)
        for (const auto& [d, child] : inst.timeline->displayList) {
            const QTransform t = child.matrix * toStage;
            if (child.clipDepth == 0 && usable(t))
                maskPath(child, t, out, elements, depth + 1);
        }
}

} // namespace zaruvi::swf
