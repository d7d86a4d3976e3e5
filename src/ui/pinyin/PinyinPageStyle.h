#pragma once

#include "kit/ImageControl.h"
#include "kit/PageContext.h"
#include "kit/StringGrid.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>

namespace zaruvi {

// The look shared by the pinyin pages, and the small pieces of behaviour their controls share.
namespace PinyinPageStyle {
void grid(StringGrid* grid, int left, int top, int cellWidth = 50);
// Gives the grid's rows the height that fills `height`.
void stretchGrid(StringGrid* grid, int height);
QLabel* bigLabel(QWidget* parent, const QString& name, int pointSize, bool bold);
ImageControl* icon(QWidget* parent, const QString& name, const QString& picture, int left, int top);
QPlainTextEdit* memo(QWidget* parent, const QString& name);
QScrollArea* scrollBox(QWidget* parent, const QString& name);
// Store text (CR LF) as a memo shows it.
QString memoText(const QString& text);
// Loads a picture file into an image; a file that cannot be loaded is reported as the application's
// general error handler reports it, and false is returned.
bool loadPicture(ImageControl* image, const QString& path, const PageContext& context);
} // namespace PinyinPageStyle

} // namespace zaruvi
