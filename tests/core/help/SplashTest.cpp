#include "help/Splash.h"
#include "help/AccountMail.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace zaruvi;

TEST(Splash, PositionRoundsHalvesToEven) {
    const struct {
        int w, h, left, top;
    } cases[] = {
        {1024, 768, 188, 150}, {1023, 767, 188, 150},  {1025, 769, 188, 150}, {1021, 765, 186, 148},
        {1027, 771, 190, 152}, {1920, 1080, 636, 306}, {640, 480, -4, 6},     {647, 467, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Splash::position(QSize(c.w, c.h)), QPoint(c.left, c.top)) << c.w << "x" << c.h;
}

TEST(Splash, TheSharedCounterClosesOnTheEighthTickThenEverySeventh) {
    Splash::resetTicks();
    QList<int> closing;
    for (int i = 1; i <= 22; ++i)
        if (Splash::tick())
            closing << i;
    EXPECT_EQ(closing, (QList<int>{8, 15, 22}));
    EXPECT_EQ(Splash::ticks(), 1);
    Splash::resetTicks();
}

TEST(AccountMail, TheAddressTestLooksOnlyForTheTwoCharacters) {
    const struct {
        const char16_t* email;
        bool ok;
    } cases[] = {
        {u"", false},     {u"   ", false}, {u"a@b", false},  {u"a.b", false}, {u"a@b.c", true},
        {u"a.b@c", true}, {u" @. ", true}, {u"\t\n", false}, {u"@.", true},   {u"x@y.org", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccountMail::looksLikeAddress(QString::fromUtf16(c.email)), c.ok)
            << QString::fromUtf16(c.email).toStdString();
}

TEST(AccountMail, EachValueArrivesAsTyped) {
    const QString plain =
        AccountMail::compose(u"account@zaruvi.example"_qs, u"learner"_qs, u"secret"_qs, u"me@home.org"_qs);
    EXPECT_EQ(plain, u"mailto:account@zaruvi.example?subject=Create Account&body=User Name:learner"
                     u"%0a%0dPassword:secret%0a%0dEmail:me%40home.org"_qs);

    const struct {
        const char16_t* user;
        const char16_t* password;
        const char16_t* email;
    } cases[] = {
        {u"a&b", u"p#w", u"me@x.org"},
        {u"50% off", u"what?&subject=x", u"a@b.c#frag"},
        {u"line\r\nbreak", u"+plus =eq", u"\u5f20\u4e09@\u4f8b\u5b50.\u4e2d\u56fd"},
    };
    for (const auto& c : cases) {
        const QString user = QString::fromUtf16(c.user);
        const QString password = QString::fromUtf16(c.password);
        const QString email = QString::fromUtf16(c.email);
        const QUrl url(AccountMail::compose(u"account@zaruvi.example"_qs, user, password, email));
        ASSERT_TRUE(url.isValid());
        EXPECT_EQ(url.scheme(), u"mailto"_qs);
        EXPECT_EQ(url.path(), u"account@zaruvi.example"_qs);
        EXPECT_TRUE(url.fragment().isEmpty());
        const QUrlQuery query(url);
        EXPECT_EQ(query.queryItemValue(u"subject"_qs, QUrl::FullyDecoded), u"Create Account"_qs);
        EXPECT_EQ(query.queryItems().size(), 2);
        EXPECT_EQ(query.queryItemValue(u"body"_qs, QUrl::FullyDecoded),
                  u"User Name:"_qs + user + u"\n\rPassword:"_qs + password + u"\n\rEmail:"_qs + email);
    }
}
