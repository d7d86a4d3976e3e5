#include "app/MenuPanel.h"

#include <QMouseEvent>

namespace zaruvi {

MenuPanel::MenuPanel(QWidget* parent, const QString& objectName)
    : QWidget(parent) {
    setObjectName(objectName);
    setMouseTracking(true);
}

void MenuPanel::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT mouseMoved(event->position().toPoint());
}

} // namespace zaruvi
