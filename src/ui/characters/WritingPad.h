#pragma once

#include <QImage>
#include <QPen>
#include <QWidget>

namespace zaruvi {

// A white bitmap of the widget's size on which the mouse draws freehand with the current pen.
class WritingPad : public QWidget {
    Q_OBJECT
public:
    explicit WritingPad(QWidget* parent = nullptr);

    const QImage& bitmap() const { return m_bitmap; }
    QPen pen() const { return m_pen; }
    void setPen(const QPen& pen) { m_pen = pen; }
    void setPenWidth(int width) { m_pen.setWidth(width); }
    void setPenColor(const QColor& color) { m_pen.setColor(color); }
    // Fills the whole bitmap with white; the pen stays as it is.
    void clear();
    // A solid pen of the given colour and width, as the pad draws with it.
    static QPen solidPen(const QColor& color, int width);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_bitmap;
    QPen m_pen;
    QPoint m_last;
    bool m_drawing = false;
};

} // namespace zaruvi
