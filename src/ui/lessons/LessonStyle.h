#pragma once

#include "kit/ImageControl.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>

namespace zaruvi {

// The look shared by the lesson and dialogue pages: their two faces, the text views, the speaker icons and
// the colours of a label that was heard.
namespace LessonStyle {

// The faces the course texts are set in: "MS Song" for Chinese, "Times New Roman" for pinyin and English.
// Both stand for free faces here: a Song (Ming) face, and a serif face that has every tone-marked vowel.
enum class Face { Song, Times };
QFont font(Face face, int pointSize, bool bold = false);

// A view of the page: a scroll box without a frame of its own (the page draws the frame lines) whose
// content widget holds the controls built from a file.
QScrollArea* view(QWidget* parent, const QString& name, const QRect& geometry);
// Empties `view`: the content widget and every control on it are deleted.
void emptyContent(QScrollArea* view);
// A content widget for `view` to build on while it is not yet shown (its children then show with it).
QWidget* newContent(const QScrollArea* view);
// Sizes `content` to hold all its children and puts it into `view` in place of the content before.
void install(QScrollArea* view, QWidget* content);
// The width of the visible part of a view once `contentHeight` pixels of content are in it.
int visibleWidth(const QScrollArea* view, int contentHeight);

inline const QColor kPaper = QColor(0xff, 0xfd, 0xf6); // the background of the views

// A one-pixel frame line.
QFrame* line(QWidget* parent, const QString& name, const QRect& geometry);

// The speaker icon beside a sentence or word (the picture of TntImage6), with the hand cursor.
inline constexpr int kSpeakerSize = 18;
ImageControl* speaker(QWidget* parent, int left, int top);
// The read-aloud and record buttons: 28 px, so the record button 30 px right of the read-aloud one
// never covers it.
inline constexpr int kButtonSize = 28;
ImageControl* button(QWidget* parent, const QString& name, const QString& picture, const QString& hint,
                     int left, int top);

// A label that can be clicked: plain text, no wrapping, sized to its text.
ClickLabel* label(QWidget* parent, const QString& text, const QFont& font, bool clickable);

void setColour(QLabel* label, const QColor& colour);
QColor colour(const QLabel* label);
inline const QColor kHeard = Qt::red;    // a label whose recording was played
inline const QColor kReading = Qt::blue; // the sentence the read-aloud is playing

} // namespace LessonStyle

} // namespace zaruvi
