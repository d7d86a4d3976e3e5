#pragma once

#include <QRect>
#include <QString>

namespace zaruvi {

// The borderless frame of the main window: the pictures of its three buttons, the restored size and
// the quit question.
class FrameRules {
public:
    enum class ButtonState { Normal, Hover, Pressed };

    // The window as designed: every designed position of a control is a place in it.
    static constexpr int kDesignedWidth = 1016;
    static constexpr int kDesignedHeight = 709;
    static constexpr int kRestoredWidth = 800;
    static constexpr int kRestoredHeight = 600;

    // The picture of img_zhx, img_zdh or img_close; img_zdh depends on whether the window is maximized.
    static QString buttonPicture(const QString& button, bool maximized, ButtonState state);
    // The restored window, centred on the available screen area.
    static QRect restoredGeometry(const QRect& screenArea);
    // The quit question follows the system's language, not the interface language.
    static QString quitQuestion(int systemLanguageId);
    static inline const QString kQuitCaption = QStringLiteral("Question");
};

} // namespace zaruvi
