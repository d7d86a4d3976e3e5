#include "help/AccountPage.h"

#include "app/Addresses.h"
#include "help/AccountMail.h"
#include "kit/AccessibleNames.h"
#include "kit/Controls.h"
#include "kit/LanguageCaptions.h"

#include <QEvent>

namespace zaruvi {

AccountPage::AccountPage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("account"), QStringLiteral("img12"), parent) {}

void AccountPage::build() {
    QFont base;
    base.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")});
    base.setPixelSize(14);

    auto* card = named(new QFrame(this), QStringLiteral("panel_account"));
    card->setGeometry(50, 128, 560, 262);
    card->setStyleSheet(
        QStringLiteral("QFrame#panel_account { background: #fffdf8; border: 1px solid #d8cdb9;"
                       " border-radius: 10px; }"));

    auto* badge = new ImageControl(this, QStringLiteral("img_accountBadge"));
    badge->setGeometry(56, 38, 42, 40);
    badge->setPicture(QStringLiteral("account"));

    lbl_Title = named(new QLabel(QStringLiteral("Free Account"), this), QStringLiteral("lbl_Title"));
    lbl_Title->setGeometry(108, 36, 480, 44);
    QFont title = base;
    title.setPixelSize(28);
    title.setBold(true);
    lbl_Title->setFont(title);
    lbl_Title->setStyleSheet(QStringLiteral("color: #1d5a53;"));

    lbl_Contents =
        named(new QLabel(QStringLiteral("Ask for a free account by email to use our online lessons."), this),
              QStringLiteral("lbl_Contents"));
    lbl_Contents->setGeometry(56, 86, 680, 26);
    lbl_Contents->setFont(base);
    lbl_Contents->setStyleSheet(QStringLiteral("color: #3d504c;"));

    const struct {
        QLabel** caption;
        const char* captionName;
        const char* text;
        QLineEdit** edit;
        const char* editName;
    } rows[] = {
        {&lbl_UserName, "lbl_UserName", "User Name:", &TntEdit1, "TntEdit1"},
        {&lbl_Password, "lbl_Password", "Password:", &TntEdit4, "TntEdit4"},
        {&lbl_Email, "lbl_Email", "Email:", &edit_Email, "edit_Email"},
    };
    int top = 154;
    for (const auto& r : rows) {
        *r.caption = caption(this, QString::fromLatin1(r.captionName), QString::fromLatin1(r.text),
                             QRect(70, top, 120, 30));
        (*r.caption)->setFont(base);
        *r.edit = named(new QLineEdit(this), QString::fromLatin1(r.editName));
        (*r.edit)->setGeometry(204, top, 320, 30);
        nameAfter(*r.edit, *r.caption);
        (*r.edit)->setFont(base);
        (*r.edit)->installEventFilter(this);
        top += 48;
    }
    TntEdit1->setReadOnly(true);
    TntEdit4->setReadOnly(true);
    TntEdit4->setEchoMode(QLineEdit::Password);
    for (QLineEdit* e : {TntEdit1, TntEdit4})
        e->setStyleSheet(
            QStringLiteral("QLineEdit { background: #f1ebdf; color: #1d3b37; border: 1px solid #d8cdb9;"
                           " border-radius: 4px; padding: 2px 6px; }"));
    edit_Email->setStyleSheet(
        QStringLiteral("QLineEdit { background: #ffffff; color: #1d3b37; border: 1px solid "
                       "#8fb8b0; border-radius: 4px; padding: 2px 6px; }"
                       "QLineEdit:focus { border-color: #2a7268; }"));

    lblInfo = named(new QLabel(AccountMail::kPleaseInput, this), QStringLiteral("lblInfo"));
    lblInfo->setGeometry(204, 296, 320, 22);
    lblInfo->setFont(base);
    lblInfo->setStyleSheet(QStringLiteral("color: red;"));
    lblInfo->hide();

    btn_Send = named(new QPushButton(QStringLiteral("Send Email"), this), QStringLiteral("btn_Send"));
    btn_Send->setGeometry(204, 328, 140, 34);
    btn_Send->setFont(base);
    btn_Send->setCursor(Qt::PointingHandCursor);
    btn_Send->setStyleSheet(
        QStringLiteral("QPushButton { background: #2a7268; color: #fffdf8; border: 1px solid "
                       "#1d5a53; border-radius: 6px; }"
                       "QPushButton:hover { background: #1d5a53; }"));

    // The link sits near the bottom of the page; the window's layout keeps it there on every resize.
    Image22 = new ImageControl(this, QStringLiteral("Image22"));
    Image22->setGeometry(56, 529, 38, 38);
    Image22->setPicture(QStringLiteral("site"));
    Image22->setCursor(Qt::PointingHandCursor);
    // Its caption is the site's address, never a language file's.
    lbl_site =
        withoutCaption(new ClickLabel(this, QStringLiteral("lbl_site"), Addresses::current().webAddress()));
    lbl_site->setFont(base);
    lbl_site->setCursor(Qt::PointingHandCursor);
    lbl_site->setStyleSheet(QStringLiteral("color: #1f5fa8;"));
    lbl_site->adjustSize();
    lbl_site->setGeometry(104, 544, lbl_site->width(), 18);
    nameAfter(Image22, lbl_site);
    Shape9 = named(new QFrame(this), QStringLiteral("Shape9"));
    Shape9->setGeometry(104, 562, lbl_site->width(), 1);
    Shape9->setStyleSheet(QStringLiteral("background: #1f5fa8; border: none;"));

    connect(btn_Send, &QPushButton::clicked, this, &AccountPage::btn_SendClick);
    connect(lbl_site, &ClickLabel::clicked, this, &AccountPage::lbl_siteClick);
    connect(Image22, &ImageControl::clicked, this, &AccountPage::Image22Click);
}

bool AccountPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == TntEdit4)
            TntEdit4DblClick();
        else if (watched == edit_Email)
            edit_EmailDblClick();
    }
    return Page::eventFilter(watched, event);
}

void AccountPage::TntEdit4DblClick() {
    TntEdit4->setEchoMode(QLineEdit::Normal);
}

void AccountPage::edit_EmailDblClick() {
    TntEdit4->setEchoMode(QLineEdit::Normal);
}

void AccountPage::btn_SendClick() {
    const QString email = edit_Email->text();
    if (!AccountMail::looksLikeAddress(email)) {
        lblInfo->show();
        edit_Email->setFocus();
        return;
    }
    lblInfo->hide();
    m_context.openAddress(
        AccountMail::compose(Addresses::current().accountMail, TntEdit1->text(), TntEdit4->text(), email));
}

void AccountPage::lbl_siteClick() {
    openSite();
}

void AccountPage::Image22Click() {
    openSite();
}

void AccountPage::openSite() {
    m_context.openAddress(Addresses::current().webAddress());
}

} // namespace zaruvi
