#pragma once

#include <QTableWidget>
#include <QVector>

namespace zaruvi {

// A grid of text cells without headers, addressed by column and row as the course describes them.
class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    StringGrid(QWidget* parent, const QString& objectName, int columns, int rows);

    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);
    // Fills the grid column by column; the cells not given are emptied.
    void fill(const QVector<QStringList>& columns);
};

} // namespace zaruvi
