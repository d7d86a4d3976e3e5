#pragma once

#include "app/FrameRules.h"
#include "kit/ImageControl.h"

#include <QFrame>
#include <QObject>

#include <functional>

namespace zaruvi {

// The drawn frame of the borderless main window: title bar, edges, bottom bar, the frame of the hint
// line and the minimize, maximize/restore and close buttons with their pictures per state.
class WindowFrame : public QObject {
    Q_OBJECT
public:
    WindowFrame(QWidget* window, std::function<bool()> isMaximized);

    ImageControl* Imgd11 = nullptr;
    ImageControl* Imgd13 = nullptr;
    ImageControl* Imgd12 = nullptr;
    ImageControl* Img201 = nullptr;
    ImageControl* Img401 = nullptr;
    ImageControl* Img202 = nullptr;
    ImageControl* Img402 = nullptr;
    ImageControl* Img21 = nullptr;
    ImageControl* Img203 = nullptr;
    ImageControl* Img22 = nullptr;
    QFrame* TntShape1 = nullptr;
    ImageControl* img_zhx = nullptr;
    ImageControl* img_zdh = nullptr;
    ImageControl* img_close = nullptr;

    // All three buttons (or only minimize and close) back to their normal pictures.
    void resetButtons(bool includeMaximize = true);
    void showButton(ImageControl* button, FrameRules::ButtonState state);

Q_SIGNALS:
    void minimizeRequested();
    void toggleRequested();
    void closeRequested();
    void dragRequested();
    void titleBarMouseMoved();
    void bottomBarMouseMoved();

private:
    ImageControl* piece(QWidget* window, const char* name, QRect geometry);
    void wireButton(ImageControl* button, const QString& tooltip);

    std::function<bool()> m_isMaximized;
    bool m_dragArmed = false;
};

} // namespace zaruvi
