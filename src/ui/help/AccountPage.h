#pragma once

#include "kit/ImageControl.h"
#include "kit/Page.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zaruvi {

// The page `account` of the main window: asks for a free account by composing a mail in the learner's
// own mail program. Its controls are made when it is first shown. The user name and password fields only
// show what they hold; nothing is sent by the program itself and nothing is saved.
class AccountPage : public Page {
    Q_OBJECT
public:
    AccountPage(const PageContext& context, QWidget* parent);

    void btn_SendClick();
    // Either double-click shows the password in clear text from then on.
    void TntEdit4DblClick();
    void edit_EmailDblClick();
    void lbl_siteClick();
    void Image22Click();

    QLabel* lbl_Title = nullptr;
    QLabel* lbl_Contents = nullptr;
    QLabel* lbl_UserName = nullptr;
    QLineEdit* TntEdit1 = nullptr;
    QLabel* lbl_Password = nullptr;
    QLineEdit* TntEdit4 = nullptr;
    QLabel* lbl_Email = nullptr;
    QLineEdit* edit_Email = nullptr;
    QLabel* lblInfo = nullptr;
    QPushButton* btn_Send = nullptr;
    ClickLabel* lbl_site = nullptr;
    QFrame* Shape9 = nullptr; // the underline of lbl_site
    ImageControl* Image22 = nullptr;

protected:
    void build() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openSite();
};

} // namespace zaruvi
