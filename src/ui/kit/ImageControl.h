#pragma once

#include <QLabel>
#include <QString>

namespace zaruvi {

// An image that shows a skin picture by name, optionally stretched to its size (keeping its shape or
// not), and reports the mouse: clicks, double-clicks, presses, releases and moves. A skin picture is
// drawn when the control is first shown (or painted), so pixmap() of a control never shown may still be
// empty or the previous picture.
class ImageControl : public QLabel {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr, const QString& objectName = {});

    // Loads the named skin picture (case does not matter); an unknown name empties the image.
    void setPicture(const QString& name);
    QString pictureName() const { return m_picture; }
    void setPixmapPicture(const QPixmap& pixmap, const QString& name = {});

    void setStretch(bool stretch);
    bool stretch() const { return m_stretch; }
    // Whether something listens to the image's clicks, presses or releases: then it is a button to the
    // learner (and to screen readers).
    bool isClickable() const { return m_clickable; }
    // A stretched picture keeps its shape: as large as the box (inside its border) allows, centred.
    void setKeepAspect(bool keep);

Q_SIGNALS:
    void clicked();
    void doubleClicked();
    void pressed(Qt::MouseButton button, QPoint pos);
    void released(Qt::MouseButton button, QPoint pos);
    void mouseMoved(QPoint pos);

protected:
    bool event(QEvent* event) override;
    void connectNotify(const QMetaMethod& signal) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

public:
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void refresh();
    void draw();

    QString m_picture;
    QPixmap m_source; // a picture handed in as a pixmap; a skin picture is looked up by name instead
    bool m_skin = false;
    bool m_drawPending = false; // a skin picture waits to be drawn until the control is shown
    bool m_stretch = false;
    bool m_keepAspect = false;
    bool m_pressedInside = false;
    bool m_clickable = false;
    QString m_hintName;
};

// Gives `label` its hint as the name screen readers read, as long as it has no other name than the
// hint it had before (`hintName`).
void nameAfterHint(QLabel* label, QEvent* event, QString& hintName);

// A label that reports clicks and mouse moves.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr, const QString& objectName = {}, const QString& text = {});

    bool isClickable() const { return m_clickable; }

Q_SIGNALS:
    void clicked();
    void mouseMoved(QPoint pos);

protected:
    bool event(QEvent* event) override;
    void connectNotify(const QMetaMethod& signal) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool m_clickable = false;
    QString m_hintName;
};

} // namespace zaruvi
