#include "characters/PictureCardPage.h"

#include "course_data/AppFolder.h"
#include "course_data/TextFiles.h"
#include "kit/AccessibleNames.h"
#include "kit/Controls.h"
#include "kit/Fonts.h"
#include "kit/LanguageCaptions.h"

#include <QFileInfo>
#include <QImageReader>

namespace zaruvi {

namespace {

constexpr int kSlotLeft = 46, kSlotStep = 88, kSlotTop = 446, kSlotWidth = 80, kSlotHeight = 60;

} // namespace

PictureCardPage::PictureCardPage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("ktsz"), QStringLiteral("img8"), parent)
    , cmb_lb(new QComboBox(this))
    , m_slotPictures(8) {
    const QFont cjk = Fonts::font(Fonts::kInterface);

    ktsz_lb = caption(this, QStringLiteral("ktsz_lb"), QStringLiteral("类别"), QRect(20, 14, 40, 28));
    cmb_lb->setObjectName(QStringLiteral("cmb_lb"));
    nameAfter(cmb_lb, ktsz_lb);
    cmb_lb->setGeometry(66, 14, 170, 28);

    lbl_tpmc = withoutCaption(new ClickLabel(this, QStringLiteral("lbl_tpmc"), QStringLiteral("苹果")));
    lbl_tpmc->setGeometry(20, 54, 420, 42);
    lbl_tpmc->setAlignment(Qt::AlignCenter);
    QFont nameFont = cjk;
    nameFont.setPixelSize(30);
    lbl_tpmc->setFont(nameFont);
    lbl_tpmc->setCursor(Qt::PointingHandCursor);
    TntImage8 = new ImageControl(this, QStringLiteral("TntImage8"));
    TntImage8->setPicture(QStringLiteral("speaker"));
    TntImage8->setGeometry(392, 58, 34, 34);
    TntImage8->setStretch(true);
    TntImage8->setCursor(Qt::PointingHandCursor);
    TntImage8->setToolTip(QStringLiteral("朗读"));

    img_tp = new ImageControl(this, QStringLiteral("img_tp"));
    img_tp->setGeometry(20, 100, 420, 315);
    img_tp->setStretch(true);
    img_tp->setKeepAspect(true);
    img_tp->setStyleSheet(QStringLiteral("border: 1px solid #c8d3df; background: white;"));

    QFont valueFont = cjk;
    valueFont.setPixelSize(20);
    ktsz_xh = caption(this, QStringLiteral("ktsz_xh"), QStringLiteral("序号"), QRect(470, 120, 50, 32));
    lbl_js = withoutCaption(named(new QLabel(QStringLiteral("1"), this), QStringLiteral("lbl_js")));
    lbl_js->setGeometry(532, 120, 230, 32);
    ktsz_english =
        caption(this, QStringLiteral("ktsz_english"), QStringLiteral("英语"), QRect(470, 170, 50, 32));
    lbl_english =
        withoutCaption(named(new QLabel(QStringLiteral("Apple"), this), QStringLiteral("lbl_english")));
    lbl_english->setGeometry(532, 170, 230, 32);
    ktsz_py = caption(this, QStringLiteral("ktsz_py"), QStringLiteral("拼音"), QRect(470, 220, 50, 32));
    lbl_pinyin =
        withoutCaption(named(new QLabel(QStringLiteral("píng guǒ "), this), QStringLiteral("lbl_pinyin")));
    lbl_pinyin->setGeometry(532, 220, 230, 32);
    lbl_js->setFont(valueFont);
    lbl_english->setFont(valueFont);
    lbl_pinyin->setFont(Fonts::pixelFont(Fonts::kTimesNewRoman, 22));
    lbl_pinyin->setStyleSheet(QStringLiteral("color: #1f5fa8;"));

    btn_ktsz_pre = named(new QPushButton(QStringLiteral("上一个"), this), QStringLiteral("btn_ktsz_pre"));
    btn_ktsz_pre->setGeometry(490, 300, 120, 34);
    btn_ktsz_pre->setEnabled(false);
    btn_ktsz_next = named(new QPushButton(QStringLiteral("下一个"), this), QStringLiteral("btn_ktsz_next"));
    btn_ktsz_next->setGeometry(630, 300, 120, 34);

    // The strip of eight thumbnails with its arrows (glyphs, the same in every language).
    btn_small_pre =
        withoutCaption(named(new QPushButton(QStringLiteral("◀"), this), QStringLiteral("btn_small_pre")));
    btn_small_pre->setGeometry(12, kSlotTop, 28, kSlotHeight);
    btn_small_pre->setEnabled(false);
    btn_small_next =
        withoutCaption(named(new QPushButton(QStringLiteral("▶"), this), QStringLiteral("btn_small_next")));
    btn_small_next->setGeometry(kSlotLeft + 7 * kSlotStep + kSlotWidth + 6, kSlotTop, 28, kSlotHeight);
    sap_wk = named(new QFrame(this), QStringLiteral("sap_wk"));
    sap_wk->setStyleSheet(QStringLiteral("QFrame#sap_wk { border: 3px solid #e8811a; border-radius: 3px; }"));
    sap_wk->setAttribute(Qt::WA_TransparentForMouseEvents);
    sap_wk->hide();
    for (int k = 0; k < 8; ++k) {
        auto* slot = new ImageControl(this, QStringLiteral("img_small%1").arg(k + 1));
        slot->setGeometry(kSlotLeft + k * kSlotStep, kSlotTop, kSlotWidth, kSlotHeight);
        slot->setStretch(true);
        slot->setKeepAspect(true);
        nameByKind(slot, QStringLiteral("picture_card"), QStringLiteral("Picture card"));
        slot->setCursor(Qt::PointingHandCursor);
        slot->setStyleSheet(QStringLiteral("border: 1px solid #dde3ea; background: white;"));
        connect(slot, &ImageControl::clicked, this, [this, k] { img_smallClick(k); });
        img_small.append(slot);
        auto* number = withoutCaption(
            named(new QLabel(QString::number(k + 1), this), QStringLiteral("lbl_small%1").arg(k + 1)));
        number->setGeometry(kSlotLeft + k * kSlotStep, kSlotTop + kSlotHeight + 2, kSlotWidth, 18);
        number->setAlignment(Qt::AlignCenter);
        number->setStyleSheet(QStringLiteral("color: #667;"));
        lbl_small.append(number);
    }
    sap_wk->raise();

    connect(cmb_lb, &QComboBox::currentIndexChanged, this, &PictureCardPage::cmb_lbChange);
    connect(btn_ktsz_next, &QPushButton::clicked, this, &PictureCardPage::btn_ktsz_nextClick);
    connect(btn_ktsz_pre, &QPushButton::clicked, this, &PictureCardPage::btn_ktsz_preClick);
    connect(btn_small_next, &QPushButton::clicked, this, &PictureCardPage::btn_small_nextClick);
    connect(btn_small_pre, &QPushButton::clicked, this, &PictureCardPage::btn_small_preClick);
    connect(TntImage8, &ImageControl::clicked, this, &PictureCardPage::TntImage8Click);
}

