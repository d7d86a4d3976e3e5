#include "audio/ContourPainter.h"

#include "audio/PitchContour.h"

#include <QFontMetrics>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace zaruvi {

namespace {
constexpr float kNarrowestShown = 3.0f; // semitones: a flat voice is not blown up to fill the display
constexpr float kMargin = 0.8f;         // the speaker's range fills about 60 % of the height
} // namespace

double ContourPainter::yOf(float semitones, const QRect& area, const SpeakerRange& range) {
    const float middle = (range.low + range.high) / 2;
    const float half = std::max(range.high - range.low, kNarrowestShown) * kMargin;
    const double top = area.top() + 3.0, bottom = area.bottom() - 3.0;
    const double share = (semitones - (middle - half)) / (2.0 * half);
    return std::clamp(bottom - share * (bottom - top), top, bottom);
}

void ContourPainter::paint(QPainter& painter, const QRect& area, const std::vector<float>& st, double seconds,
                           const SpeakerRange& range) {
    if (st.empty() || seconds <= 0 || area.width() <= 0)
        return;
    const double pxPerFrame = area.width() * kFrameSeconds / seconds;
    // One point per pixel column: the mean of the frames that fall in it, so a long recording costs no
    // more to draw than the display is wide.
    std::vector<QPolygonF> strokes;
    QPolygonF current;
    int column = -1;
    double sum = 0;
    int count = 0;
    auto flushPoint = [&] {
        if (count > 0)
            current.append(QPointF(area.left() + column + 0.5, yOf(float(sum / count), area, range)));
        sum = 0;
        count = 0;
    };
    auto flushStroke = [&] {
        flushPoint();
        if (!current.isEmpty())
            strokes.push_back(current);
        current.clear();
    };
    for (size_t i = 0; i < st.size(); ++i) {
        if (!PitchContour::voiced(st[i])) {
            flushStroke();
            continue;
        }
        const int c = std::min(area.width() - 1, int((double(i) + 0.5) * pxPerFrame));
        if (c != column) {
            flushPoint();
            column = c;
        }
        sum += st[i];
        ++count;
    }
    flushStroke();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(area);
    for (int pass = 0; pass < 2; ++pass) {
        QPen pen(pass == 0 ? edge() : accent(), pass == 0 ? 4.0 : 2.2, Qt::SolidLine, Qt::RoundCap,
                 Qt::RoundJoin);
        painter.setPen(pen);
        for (const QPolygonF& s : strokes) {
            if (s.size() == 1)
                painter.drawPoint(s.front());
            else
                painter.drawPolyline(s);
        }
    }
    painter.restore();
}

void ContourPainter::paintLabels(QPainter& painter, const QRect& area,
                                 const std::vector<ContourLabel>& labels, double seconds) {
    if (labels.empty() || seconds <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(area);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    const QFontMetrics fm(font);
    const double pxPerFrame = area.width() * kFrameSeconds / seconds;
    auto markText = [](ContourLabel::Mark m) {
        return m == ContourLabel::Mark::Right   ? QStringLiteral("\u2713")
               : m == ContourLabel::Mark::Wrong ? QStringLiteral("\u2717")
                                                : QString();
    };

    // Three ways to tag, from the fullest; the first whose tags do not overlap is drawn.
    struct Chip {
        QRectF box;
        QString text;
        QString mark;
        ContourLabel::Mark kind;
    };
    for (int level = 0; level < 3; ++level) {
        std::vector<Chip> chips;
        for (const ContourLabel& l : labels) {
            if (level == 2 && l.mark != ContourLabel::Mark::Wrong)
                continue;
            const QString text = level == 0 ? l.text : QString();
            const QString mark = markText(l.mark);
            if (text.isEmpty() && mark.isEmpty())
                continue;
            const QString gap = !text.isEmpty() && !mark.isEmpty() ? QStringLiteral(" ") : QString();
            const double w = fm.horizontalAdvance(text + gap + mark) + 6;
            const double centre = area.left() + (double(l.begin + l.end) / 2) * pxPerFrame;
            const double left = std::clamp(centre - w / 2, double(area.left()), area.right() + 1 - w);
            chips.push_back({QRectF(left, area.top() + 1, w, fm.height() + 1), text + gap, mark, l.mark});
        }
        bool overlap = false;
        for (size_t i = 1; i < chips.size(); ++i)
            overlap = overlap || chips[i].box.left() < chips[i - 1].box.right() + 2;
        if (overlap && level < 2)
            continue;
        for (const Chip& c : chips) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0xfb, 0xf8, 0xf1, 225));
            painter.drawRoundedRect(c.box, 3, 3);
            const QRectF inner = c.box.adjusted(3, 0, -3, 0);
            painter.setPen(edge());
            painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, c.text);
            painter.setPen(c.kind == ContourLabel::Mark::Wrong ? wrong() : right());
            painter.drawText(inner, Qt::AlignRight | Qt::AlignVCenter, c.mark);
        }
        break;
    }
    painter.restore();
}

} // namespace zaruvi
