#include "characters/WritingPad.h"

#include <QMouseEvent>
#include <QPainter>

namespace zaruvi {

WritingPad::WritingPad(QWidget* parent)
    : QWidget(parent)
    , m_pen(solidPen(Qt::black, 5)) {
    setCursor(Qt::CrossCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QPen WritingPad::solidPen(const QColor& color, int width) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void WritingPad::clear() {
    m_bitmap.fill(Qt::white);
    update();
}

void WritingPad::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, m_bitmap);
}

void WritingPad::resizeEvent(QResizeEvent* event) {
    // The bitmap follows the pad's size; what is drawn stays where it is.
    QImage grown(size(), QImage::Format_RGB32);
    grown.fill(Qt::white);
    if (!m_bitmap.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, m_bitmap);
    }
    m_bitmap = grown;
    QWidget::resizeEvent(event);
}

void WritingPad::mousePressEvent(QMouseEvent* event) {
    m_last = event->position().toPoint();
    m_drawing = true;
}

void WritingPad::mouseMoveEvent(QMouseEvent* event) {
    if (!m_drawing)
        return;
    const QPoint to = event->position().toPoint();
    QPainter p(&m_bitmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(m_pen);
    p.drawLine(m_last, to);
    m_last = to;
    update();
}

void WritingPad::mouseReleaseEvent(QMouseEvent*) {
    m_drawing = false;
}

} // namespace zaruvi
