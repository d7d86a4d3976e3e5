#include "pinyin/AnimationViewer.h"

#include "course_data/AppFolder.h"
#include "kit/AccessibleNames.h"
#include "pinyin/AnimationLessons.h"

#include <QTimer>

namespace zaruvi {

AnimationViewer::AnimationViewer(QWidget* window)
    : QScrollArea(window) {
    setObjectName(QStringLiteral("scrbox_shenmu"));
    nameByKind(this, QStringLiteral("animation"), QStringLiteral("Pinyin animation"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    WebBrowser2 = new SwfPlayer;
    WebBrowser2->setObjectName(QStringLiteral("WebBrowser2"));
    setWidget(WebBrowser2);
    hide();
}

void AnimationViewer::Navigate(const QString& path) {
    if (path.endsWith(QStringLiteral(".swf"), Qt::CaseInsensitive))
        WebBrowser2->setMovie(path);
    else
        WebBrowser2->clear();
    // The events of each navigation come after the handler that asked for it has finished.
    QTimer::singleShot(0, this, [this] {
        Q_EMIT DownloadBegin();
        Q_EMIT DownloadComplete();
        Q_EMIT DocumentComplete();
    });
}

void AnimationViewer::empty() {
    hide();
    m_area = nullptr;
    Navigate(AppFolder::current().path(AnimationLessons::blankPage()));
}

void AnimationViewer::showMovie(const QString& path, std::function<QRect()> area) {
    m_area = std::move(area);
    refit();
    raise();
    show();
    Navigate(path);
}

void AnimationViewer::refit() {
    if (m_area)
        setGeometry(m_area());
}

} // namespace zaruvi
