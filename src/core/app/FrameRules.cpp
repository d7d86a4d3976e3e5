#include "app/FrameRules.h"

namespace zaruvi {

QString FrameRules::buttonPicture(const QString& button, bool maximized, ButtonState state) {
    const int s = static_cast<int>(state);
    if (button == u"img_zhx") {
        static const char16_t* const names[] = {u"zhx1", u"zxh3", u"zhx2"};
        return QString::fromUtf16(names[s]);
    }
    if (button == u"img_zdh") {
        static const char16_t* const whileMaximized[] = {u"zdh2", u"zdh5", u"zdh1"};
        static const char16_t* const whileNormal[] = {u"zdh3", u"zdh6", u"zdh4"};
        return QString::fromUtf16(maximized ? whileMaximized[s] : whileNormal[s]);
    }
    if (button == u"img_close") {
        static const char16_t* const names[] = {u"gb1", u"gb3", u"gb2"};
        return QString::fromUtf16(names[s]);
    }
    return {};
}

QRect FrameRules::restoredGeometry(const QRect& area) {
    return QRect(area.x() + (area.width() - kRestoredWidth) / 2,
                 area.y() + (area.height() - kRestoredHeight) / 2, kRestoredWidth, kRestoredHeight);
}

QString FrameRules::quitQuestion(int systemLanguageId) {
    switch (systemLanguageId) {
    case 1028:
        return u"你确信要退出吗??"_qs;
    case 2052:
        return u"你确信要退出吗?"_qs;
    default:
        return u"Are you sure you want to quit?"_qs;
    }
}

} // namespace zaruvi
