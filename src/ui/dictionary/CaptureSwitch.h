#pragma once

#include "dictionary/TForm7.h"
#include "grabber/WordGrabber.h"
#include "kit/ImageControl.h"
#include "kit/PageContext.h"

#include <QLabel>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace zaruvi {

class TForm7;

// The screen-capture switch at the top of the main window (`imgQuci`, with `lblQuci` beside it while the
// mouse is over it). Switching it on creates the capture popup, switching it off destroys it. The state
// lives in the switch's hint: "open" while capture is off, "close" while it is on; the hint is never
// shown as a tooltip.
class CaptureSwitch : public QObject {
    Q_OBJECT
public:
    // `window` receives the two controls; `languageItem` tells the language chooser's item.
    CaptureSwitch(QWidget* window, const PageContext& context, WordGrabberFactory makeGrabber,
                  std::function<int()> languageItem);
    ~CaptureSwitch() override;

    ImageControl* imgQuci = nullptr;
    QLabel* lblQuci = nullptr;

    QString hint() const { return m_hint; }
    bool isOn() const { return m_hint == QLatin1String("close"); }
    TForm7* popup() const { return m_popup; }

    void imgQuciClick();
    void imgQuciMouseMove();
    // Names the switch for screen readers by what a click does, in the interface language: the text the
    // label shows when the mouse is over it.
    void updateName();
    void imgQuciMouseLeave();
    // Capture off, popup gone (the main window does this when it closes).
    void switchOff();

    // The label's caption for a language item and state; none for an item without one.
    static std::optional<QString> caption(int languageItem, bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setOff();

    PageContext m_context;
    WordGrabberFactory m_makeGrabber;
    std::function<int()> m_languageItem;
    QString m_hint = QStringLiteral("open");
    QPointer<TForm7> m_popup;
};

} // namespace zaruvi
