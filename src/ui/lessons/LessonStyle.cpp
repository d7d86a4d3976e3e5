#include "lessons/LessonStyle.h"

#include "kit/AccessibleNames.h"
#include "kit/Fonts.h"
#include "kit/Skin.h"

#include <QScrollBar>

namespace zaruvi::LessonStyle {

QFont font(Face face, int pointSize, bool bold) {
    QFont f = Fonts::font(face == Face::Song ? Fonts::kSong : Fonts::kTimesNewRoman, pointSize);
    f.setBold(bold);
    return f;
}

QScrollArea* view(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* box = new QScrollArea(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setFrameShape(QFrame::NoFrame);
    box->setWidgetResizable(false);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, kPaper);
    box->setPalette(pal);
    box->viewport()->setAutoFillBackground(true);
    emptyContent(box);
    return box;
}

void emptyContent(QScrollArea* view) {
    install(view, newContent(view));
}

QWidget* newContent(const QScrollArea* view) {
    auto* content = new QWidget;
    content->setObjectName(view->objectName() + QStringLiteral("_content"));
    return content;
}

void install(QScrollArea* view, QWidget* content) {
    QRect bounds;
    for (const QWidget* child : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        bounds |= child->geometry();
    constexpr int kMargin = 10;
    const int height = bounds.isNull() ? 1 : bounds.bottom() + 1 + kMargin;
    const int width = bounds.isNull() ? 1 : bounds.right() + 1 + kMargin;
    content->resize(width, height);
    if (QWidget* old = view->takeWidget()) {
        // Deleted later: a click on one of its controls may be what is rebuilding the view.
        old->hide();
        old->deleteLater();
    }
    view->setWidget(content);
    // A new lesson or dialogue starts at its top.
    view->verticalScrollBar()->setValue(0);
    view->horizontalScrollBar()->setValue(0);
}

int visibleWidth(const QScrollArea* view, int contentHeight) {
    const int frame = 2 * view->frameWidth();
    int width = view->width() - frame;
    if (contentHeight > view->height() - frame && view->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width -= view->verticalScrollBar()->sizeHint().width();
    return std::max(width, 0);
}

QFrame* line(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setGeometry(geometry);
    f->setAutoFillBackground(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, QColor(0x8f, 0xb8, 0xb0));
    f->setPalette(pal);
    return f;
}

namespace {
const QPixmap& speakerPicture() {
    // Drawn once: a lesson can hold hundreds of these.
    static const QPixmap picture =
        Skin::pixmap(QStringLiteral("TntImage6"), QSize(kSpeakerSize, kSpeakerSize));
    return picture;
}
} // namespace

ImageControl* speaker(QWidget* parent, int left, int top) {
    auto* icon = new ImageControl(parent);
    icon->setPixmapPicture(speakerPicture(), QStringLiteral("TntImage6"));
    nameByKind(icon, QStringLiteral("speaker"), QStringLiteral("Play"));
    icon->setGeometry(left, top, kSpeakerSize, kSpeakerSize);
    icon->setCursor(Qt::PointingHandCursor);
    return icon;
}

ImageControl* button(QWidget* parent, const QString& name, const QString& picture, const QString& hint,
                     int left, int top) {
    auto* b = new ImageControl(parent, name);
    b->setGeometry(left, top, kButtonSize, kButtonSize);
    b->setStretch(true);
    b->setPicture(picture);
    b->setToolTip(hint);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

ClickLabel* label(QWidget* parent, const QString& text, const QFont& font, bool clickable) {
    auto* l = new ClickLabel(parent, QString(), text);
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    l->adjustSize();
    if (clickable)
        l->setCursor(Qt::PointingHandCursor);
    return l;
}

void setColour(QLabel* label, const QColor& colour) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

QColor colour(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

} // namespace zaruvi::LessonStyle
