#include "help/Tsplash.h"

#include "help/Splash.h"
#include "kit/AccessibleNames.h"
#include "kit/Skin.h"
#include "settings/IniFile.h"
#include "settings/OptionFile.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QPainter>
#include <QPointer>

namespace zaruvi {

namespace {
QPointer<Tsplash>& latest() {
    static QPointer<Tsplash> splash;
    return splash;
}

QPixmap picture(const QString& version) {
    QPixmap pixmap = Skin::pixmap(QStringLiteral("splash"), QSize(Splash::kWidth, Splash::kHeight));
    if (pixmap.isNull()) {
        pixmap = QPixmap(Splash::kWidth, Splash::kHeight);
        pixmap.fill(QColor(0x1d, 0x5a, 0x53));
    }
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(21);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x1d, 0x5a, 0x53));
    p.drawText(QPoint(56, 352), QStringLiteral("Version ") + version);
    return pixmap;
}
} // namespace

Tsplash::Tsplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Tsplash"));
    setWindowTitle(QStringLiteral("Zaruvi"));
    setFixedSize(Splash::kWidth, Splash::kHeight);
    // The program ends with its main window, never because a splash window was the last one open.
    setAttribute(Qt::WA_QuitOnClose, false);

    Image1 = new ImageControl(this, QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, Splash::kWidth, Splash::kHeight);
    nameByKind(Image1, QStringLiteral("about"), QStringLiteral("About Zaruvi"));
    Image1->setPixmapPicture(picture(versionText()), QStringLiteral("splash"));
    connect(Image1, &ImageControl::clicked, this, &Tsplash::Image1Click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(Splash::kTickMs);
    connect(Timer1, &QTimer::timeout, this, &Tsplash::Timer1Timer);
    Timer1->start();

    latest() = this;
}

QString Tsplash::versionText() {
    return OptionFile().read(QStringLiteral("Version"), QStringLiteral("Version"), QStringLiteral("4.51"));
}

Tsplash* Tsplash::mostRecent() {
    return latest().data();
}

void Tsplash::closeMostRecent() {
    if (Tsplash* splash = latest().data())
        splash->close();
}

void Tsplash::Timer1Timer() {
    if (!Splash::tick())
        return;
    Timer1->stop();
    closeMostRecent();
    // Nothing is left for a hidden window whose timer has stopped; the most recent one stays
    // addressable until a newer one replaces it.
    if (!isVisible() && latest().data() != this)
        deleteLater();
}

void Tsplash::Image1Click() {
    closeMostRecent();
}

void Tsplash::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    closeMostRecent();
}

void Tsplash::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    Q_EMIT closed();
}

void Tsplash::showModal() {
    QPointer<Tsplash> self(this);
    setWindowModality(Qt::ApplicationModal);
    show();
    if (self)
        raise();
    QEventLoop loop;
    connect(this, &Tsplash::closed, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    // Showing can run pending events, and one of them may already have closed the window.
    if (self && isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (self)
        setWindowModality(Qt::NonModal);
}

} // namespace zaruvi
