#include "kit/ImageControl.h"

#include "kit/Skin.h"

#include <QMetaMethod>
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
    m_source = QPixmap();
    m_skin = Skin::has(name);
    refresh();
}

void ImageControl::setPixmapPicture(const QPixmap& pixmap, const QString& name) {
    m_picture = name;
    m_source = pixmap;
    m_skin = false;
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
    // A skin picture is drawn once the control is on screen, at the size it is shown at: controls on
    // closed menu panels and on pages not opened yet cost nothing.
    if (m_skin && !isVisible()) {
        m_drawPending = true;
        return;
    }
    draw();
}

void ImageControl::draw() {
    m_drawPending = false;
    QPixmap shown;
    if (m_skin)
        shown = m_stretch ? Skin::pixmap(m_picture, size()) : Skin::pixmap(m_picture);
    else if (m_stretch && m_keepAspect && !contentsRect().isEmpty() && !m_source.isNull())
        shown = m_source.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    else if (m_stretch && !size().isEmpty() && !m_source.isNull() && m_source.size() != size())
        shown = m_source.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    else
        shown = m_source;
    if (shown.isNull())
        clear();
    else
        setPixmap(shown);
}

QSize ImageControl::sizeHint() const {
    // Until it is drawn, a skin picture takes its designed size.
    if (m_drawPending && !m_stretch) {
        const QMargins m = contentsMargins();
        return Skin::designedSize(m_picture).grownBy(m);
    }
    return QLabel::sizeHint();
}

QSize ImageControl::minimumSizeHint() const {
    return m_drawPending && !m_stretch ? sizeHint() : QLabel::minimumSizeHint();
}

void ImageControl::showEvent(QShowEvent* event) {
    if (m_drawPending)
        draw();
    QLabel::showEvent(event);
}

void ImageControl::paintEvent(QPaintEvent* event) {
    // A hidden window can still be painted into a picture (QWidget::grab).
    if (m_drawPending)
        draw();
    QLabel::paintEvent(event);
}

void ImageControl::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (m_stretch)
        refresh();
}

void nameAfterHint(QLabel* label, QEvent* event, QString& hintName) {
    // A picture has no text for screen readers; its hint says what it does. A caption (a label's text)
    // names it already.
    if (event->type() != QEvent::ToolTipChange || !label->text().isEmpty())
        return;
    if (label->accessibleName().isEmpty() || label->accessibleName() == hintName) {
        hintName = label->toolTip();
        label->setAccessibleName(hintName);
    }
}

bool ImageControl::event(QEvent* event) {
    nameAfterHint(this, event, m_hintName);
    return QLabel::event(event);
}

void ImageControl::connectNotify(const QMetaMethod& signal) {
    if (signal == QMetaMethod::fromSignal(&ImageControl::clicked) ||
        signal == QMetaMethod::fromSignal(&ImageControl::doubleClicked) ||
        signal == QMetaMethod::fromSignal(&ImageControl::pressed) ||
        signal == QMetaMethod::fromSignal(&ImageControl::released))
        m_clickable = true;
    QLabel::connectNotify(signal);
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

bool ClickLabel::event(QEvent* event) {
    nameAfterHint(this, event, m_hintName);
    return QLabel::event(event);
}

void ClickLabel::connectNotify(const QMetaMethod& signal) {
    if (signal == QMetaMethod::fromSignal(&ClickLabel::clicked))
        m_clickable = true;
    QLabel::connectNotify(signal);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void ClickLabel::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT mouseMoved(event->position().toPoint());
}

} // namespace zaruvi
