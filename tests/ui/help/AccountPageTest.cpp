#include "help/AccountPage.h"
#include "app/Addresses.h"

#include <QApplication>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {

struct AccountFixture {
    QStringList opened;
    QWidget window;
    AccountPage* page = nullptr;

    AccountFixture() {
        PageContext context;
        context.window = &window;
        context.openAddress = [this](const QString& a) { opened << a; };
        page = new AccountPage(context, &window);
        page->ensureBuilt();
        window.resize(800, 560);
        page->resize(800, 560);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void send(const QString& email) {
        page->edit_Email->setText(email);
        QTest::mouseClick(page->btn_Send, Qt::LeftButton);
    }
};

} // namespace

TEST(AccountPage, EveryControlWithItsDesignedText) {
    AccountFixture f;
    AccountPage* p = f.page;
    EXPECT_EQ(p->objectName(), u"account"_qs);
    EXPECT_EQ(p->lbl_Title->text(), u"Free Account"_qs);
    EXPECT_FALSE(p->lbl_Contents->text().isEmpty());
    EXPECT_EQ(p->lbl_UserName->text(), u"User Name:"_qs);
    EXPECT_EQ(p->lbl_Password->text(), u"Password:"_qs);
    EXPECT_EQ(p->lbl_Email->text(), u"Email:"_qs);
    EXPECT_TRUE(p->TntEdit1->isReadOnly());
    EXPECT_TRUE(p->TntEdit4->isReadOnly());
    EXPECT_EQ(p->TntEdit4->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(p->edit_Email->isReadOnly());
    EXPECT_EQ(p->lblInfo->text(), u"Please input your Email"_qs);
    EXPECT_FALSE(p->lblInfo->isVisible());
    EXPECT_EQ(p->lblInfo->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(p->btn_Send->text(), u"Send Email"_qs);
    EXPECT_EQ(p->lbl_site->text(), Addresses::current().webAddress());
    EXPECT_EQ(p->Image22->pictureName(), u"site"_qs);
    EXPECT_EQ(p->Shape9->y(), p->lbl_site->y() + 18);
    EXPECT_EQ(p->Shape9->width(), p->lbl_site->width());
}

TEST(AccountPage, SendTestsTheAddressBeforeComposing) {
    const struct {
        const char16_t* email;
        bool composed;
    } cases[] = {
        {u"", false},        {u"    ", false},           {u"me@home", false},
        {u"me.home", false}, {u"first.last@host", true}, {u"me@home.org", true},
        {u" @. ", true},
    };
    for (const auto& c : cases) {
        AccountFixture f;
        const QString email = QString::fromUtf16(c.email);
        f.page->setFocus();
        f.send(email);
        EXPECT_EQ(f.opened.size(), c.composed ? 1 : 0) << f.opened.join(u' ').toStdString();
        EXPECT_EQ(f.page->lblInfo->isVisible(), !c.composed) << email.toStdString();
        if (!c.composed) {
            EXPECT_TRUE(f.page->edit_Email->hasFocus()) << email.toStdString();
        }
    }
    // A good address after a bad one hides the message again.
    AccountFixture f;
    f.send(u"nothing"_qs);
    EXPECT_TRUE(f.page->lblInfo->isVisible());
    f.send(u"me@home.org"_qs);
    EXPECT_FALSE(f.page->lblInfo->isVisible());
}

TEST(AccountPage, EveryValueArrivesIntactInTheMail) {
    AccountFixture f;
    f.page->TntEdit1->setText(u"anna&bo#1"_qs);
    f.page->TntEdit4->setText(u"p%20w?x=1&body=hi"_qs);
    f.send(u"anna+zh@mail.example.org#x"_qs);
    ASSERT_EQ(f.opened.size(), 1);
    const QUrl url(f.opened[0]);
    EXPECT_EQ(url.scheme(), u"mailto"_qs);
    EXPECT_EQ(url.path(), Addresses::current().accountMail);
    EXPECT_TRUE(url.fragment().isEmpty());
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItems().size(), 2);
    EXPECT_EQ(query.queryItemValue(u"subject"_qs, QUrl::FullyDecoded), u"Create Account"_qs);
    EXPECT_EQ(query.queryItemValue(u"body"_qs, QUrl::FullyDecoded),
              u"User Name:anna&bo#1\n\rPassword:p%20w?x=1&body=hi\n\rEmail:anna+zh@mail.example.org#x"_qs);
    // The line breaks of the body stay as written: line feed first.
    EXPECT_TRUE(f.opened[0].contains(u"%0a%0dPassword:"_qs));
    EXPECT_TRUE(f.opened[0].contains(u"%0a%0dEmail:"_qs));
}

TEST(AccountPage, DoubleClickRevealsThePassword) {
    for (const bool onPassword : {true, false}) {
        AccountFixture f;
        f.page->TntEdit4->setText(u"secret"_qs);
        QTest::mouseDClick(onPassword ? f.page->TntEdit4 : f.page->edit_Email, Qt::LeftButton);
        EXPECT_EQ(f.page->TntEdit4->echoMode(), QLineEdit::Normal);
        EXPECT_EQ(f.page->TntEdit4->displayText(), u"secret"_qs);
    }
}

TEST(AccountPage, TheSiteLinksOpenTheSite) {
    AccountFixture f;
    QTest::mouseClick(f.page->lbl_site, Qt::LeftButton);
    QTest::mouseClick(f.page->Image22, Qt::LeftButton);
    EXPECT_EQ(f.opened, (QStringList{Addresses::current().webAddress(), Addresses::current().webAddress()}));
}
