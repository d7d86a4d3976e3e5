#include "characters/StrokeQuizPad.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace zaruvi {

namespace {

constexpr double kGridMargin = 10;
// The em box runs from y = 900 at its top to y = -124 at its bottom.
constexpr double kEmTop = 900;
constexpr int kFadeStepMs = 50;
constexpr double kFadeStep = 0.07;

const QColor kGridLine(0xD9, 0x8C, 0x8C);
const QColor kOutline(0xDD, 0xDD, 0xDD);
const QColor kWritten(0x20, 0x20, 0x20);
const QColor kInk(0x30, 0x30, 0x80);
const QColor kRejected(0xD0, 0x30, 0x30);
const QColor kHint(0xF0, 0x90, 0x30);

QPainterPath outlinePath(const StrokeOutline& outline, const StrokeQuizPad& pad) {
    QPainterPath path;
    qsizetype at = 0;
    const auto next = [&] { return pad.toWidget(QPointF(outline.points.value(at++))); };
    for (const char c : outline.commands) {
        switch (c) {
        case 'M':
            path.moveTo(next());
            break;
        case 'L':
            path.lineTo(next());
            break;
        case 'Q': {
            const QPointF control = next();
            path.quadTo(control, next());
            break;
        }
        case 'C': {
            const QPointF c1 = next();
            const QPointF c2 = next();
            path.cubicTo(c1, c2, next());
            break;
        }
        case 'Z':
            path.closeSubpath();
            break;
        }
    }
    return path;
}

} // namespace

StrokeQuizPad::StrokeQuizPad(QWidget* parent)
    : QWidget(parent) {
    setCursor(Qt::CrossCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_fadeTimer.setInterval(kFadeStepMs);
    connect(&m_fadeTimer, &QTimer::timeout, this, &StrokeQuizPad::fade);
}

QRectF StrokeQuizPad::gridRect() const {
    const double side = std::max(1.0, std::min(width(), height()) - 2 * kGridMargin);
    return QRectF((width() - side) / 2, kGridMargin, side, side);
}

QPointF StrokeQuizPad::toWidget(QPointF glyph) const {
    const QRectF r = gridRect();
    const double s = r.width() / StrokeMatcher::kEmSize;
    return QPointF(r.left() + glyph.x() * s, r.top() + (kEmTop - glyph.y()) * s);
}

QPointF StrokeQuizPad::toGlyph(QPointF widget) const {
    const QRectF r = gridRect();
    const double s = r.width() / StrokeMatcher::kEmSize;
    return QPointF((widget.x() - r.left()) / s, kEmTop - (widget.y() - r.top()) / s);
}

void StrokeQuizPad::start(const std::optional<CharacterStrokes>& character, const QString& message) {
    m_quiz.reset();
    if (character)
        m_quiz.emplace(*character);
    m_ink.clear();
    m_fading.clear();
    m_result.clear();
    if (m_quiz)
        showProgress(nullptr);
    else
        m_status = message;
    update();
}

void StrokeQuizPad::restart() {
    if (m_quiz)
        start(m_quiz->character());
}

void StrokeQuizPad::setOutlineShown(bool shown) {
    m_outline = shown;
    update();
}

void StrokeQuizPad::setLanguageCode(const QString& code) {
    m_languageCode = code;
}

void StrokeQuizPad::showProgress(const StrokeJudgement* last) {
    if (!m_quiz)
        return;
    const auto text = [this](StrokeQuizText t) { return StrokeQuizMessage(m_languageCode, t); };
    if (m_quiz->finished()) {
        m_status = text(StrokeQuizText::Done);
        m_result = text(StrokeQuizText::Result)
                       .arg(m_quiz->rightFirstTime())
                       .arg(m_quiz->strokeCount())
                       .arg(m_quiz->hintsUsed());
        return;
    }
    QString line = text(StrokeQuizText::Progress).arg(m_quiz->current() + 1).arg(m_quiz->strokeCount());
    if (last && !last->accepted())
        line += text(m_quiz->hintDue() ? StrokeQuizText::FollowHint : StrokeQuizText::TryAgain);
    m_status = line;
}

void StrokeQuizPad::mousePressEvent(QMouseEvent* event) {
    if (!m_quiz || m_quiz->finished())
        return;
    m_writing = true;
    m_ink = {event->position()};
    update();
}

void StrokeQuizPad::mouseMoveEvent(QMouseEvent* event) {
    if (!m_writing)
        return;
    m_ink.append(event->position());
    update();
}

void StrokeQuizPad::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_writing)
        return;
    m_writing = false;
    if (m_ink.back() != event->position())
        m_ink.append(event->position());
    judge();
}

