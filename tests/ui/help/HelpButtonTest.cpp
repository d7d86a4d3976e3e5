#include "app/TForm1.h"
#include "help/HelpWindow.h"
#include "support/MouthPicture.h"
#include "support/ProgramFolder.h"

#include <QApplication>
#include <QFile>

#include <gtest/gtest.h>

using namespace zaruvi;

TEST(HelpButton, WithoutTheHelpFileNothingHappens) {
    test::ProgramFolder folder;
    test::writeFirstMouthPicture(folder.dir);
    TForm1 form(folder.services());
    const QWidgetList before = QApplication::topLevelWidgets();
    form.img_helpClick();
    EXPECT_EQ(form.helpWindow(), nullptr);
    EXPECT_TRUE(folder.dialogs.shown.isEmpty());
    EXPECT_EQ(QApplication::topLevelWidgets().size(), before.size());
}

TEST(HelpButton, ShowsTheWelcomeTopicAndReusesItsWindow) {
    test::ProgramFolder folder;
    test::writeFirstMouthPicture(folder.dir);
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZARUVI_HELP_FILE), folder.dir.path() + u"help.chm"_qs));
    TForm1 form(folder.services());
    QStringList opened;
    form.setShellOpen([&](const QString& a) { opened << a; });
    form.img_helpClick();
    HelpWindow* help = form.helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->currentTopic(), u"/welcome.htm"_qs);
    EXPECT_TRUE(help->browser->toPlainText().contains(u"Welcome to Zaruvi"_qs));

    // A second click brings the same window back to the welcome topic.
    help->showTopic(u"/pages/dzxx.htm"_qs);
    form.img_helpClick();
    EXPECT_EQ(form.helpWindow(), help);
    EXPECT_EQ(help->currentTopic(), u"/welcome.htm"_qs);

    // Web links inside the help go out through the window's shell seam.
    help->showTopic(u"/data.htm"_qs);
    Q_EMIT help->browser->anchorClicked(QUrl(u"https://creativecommons.org/licenses/by-sa/4.0/"_qs));
    EXPECT_EQ(opened, QStringList{u"https://creativecommons.org/licenses/by-sa/4.0/"_qs});
}
