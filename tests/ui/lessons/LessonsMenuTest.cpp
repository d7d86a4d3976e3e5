#include "app/TForm1.h"
#include "lessons/DialoguePage.h"
#include "lessons/LessonPage.h"
#include "support/ProgramFolder.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {

struct Window : test::ProgramFolder {
    std::unique_ptr<TForm1> form;

    Window() {
        test::writeFirstMouthPicture(dir);
        const QString greetings = u"data/dialog/Greetings Introduction/"_qs;
        for (const QString& name : {u"saying Goodbye"_qs, u"First Day"_qs}) {
            dir.write(greetings + name + u"/dialog.txt"_qs,
                      test::lineListBytes({u"Tí"_qs, name, u"T"_qs, u"P"_qs, u"你好。"_qs, u"Hello."_qs}));
            dir.write(greetings + name + u"/newword.txt"_qs, test::lineListBytes({u"你好:nǐ hǎo:hello"_qs}));
        }
        for (const char* file : {"1.txt", "1_bj.txt", "1_sc.txt", "1_sz.txt"})
            dir.write(u"data/lesson/1/"_qs + QString::fromLatin1(file), test::lineListBytes({u"换钱"_qs}));
        form = std::make_unique<TForm1>(services());
    }
    ~Window() { form.reset(); }
    void click(const QString& name) {
        QWidget* w = form->findChild<QWidget*>(name);
        ASSERT_TRUE(w) << name.toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
    }
};

} // namespace

TEST(LessonsMenu, TheMenuOpensTheDialoguesWithTheFirstBuiltAndTheLessonWithItsText) {
    Window w;
    w.click(u"Image3"_qs);
    EXPECT_EQ(w.form->currentPageName(), u"dh"_qs);
    DialoguePage* dh = w.form->dh;
    ASSERT_EQ(dh->list_dh->count(), 2);
    EXPECT_EQ(dh->list_dh->item(0)->text(), u"First Day"_qs); // code units: "F" before "s"
    EXPECT_EQ(dh->dialogueKey(), u"Greetings Introduction\\First Day"_qs);
    ASSERT_EQ(dh->textLabels().size(), 6);
    EXPECT_EQ(dh->words().size(), 1);

    w.click(u"img_lesson"_qs);
    EXPECT_EQ(w.form->currentPageName(), u"kecheng"_qs);
    ASSERT_EQ(w.form->kecheng->textLabels().size(), 1);
    EXPECT_EQ(w.form->kecheng->textLabels().at(0)->text(), u"换钱"_qs);

    // The dialogue item again: the chosen dialogue is built once more, the list kept.
    dh->list_dh->setCurrentRow(1);
    w.click(u"TntImage4"_qs);
    EXPECT_EQ(w.form->currentPageName(), u"dh"_qs);
    EXPECT_EQ(dh->dialogueKey(), u"Greetings Introduction\\saying Goodbye"_qs);
    EXPECT_TRUE(w.dialogs.shown.isEmpty()) << w.dialogs.texts().join(u" | "_qs).toStdString();
}
