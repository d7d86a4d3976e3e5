#include "pinyin/PinyinPageStyle.h"
#include "kit/LanguageCaptions.h"

#include "kit/Fonts.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImageReader>

namespace zaruvi::PinyinPageStyle {

void grid(StringGrid* grid, int left, int top, int cellWidth) {
    constexpr int kRow = 26;
    grid->horizontalHeader()->setDefaultSectionSize(cellWidth);
    grid->verticalHeader()->setDefaultSectionSize(kRow);
    grid->setGeometry(left, top, cellWidth * grid->columnCount() + 4, kRow * grid->rowCount() + 4);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setFont(Fonts::font(Fonts::kTimesNewRoman, 12));
    grid->setTextElideMode(Qt::ElideNone);
    grid->setWordWrap(false);
    grid->setStyleSheet(QStringLiteral("QTableWidget { background: #fbfaf5; gridline-color: #d9d4c3; "
                                       "border: 1px solid #c9c2ad; }"
                                       "QTableWidget::item:selected { background: #f3c969; color: black; }"));
    const QSignalBlocker block(grid);
    grid->setCurrentCell(0, 0);
}

void stretchGrid(StringGrid* grid, int height) {
    const int row = std::max((height - 4) / grid->rowCount(), 20);
    grid->verticalHeader()->setDefaultSectionSize(row);
    grid->resize(grid->width(), row * grid->rowCount() + 4);
}

QLabel* bigLabel(QWidget* parent, const QString& name, int pointSize, bool bold) {
    // The big letters and characters show the course, not a caption.
    auto* label = withoutCaption(new QLabel(parent));
    label->setObjectName(name);
    QFont font = Fonts::font(Fonts::kTimesNewRoman, pointSize);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: #9b2d20; background: transparent;"));
    return label;
}

ImageControl* icon(QWidget* parent, const QString& name, const QString& picture, int left, int top) {
    auto* image = new ImageControl(parent, name);
    image->setPicture(picture);
    image->setGeometry(left, top, 32, 32);
    image->setStretch(true);
    image->setCursor(Qt::PointingHandCursor);
    return image;
}

QPlainTextEdit* memo(QWidget* parent, const QString& name) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    memo->setFont(Fonts::font(Fonts::kTimesNewRoman, 12));
    memo->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #fffdf6; border: 1px solid #d9d4c3; }"));
    return memo;
}

QScrollArea* scrollBox(QWidget* parent, const QString& name) {
    auto* box = new QScrollArea(parent);
    box->setObjectName(name);
    box->setWidgetResizable(false);
    auto* content = new QWidget;
    content->setObjectName(name + QStringLiteral("_content"));
    content->resize(560, 100);
    box->setWidget(content);
    box->setStyleSheet(QStringLiteral("QScrollArea { background: #fffdf6; border: 1px solid #d9d4c3; }"
                                      "QWidget#%1_content { background: #fffdf6; }")
                           .arg(name));
    return box;
}

QString memoText(const QString& text) {
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out;
}

bool loadPicture(ImageControl* image, const QString& path, const PageContext& context) {
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        if (context.dialogs)
            context.dialogs->message(
                context.window, Dialogs::Icon::Error, QString(),
                QStringLiteral("Cannot open file \"%1\". %2")
                    .arg(QDir::toNativeSeparators(path), QFile::exists(path)
                                                             ? reader.errorString()
                                                             : QStringLiteral("No such file or directory.")));
        return false;
    }
    image->setPixmapPicture(QPixmap::fromImage(picture), path);
    return true;
}

} // namespace zaruvi::PinyinPageStyle