QString PictureCardPage::picturePath(int card) const {
    return AppFolder::current().dataPath(QStringLiteral("picture/%1/%1-%2.jpg").arg(m_category).arg(card));
}

QPixmap PictureCardPage::loadPicture(int card) const {
    QImageReader reader(picturePath(card), "jpeg");
    return QPixmap::fromImage(reader.read());
}

void PictureCardPage::loadLists() {
    const AppFolder folder = AppFolder::current();
    const QStringList categories =
        ReadLineList(folder.dataPath(QStringLiteral("picture/card_list.txt"))).value_or(QStringList());
    {
        const QSignalBlocker block(cmb_lb);
        cmb_lb->clear();
        cmb_lb->addItems(categories);
        if (cmb_lb->count() > 0)
            cmb_lb->setCurrentIndex(0);
    }
    // The first category is the fruit: its cards are shown as chosen, without the change being run.
    m_category = QStringLiteral("fruit");
    lst_js =
        ReadLineList(folder.dataPath(QStringLiteral("picture/fruit/fruit-list.txt"))).value_or(QStringList());
    m_deck = CardDeck(int(lst_js.size()), [this](int card) { return QFileInfo::exists(picturePath(card)); });
    m_listsLoaded = true;
    if (isBuilt())
        showFirstCard();
    else
        showCard(true);
}

