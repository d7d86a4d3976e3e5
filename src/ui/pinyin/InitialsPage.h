#pragma once

#include "kit/ImageControl.h"
#include "kit/Page.h"
#include "kit/StringGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>

namespace zaruvi {

class AnimationDownload;

// The page `smxx` of the main window: the 21 initials with description, mouth picture and examples.
class InitialsPage : public Page {
    Q_OBJECT
public:
    InitialsPage(const PageContext& context, QWidget* parent);

    StringGrid* TntStringGrid1 = nullptr;
    QLabel* TntLabel4 = nullptr;        // the initial, large
    ImageControl* TntImage12 = nullptr; // mouth picture
    QLabel* TntLabel5 = nullptr;        // name character
    ImageControl* Image5 = nullptr;     // speaker: the initial again
    ImageControl* imgShengmu = nullptr; // recording panel
    QPlainTextEdit* TntMemo2 = nullptr;
    QScrollArea* scrbox_shenmulizi = nullptr;
    QPushButton* TntBtnWeb = nullptr;
    QProgressBar* ProbarJdt = nullptr;
    AnimationDownload* HttpXiazai = nullptr;

    void enter() override;

    void TntStringGrid1Click();
    void Image5Click();
    void imgShengmuClick();
    void pyxxClick(int tag);
    void TntBtnWebClick();
    // The animation viewer's navigation events.
    void WebBrowser2DownloadBegin();
    void WebBrowser2DownloadComplete();
    void WebBrowser2DocumentComplete();

    // The widget inside the scroll box that holds the example controls.
    QWidget* examples() const { return scrbox_shenmulizi->widget(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void hideAnimationViewer();
    QString currentInitial() const;
    // Where the animation viewer lies: over the description and the examples.
    QRect animationArea() const;
};

} // namespace zaruvi
