#include "kit/ImageControl.h"

#include "kit/Skin.h"

#include <QMouseEvent>

namespace zaruvi {

ImageControl::ImageControl(QWidget* parent, const QString& objectName)
    : QLabel(parent) {
    setObjectName(objectName);
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

void ImageControl::setPicture(const QString& name) {
    m_picture = name;
    m_source = Skin::pixmap(name);
    refresh();
}

void ImageControl::setPixmapPicture(const QPixmap& pixmap, const QString& name) {
    m_picture = name;
    m_source = pixmap;
    refresh();
}

void ImageControl::setStretch(bool stretch) {
    m_stretch = stretch;
    refresh();
}

void ImageControl::setKeepAspect(bool keep) {
    m_keepAspect = keep;
    setAlignment(keep ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    refresh();
}

void ImageControl::refresh() {
    if (m_source.isNull()) {
        clear();
        return;
    }
    if (m_stretch && m_keepAspect && !contentsRect().isEmpty()) {
        setPixmap(m_source.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else if (m_stretch && !size().isEmpty()) {
        QPixmap scaled = Skin::has(m_picture)
                             ? Skin::pixmap(m_picture, size())
                             : m_source.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        setPixmap(scaled);
    } else {
        setPixmap(m_source);
    }
}

void ImageControl::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (m_stretch)
        refresh();
}

void ImageControl::mousePressEvent(QMouseEvent* event) {
    m_pressedInside = true;
    Q_EMIT pressed(event->button(), event->position().toPoint());
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
    const bool inside = rect().contains(event->position().toPoint());
    Q_EMIT released(event->button(), event->position().toPoint());
    if (m_pressedInside && inside && event->button() == Qt::LeftButton)
        Q_EMIT clicked();
    m_pressedInside = false;
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}

void ImageControl::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT mouseMoved(event->position().toPoint());
}

ClickLabel::ClickLabel(QWidget* parent, const QString& objectName, const QString& text)
    : QLabel(text, parent) {
    setObjectName(objectName);
    setMouseTracking(true);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void ClickLabel::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT mouseMoved(event->position().toPoint());
}

} // namespace zaruvi
