#include "kit/StringGrid.h"

#include <QHeaderView>

namespace zaruvi {

StringGrid::StringGrid(QWidget* parent, const QString& objectName, int columns, int rows)
    : QTableWidget(rows, columns, parent) {
    setObjectName(objectName);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
}

QString StringGrid::cell(int column, int row) const {
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

void StringGrid::setCell(int column, int row, const QString& text) {
    QTableWidgetItem* it = item(row, column);
    if (!it) {
        it = new QTableWidgetItem;
        it->setTextAlignment(Qt::AlignCenter);
        setItem(row, column, it);
    }
    it->setText(text);
}

void StringGrid::fill(const QVector<QStringList>& columns) {
    for (int c = 0; c < columnCount(); ++c)
        for (int r = 0; r < rowCount(); ++r)
            setCell(c, r, c < columns.size() && r < columns[c].size() ? columns[c][r] : QString());
}

} // namespace zaruvi
