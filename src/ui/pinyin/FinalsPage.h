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

// The page `ymxx` of the main window: the 36 finals, taught as the initials are.
class FinalsPage : public Page {
    Q_OBJECT
public:
    FinalsPage(const PageContext& context, QWidget* parent);

    StringGrid* TntStringGrid2 = nullptr;
    QLabel* lbl_ymzm = nullptr;
    ImageControl* TntImage14 = nullptr;
    QLabel* TntLabel7 = nullptr;
    ImageControl* TntImage15 = nullptr;
    ImageControl* Image6 = nullptr;
    QPlainTextEdit* memo_ym = nullptr;
    QScrollArea* scrbox_yunmulizi = nullptr;
    QPushButton* TntBtnYunmu = nullptr;
    QProgressBar* ProbarYunmu = nullptr;
    AnimationDownload* httpyunmu = nullptr;

    void enter() override;

    void TntStringGrid2Click();
    void TntImage15Click();
    void imgShengmuClick();
    void ymxxClick(int tag);
    void TntBtnYunmuClick();

    QWidget* examples() const { return scrbox_yunmulizi->widget(); }
    // The syllable file chosen by the last grid click (empty when none was chosen).
    QString chosenPath() const { return m_path; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void hideAnimationViewer();
    QString currentFinal() const;
    QRect animationArea() const;
    void play();

    QString m_path;
};

} // namespace zaruvi
