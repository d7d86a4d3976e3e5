#pragma once

#include <QWidget>

namespace zaruvi {

// A plain area of the window (a menu panel) that reports the mouse moving over its background.
class MenuPanel : public QWidget {
    Q_OBJECT
public:
    explicit MenuPanel(QWidget* parent = nullptr, const QString& objectName = {});

Q_SIGNALS:
    void mouseMoved(QPoint pos);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};

} // namespace zaruvi
