#include "app/WindowFrame.h"

#include "kit/AccessibleNames.h"

namespace zaruvi {

namespace {
constexpr int kW = FrameRules::kDesignedWidth;
constexpr int kH = FrameRules::kDesignedHeight;
} // namespace

WindowFrame::WindowFrame(QWidget* window, std::function<bool()> isMaximized)
    : QObject(window)
    , m_isMaximized(std::move(isMaximized)) {
    setObjectName(QStringLiteral("WindowFrame"));
    // Designed places in the designed window; the layout routine moves them with the window's edges.
    Img202 = piece(window, "Img202", QRect(kW - 30, 55, 17, 457));
    Imgd11 = piece(window, "Imgd11", QRect(0, 0, 769, 55));
    Imgd13 = piece(window, "Imgd13", QRect(769, 0, kW - 799, 55));
    Imgd12 = piece(window, "Imgd12", QRect(kW - 30, 0, 30, 508));
    Img201 = piece(window, "Img201", QRect(0, 55, 207, 456));
    Img401 = piece(window, "Img401", QRect(0, 511, 207, kH - 55 - 456 - 58));
    Img402 = piece(window, "Img402", QRect(kW - 30, 508, 30, kH - 508 - 58));
    Img21 = piece(window, "Img21", QRect(0, kH - 58, 769, 58));
    Img203 = piece(window, "Img203", QRect(769, kH - 58, kW - 799, 58));
    Img22 = piece(window, "Img22", QRect(kW - 30, kH - 58, 30, 58));
    for (ImageControl* p : {Img22, Img203, Img21, Img402, Img401, Img201, Imgd12, Imgd13, Imgd11, Img202})
        p->lower();
    // The title bar: it moves and maximizes the window.
    for (ImageControl* p : {Imgd11, Imgd13})
        nameByKind(p, QStringLiteral("title_bar"), window->windowTitle());

    TntShape1 = new QFrame(window);
    TntShape1->setObjectName(QStringLiteral("TntShape1"));
    TntShape1->setGeometry(10, kH - 30, 326, 22);
    TntShape1->setStyleSheet(
        QStringLiteral("QFrame#TntShape1 { background: #fffdf8; border: 1px solid #d6cbb6;"
                       " border-radius: 11px; }"));

    img_zhx = new ImageControl(window, QStringLiteral("img_zhx"));
    img_zdh = new ImageControl(window, QStringLiteral("img_zdh"));
    img_close = new ImageControl(window, QStringLiteral("img_close"));
    img_zhx->setGeometry(kW - 96, 16, 24, 24);
    img_zdh->setGeometry(kW - 69, 16, 24, 24);
    img_close->setGeometry(kW - 42, 16, 24, 24);
    wireButton(img_zhx, QStringLiteral("Minimize"));
    wireButton(img_zdh, QStringLiteral("Maximum"));
    wireButton(img_close, QStringLiteral("Close"));
    resetButtons();

    // The system move starts once a pressed mouse moves, so a double-click still reaches the title bar.
    connect(Imgd11, &ImageControl::pressed, this,
            [this](Qt::MouseButton b) { m_dragArmed = b == Qt::LeftButton; });
    connect(Imgd11, &ImageControl::released, this, [this] { m_dragArmed = false; });
    connect(Imgd11, &ImageControl::doubleClicked, this, &WindowFrame::toggleRequested);
    connect(Imgd13, &ImageControl::doubleClicked, this, &WindowFrame::toggleRequested);
    connect(Imgd11, &ImageControl::mouseMoved, this, [this] {
        if (m_dragArmed) {
            m_dragArmed = false;
            Q_EMIT dragRequested();
            return;
        }
        resetButtons();
        Q_EMIT titleBarMouseMoved();
    });
    connect(Imgd13, &ImageControl::mouseMoved, this, [this] { resetButtons(); });
    connect(Imgd12, &ImageControl::mouseMoved, this, [this] { resetButtons(false); });
    connect(Img21, &ImageControl::mouseMoved, this, &WindowFrame::bottomBarMouseMoved);
}

ImageControl* WindowFrame::piece(QWidget* window, const char* name, QRect geometry) {
    auto* p = new ImageControl(window, QString::fromLatin1(name));
    p->setStretch(true);
    p->setGeometry(geometry);
    p->setPicture(QString::fromLatin1(name));
    return p;
}

void WindowFrame::showButton(ImageControl* button, FrameRules::ButtonState state) {
    button->setPicture(FrameRules::buttonPicture(button->objectName(), m_isMaximized(), state));
}

void WindowFrame::resetButtons(bool includeMaximize) {
    showButton(img_zhx, FrameRules::ButtonState::Normal);
    showButton(img_close, FrameRules::ButtonState::Normal);
    if (includeMaximize)
        showButton(img_zdh, FrameRules::ButtonState::Normal);
}

void WindowFrame::wireButton(ImageControl* button, const QString& tooltip) {
    button->setToolTip(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &ImageControl::mouseMoved, this,
            [this, button] { showButton(button, FrameRules::ButtonState::Hover); });
    connect(button, &ImageControl::pressed, this,
            [this, button] { showButton(button, FrameRules::ButtonState::Pressed); });
    if (button == img_zdh) {
        // The release arrives before the click here, so it shows the normal picture of the old state; the
        // click's toggle then shows the one of the new state, which is the picture the button ends on.
        connect(button, &ImageControl::clicked, this, &WindowFrame::toggleRequested);
        connect(button, &ImageControl::released, this,
                [this, button] { showButton(button, FrameRules::ButtonState::Normal); });
    } else {
        connect(button, &ImageControl::released, this, [this, button] {
            showButton(button, FrameRules::ButtonState::Normal);
            if (button == img_zhx)
                Q_EMIT minimizeRequested();
            else
                Q_EMIT closeRequested();
        });
    }
}

} // namespace zaruvi
