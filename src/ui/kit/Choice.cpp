#include "kit/Choice.h"

#include <QApplication>

namespace zaruvi {

void onChoice(QListWidget* list, QObject* receiver, const std::function<void()>& action) {
    QObject::connect(list, &QListWidget::currentRowChanged, receiver, [action](int row) {
        if (row >= 0 && QApplication::mouseButtons() == Qt::NoButton)
            action();
    });
    QObject::connect(list, &QListWidget::itemClicked, receiver, [action] { action(); });
}

void onChoice(QTableWidget* grid, QObject* receiver, const std::function<void()>& action) {
    QObject::connect(grid, &QTableWidget::currentCellChanged, receiver, [action](int row) {
        if (row >= 0 && QApplication::mouseButtons() == Qt::NoButton)
            action();
    });
    QObject::connect(grid, &QTableWidget::cellClicked, receiver, [action] { action(); });
}

} // namespace zaruvi