// The pictures are read once the page is first shown.
void PictureCardPage::build() {
    if (m_listsLoaded)
        showFirstCard();
}

void PictureCardPage::showFirstCard() {
    fillStrip();
    showPicture(m_slotPictures[0]);
    showCard(true);
    btn_small_pre->setEnabled(m_deck.previousEightEnabled());
    btn_small_next->setEnabled(m_deck.nextEightEnabled());
}

void PictureCardPage::chooseCategory(const QString& category, const QStringList& cards) {
    m_category = category;
    lst_js = cards;
    m_deck = CardDeck(int(lst_js.size()), [this](int card) { return QFileInfo::exists(picturePath(card)); });
    fillStrip();
    img_smallClick(0);
    btn_small_pre->setEnabled(m_deck.previousEightEnabled());
    btn_small_next->setEnabled(m_deck.nextEightEnabled());
}

void PictureCardPage::fillStrip() {
    for (int k = 0; k < 8; ++k) {
        const int card = m_deck.slots()[size_t(k)];
        m_slotPictures[k] = m_deck.pictureExists(card) ? loadPicture(card) : QPixmap();
        img_small[k]->setPixmapPicture(m_slotPictures[k]);
        lbl_small[k]->setText(QString::number(card));
    }
}

void PictureCardPage::showPicture(const QPixmap& picture) {
    img_tp->setPixmapPicture(picture);
}

void PictureCardPage::showCard(bool silent) {
    const int n = m_deck.card();
    lbl_js->setText(QString::number(n));
    const CardFields f = n >= 1 && n <= lst_js.size() ? CutCardLine(lst_js[n - 1]) : CardFields();
    lbl_tpmc->setText(f.name);
    lbl_english->setText(f.english);
    lbl_pinyin->setText(f.pinyin);
    btn_ktsz_pre->setEnabled(m_deck.previousCardEnabled());
    btn_ktsz_next->setEnabled(m_deck.nextCardEnabled());
    const int framed = m_deck.framedSlot();
    if (framed >= 0) {
        sap_wk->setGeometry(img_small[framed]->geometry().adjusted(-4, -4, 4, 4));
        sap_wk->show();
        sap_wk->raise();
    } else {
        sap_wk->hide();
    }
    if (!silent)
        m_context.speakPinyin(lbl_pinyin->text());
}

void PictureCardPage::cmb_lbChange() {
    const QString category = cmb_lb->currentText();
    const QString list = QStringLiteral("picture/%1/%1-list.txt").arg(category);
    chooseCategory(category, ReadLineList(AppFolder::current().dataPath(list)).value_or(QStringList()));
}

void PictureCardPage::btn_ktsz_nextClick() {
    m_deck.nextCard();
    showPicture(loadPicture(m_deck.card()));
    showCard();
}

void PictureCardPage::btn_ktsz_preClick() {
    m_deck.previousCard();
    showPicture(loadPicture(m_deck.card()));
    showCard();
}

void PictureCardPage::img_smallClick(int slot) {
    if (!m_deck.clickSlot(slot))
        return;
    showPicture(m_slotPictures[slot]);
    showCard();
}

void PictureCardPage::btn_small_nextClick() {
    sap_wk->hide();
    const bool clicked = m_deck.nextEight();
    fillStrip();
    btn_small_pre->setEnabled(m_deck.previousEightEnabled());
    btn_small_next->setEnabled(m_deck.nextEightEnabled());
    if (clicked) {
        showPicture(m_slotPictures[0]);
        showCard();
    }
}

void PictureCardPage::btn_small_preClick() {
    m_deck.previousEight();
    sap_wk->hide();
    fillStrip();
    btn_small_pre->setEnabled(m_deck.previousEightEnabled());
    btn_small_next->setEnabled(m_deck.nextEightEnabled());
}

void PictureCardPage::TntImage8Click() {
    m_context.speakPinyin(lbl_pinyin->text());
}

} // namespace zaruvi