void StrokeQuizPad::judge() {
    QList<QPointF> glyph;
    glyph.reserve(m_ink.size());
    for (const QPointF p : m_ink)
        glyph.append(toGlyph(p));
    const StrokeJudgement judgement = m_quiz->submit(glyph);
    if (!judgement.accepted()) {
        m_fading.append({m_ink, 1.0});
        m_fadeTimer.start();
    }
    m_ink.clear();
    showProgress(&judgement);
    update();
    Q_EMIT strokeJudged(judgement);
    if (m_quiz->finished())
        Q_EMIT finished();
}

void StrokeQuizPad::fade() {
    for (Fading& f : m_fading)
        f.opacity -= kFadeStep;
    m_fading.removeIf([](const Fading& f) { return f.opacity <= 0; });
    if (m_fading.isEmpty())
        m_fadeTimer.stop();
    update();
}

void StrokeQuizPad::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);

    // The practice grid: a frame, the centre cross and the diagonals, dashed.
    const QRectF grid = gridRect();
    p.setPen(QPen(kGridLine, 2));
    p.drawRect(grid);
    p.setPen(QPen(kGridLine, 1, Qt::DashLine));
    p.drawLine(QPointF(grid.center().x(), grid.top()), QPointF(grid.center().x(), grid.bottom()));
    p.drawLine(QPointF(grid.left(), grid.center().y()), QPointF(grid.right(), grid.center().y()));
    p.setPen(QPen(kGridLine.lighter(125), 1, Qt::DotLine));
    p.drawLine(grid.topLeft(), grid.bottomRight());
    p.drawLine(grid.topRight(), grid.bottomLeft());

    if (m_quiz) {
        const QList<Stroke>& strokes = m_quiz->character().strokes;
        p.setPen(Qt::NoPen);
        if (m_outline) {
            p.setBrush(kOutline);
            for (const Stroke& s : strokes)
                p.drawPath(outlinePath(s.outline, *this));
        }
        p.setBrush(kWritten);
        for (int i = 0; i < m_quiz->accepted(); ++i)
            p.drawPath(outlinePath(strokes[i].outline, *this));
        if (m_quiz->hintDue()) {
            const Stroke& s = strokes[m_quiz->current()];
            QColor fill = kHint;
            fill.setAlpha(170);
            p.setBrush(fill);
            p.drawPath(outlinePath(s.outline, *this));
            // Where the pen goes down, and which way it runs.
            QPainterPath median;
            median.moveTo(toWidget(QPointF(s.median.front())));
            for (const QPoint m : s.median)
                median.lineTo(toWidget(QPointF(m)));
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(kHint.darker(140), 2, Qt::DashLine, Qt::RoundCap));
            p.drawPath(median);
            p.setPen(Qt::NoPen);
            p.setBrush(kHint.darker(140));
            p.drawEllipse(toWidget(QPointF(s.median.front())), 6, 6);
        }
    }

    for (const Fading& f : m_fading) {
        QColor c = kRejected;
        c.setAlphaF(float(std::clamp(f.opacity, 0.0, 1.0)));
        p.setPen(QPen(c, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(f.points.constData(), int(f.points.size()));
    }
    if (!m_ink.isEmpty()) {
        p.setPen(QPen(kInk, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(m_ink.constData(), int(m_ink.size()));
    }

    // Progress below the grid.
    const QRectF text(grid.left(), grid.bottom() + 12, grid.width(), height() - grid.bottom() - 16);
    p.setPen(Qt::black);
    QFont f = font();
    f.setPixelSize(18);
    p.setFont(f);
    p.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_status);
    if (!m_result.isEmpty()) {
        f.setPixelSize(16);
        p.setFont(f);
        p.drawText(text.adjusted(0, 34, 0, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_result);
    }
}

} // namespace zaruvi
