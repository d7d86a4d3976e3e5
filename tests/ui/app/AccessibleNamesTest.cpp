// Every control the learner can use has a name that screen readers (and the word capture of other
// programs) read: its caption, its hint, or the caption beside it that names it. The whole program is
// walked on the fixture folder, every page, panel and window it opens, and each window is checked where
// it stands.
#include "support/AccessibleNames.h"
#include "app/TForm1.h"
#include "audio/SdlAudioEngine.h"
#include "dictionary/CaptureSwitch.h"
#include "dictionary/TForm7.h"
#include "help/Tsplash.h"
#include "settings/TAutoUpdate.h"
#include "support/FixtureProgram.h"
#include "support/PageWalk.h"
#include "support/ProgramFolder.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

using namespace zaruvi;

namespace {

struct Window : test::ProgramFolder {
    SdlAudioEngine audio;
    std::unique_ptr<TForm1> form;
    QStringList offenders;

    Window() {
        test::installFixtureProgram(dir.path());
        Services s = services(&audio);
        s.grabber = [] { return std::make_unique<FakeWordGrabber>(); };
        form = std::make_unique<TForm1>(s);
        form->resize(1280, 800);
        form->show();
    }
    ~Window() { form.reset(); }

    void check(QWidget* window) {
        for (const QString& o : test::unnamedControls(window))
            if (!offenders.contains(o))
                offenders << o;
    }
};

} // namespace

TEST(AccessibleNames, EveryControlOfEveryPageAndWindowHasOne) {
    Window w;
    test::PageWalk walk{*w.form, QString()};
    walk.visit = [&w](QWidget* window, const QString&) { w.check(window); };
    walk.settle();
    walk.everyPage();
    walk.everyFileBehindAClick();

    // The windows the walk does not open: the update dialog, the capture popup and the About box.
    w.form->Img_sjClick();
    walk.settle();
    if (auto* update = w.form->findChild<TAutoUpdate*>()) {
        w.check(update);
        update->close();
    } else {
        ADD_FAILURE() << "no update dialog";
    }
    w.form->capture->imgQuciClick();
    walk.settle();
    w.check(w.form.get()); // the switch, now on
    if (TForm7* popup = w.form->capture->popup())
        w.check(popup);
    else
        ADD_FAILURE() << "no capture popup";
    w.form->capture->imgQuciClick();
    Tsplash about(w.form.get());
    w.check(&about);

    EXPECT_TRUE(w.offenders.isEmpty()) << w.offenders.size() << " controls without a name:\n"
                                       << w.offenders.join(u'\n').toStdString();
}

// The names follow the interface language: those taken from a caption beside the control and those
// given by the control's kind, on a page built before the switch and on one built after it, and the
// capture switch's, which says what a click does.
TEST(AccessibleNames, FollowTheInterfaceLanguage) {
    Window w;
    w.form->selectPage(u"dzxx"_qs);
    QWidget* field = w.form->findChild<QWidget*>(u"xx_py"_qs);
    QWidget* help = w.form->findChild<QWidget*>(u"img_help"_qs);
    ASSERT_TRUE(field && help);
    EXPECT_EQ(test::accessibleNameOf(field), u"Pinyin"_qs);
    EXPECT_EQ(test::accessibleNameOf(help), u"Help"_qs);
    EXPECT_EQ(test::accessibleNameOf(w.form->capture->imgQuci), u"Open cursor translator"_qs);

    ASSERT_TRUE(w.form->menu_21Click()); // Simplified Chinese
    EXPECT_EQ(test::accessibleNameOf(field), u"拼音"_qs);
    EXPECT_EQ(test::accessibleNameOf(help), u"帮助"_qs);
    EXPECT_EQ(test::accessibleNameOf(w.form->capture->imgQuci), u"打开屏幕取词"_qs);
    w.form->selectPage(u"pyzh"_qs);
    QWidget* later = w.form->findChild<QWidget*>(u"TntMemo9"_qs);
    ASSERT_TRUE(later);
    EXPECT_EQ(test::accessibleNameOf(later), u"汉字文本"_qs);

    ASSERT_TRUE(w.form->menu_23Click()); // back to English
    EXPECT_EQ(test::accessibleNameOf(field), u"Pinyin"_qs);
    EXPECT_EQ(test::accessibleNameOf(later), u"Chinese text"_qs);
}

// What a screen reader is given for one page, printed for whoever reads the log.
TEST(AccessibleNames, TreeOfTheCharacterPage) {
    Window w;
    w.form->selectPage(u"dzxx"_qs);
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(w.form->page(u"dzxx"_qs));
    ASSERT_TRUE(page);
    const QString tree = test::accessibleTree(page);
    std::printf("%s", qPrintable(tree));
    EXPECT_TRUE(tree.contains(u"#dzxx_next"_qs));
}
