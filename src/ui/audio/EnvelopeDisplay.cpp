#include "audio/EnvelopeDisplay.h"

#include <QPainter>

namespace zaruvi {

EnvelopeDisplay::EnvelopeDisplay(QWidget* parent, const QString& objectName)
    : QWidget(parent) {
    setObjectName(objectName);
}

void EnvelopeDisplay::setPicture(const QImage* picture) {
    m_picture = picture;
    update();
}

void EnvelopeDisplay::setOverlay(Overlay overlay) {
    m_overlay = std::move(overlay);
    update();
}

void EnvelopeDisplay::paintEvent(QPaintEvent*) {
    if (!m_picture || m_picture->isNull())
        return;
    QPainter painter(this);
    painter.drawImage(rect(), *m_picture);
    if (m_overlay)
        m_overlay(painter);
}

} // namespace zaruvi
