#pragma once

#include "characters/PictureCards.h"
#include "kit/ImageControl.h"
#include "kit/Page.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <QVector>

namespace zaruvi {

// The page `ktsz` of the main window: picture cards.
class PictureCardPage : public Page {
    Q_OBJECT
public:
    PictureCardPage(const PageContext& context, QWidget* parent);

    // Loads the category list and the first category's cards (missing files give empty lists) and shows
    // its first card without speaking; the pictures are read when the page is first shown.
    void loadLists();

    const CardDeck& deck() const { return m_deck; }
    QString category() const { return m_category; }
    // The path of card n's picture in the chosen category.
    QString picturePath(int card) const;

    void cmb_lbChange();
    void btn_ktsz_nextClick();
    void btn_ktsz_preClick();
    void btn_small_nextClick();
    void btn_small_preClick();
    void img_smallClick(int slot); // slot 0-7
    void TntImage8Click();

    QComboBox* cmb_lb = nullptr;
    QStringList lst_js; // the cards of the chosen category, one line each
    ImageControl* img_tp = nullptr;
    // Its clicks and mouse moves are those of the menu's picture-card item, which the main window wires.
    ClickLabel* lbl_tpmc = nullptr;
    QLabel* lbl_english = nullptr;
    QLabel* lbl_pinyin = nullptr;
    QLabel* lbl_js = nullptr;
    ImageControl* TntImage8 = nullptr;
    QVector<ImageControl*> img_small;
    QVector<QLabel*> lbl_small;
    QFrame* sap_wk = nullptr;
    QPushButton* btn_ktsz_pre = nullptr;
    QPushButton* btn_ktsz_next = nullptr;
    QPushButton* btn_small_pre = nullptr;
    QPushButton* btn_small_next = nullptr;
    QLabel* ktsz_lb = nullptr;
    QLabel* ktsz_xh = nullptr;
    QLabel* ktsz_english = nullptr;
    QLabel* ktsz_py = nullptr;

protected:
    void build() override;

private:
    void showFirstCard();
    void chooseCategory(const QString& category, const QStringList& cards);
    void fillStrip();
    // The card's fields and buttons; speaks it unless `silent`.
    void showCard(bool silent = false);
    void showPicture(const QPixmap& picture);
    QPixmap loadPicture(int card) const;

    QString m_category;
    CardDeck m_deck;
    QVector<QPixmap> m_slotPictures;
    bool m_listsLoaded = false;
};

} // namespace zaruvi
