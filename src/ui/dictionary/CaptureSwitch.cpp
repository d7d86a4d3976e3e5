#include "dictionary/CaptureSwitch.h"

#include "dictionary/TForm7.h"
#include "kit/LanguageCaptions.h"

#include <QEvent>

namespace zaruvi {

CaptureSwitch::CaptureSwitch(QWidget* window, const PageContext& context, WordGrabberFactory makeGrabber,
                             std::function<int()> languageItem)
    : QObject(window)
    , m_context(context)
    , m_makeGrabber(std::move(makeGrabber))
    , m_languageItem(std::move(languageItem)) {
    setObjectName(QStringLiteral("CaptureSwitch"));
    imgQuci = new ImageControl(window, QStringLiteral("imgQuci"));
    imgQuci->setGeometry(788, 16, 26, 24);
    imgQuci->setCursor(Qt::PointingHandCursor);
    imgQuci->setPicture(QStringLiteral("QUCI2"));
    imgQuci->installEventFilter(this);

    lblQuci = withoutCaption(new QLabel(window));
    lblQuci->setObjectName(QStringLiteral("lblQuci"));
    lblQuci->setGeometry(788 - 242, 19, 236, 18);
    lblQuci->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblQuci->setAttribute(Qt::WA_TranslucentBackground);
    lblQuci->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblQuci->setStyleSheet(QStringLiteral("color: #fffdf8; background: transparent;"));
    lblQuci->hide();

    connect(imgQuci, &ImageControl::clicked, this, &CaptureSwitch::imgQuciClick);
    updateName();
    connect(imgQuci, &ImageControl::mouseMoved, this, &CaptureSwitch::imgQuciMouseMove);
}

CaptureSwitch::~CaptureSwitch() {
    delete m_popup;
}

std::optional<QString> CaptureSwitch::caption(int languageItem, bool on) {
    switch (languageItem) {
    case 0:
        return on ? QStringLiteral("Close cursor translator") : QStringLiteral("Open cursor translator");
    case 1:
        return on ? QStringLiteral("关闭屏幕取词") : QStringLiteral("打开屏幕取词");
    case 2:
        return on ? QStringLiteral("關閉螢幕取詞") : QStringLiteral("打開螢幕取詞");
    case 3:
        return on ? QStringLiteral("閉じるカーソル翻訳") : QStringLiteral("オープンカーソル翻訳");
    default:
        return std::nullopt;
    }
}

void CaptureSwitch::imgQuciClick() {
    if (!isOn()) {
        m_hint = QStringLiteral("close");
        imgQuci->setPicture(QStringLiteral("QUCI1"));
        m_popup = new TForm7(m_context, m_makeGrabber);
        connect(m_popup, &TForm7::closedByButton, this, &CaptureSwitch::setOff);
        m_popup->show();
    } else {
        m_hint = QStringLiteral("open");
        imgQuci->setPicture(QStringLiteral("QUCI2"));
        switchOff();
    }
    updateName();
    if (!lblQuci->isHidden()) // the mouse is still over the switch
        imgQuciMouseMove();
}

void CaptureSwitch::switchOff() {
    m_hint = QStringLiteral("open");
    imgQuci->setPicture(QStringLiteral("QUCI2"));
    if (TForm7* popup = m_popup) {
        m_popup = nullptr;
        popup->releaseGrabber();
        popup->close();
        delete popup;
    }
}

// The popup's close button: capture is off, and the popup goes once its click has been handled.
void CaptureSwitch::setOff() {
    m_hint = QStringLiteral("open");
    imgQuci->setPicture(QStringLiteral("QUCI2"));
    updateName();
    if (TForm7* popup = m_popup) {
        m_popup = nullptr;
        popup->deleteLater();
    }
}

void CaptureSwitch::imgQuciMouseMove() {
    if (const std::optional<QString> text = caption(m_languageItem ? m_languageItem() : 0, isOn()))
        lblQuci->setText(*text);
    lblQuci->show();
    lblQuci->raise();
}

void CaptureSwitch::updateName() {
    if (const std::optional<QString> text = caption(m_languageItem ? m_languageItem() : 0, isOn()))
        imgQuci->setAccessibleName(*text);
}

void CaptureSwitch::imgQuciMouseLeave() {
    lblQuci->hide();
}

bool CaptureSwitch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgQuci && event->type() == QEvent::Leave)
        imgQuciMouseLeave();
    return QObject::eventFilter(watched, event);
}

} // namespace zaruvi
