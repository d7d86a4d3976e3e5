#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <functional>

namespace zaruvi {

// A level display: paints its envelope picture stretched to its whole size.
class EnvelopeDisplay : public QWidget {
    Q_OBJECT
public:
    EnvelopeDisplay(QWidget* parent, const QString& objectName);
    // The picture lives elsewhere (the window keeps both pictures); null shows nothing.
    void setPicture(const QImage* picture);
    // Drawn over the picture, never instead of it (the pitch contour); empty draws nothing more.
    using Overlay = std::function<void(QPainter& painter)>;
    void setOverlay(Overlay overlay);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage* m_picture = nullptr;
    Overlay m_overlay;
};

} // namespace zaruvi
