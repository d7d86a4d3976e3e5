#include "characters/HskPage.h"

#include <QTest>

#include "support/SampleTexts.h"

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {

struct Fixture {
    MainState state;
    FakeSystem system;
    QWidget window;
    QStringList spoken;
    bool pending = false;
    std::unique_ptr<HskPage> page;

    Fixture() {
        state.texts.cs = test::csText(1033);
        PageContext context;
        context.state = &state;
        context.system = &system;
        context.window = &window;
        context.speakPinyin = [this](const QString& text) { spoken.append(text); };
        context.pinyinPending = [this] { return pending; };
        page = std::make_unique<HskPage>(context, &window);
        page->ensureBuilt();
        page->loadTexts();
    }
    void next() { QTest::mouseClick(page->hsk_next, Qt::LeftButton); }
    void previous() { QTest::mouseClick(page->hsk_pre, Qt::LeftButton); }
};

} // namespace

TEST(HskPage, StartsWithTheSampleEntry) {
    Fixture f;
    EXPECT_EQ(f.page->hsk_xh->text(), u"1"_qs);
    EXPECT_EQ(f.page->hsk_nr->toPlainText(), u"学习"_qs);
    EXPECT_EQ(f.page->hsk_py->text(), u"xué xí"_qs);
    EXPECT_EQ(f.page->hsk_cx->text(), u"动、名 ( v. 、n. )"_qs);
    EXPECT_EQ(f.page->hsk_english->toPlainText(), u"learn; study"_qs);
    EXPECT_FALSE(f.page->hsk_pre->isEnabled());
    EXPECT_TRUE(f.page->hsk_next->isEnabled());
    EXPECT_TRUE(f.page->hsk_xh->isReadOnly());
    EXPECT_EQ(f.page->Timer5->parent(), &f.window);
    EXPECT_TRUE(f.spoken.isEmpty());
}

TEST(HskPage, StepsAndSpeaksBetweenTheEnds) {
    Fixture f;
    f.next();
    EXPECT_EQ(f.page->hsk_xh->text(), u"1"_qs);
    EXPECT_EQ(f.spoken, QStringList{u"xué xí"_qs});
    f.previous(); // on entry 1: shown and spoken again, Previous disabled
    EXPECT_EQ(f.page->hsk_xh->text(), u"1"_qs);
    EXPECT_FALSE(f.page->hsk_pre->isEnabled());
    EXPECT_EQ(f.spoken.size(), 2);
    f.page->radio_hsk2->setChecked(true);
    f.system.draws = {1032};
    f.next();
    EXPECT_EQ(f.page->hsk_xh->text(), u"1033"_qs);
    EXPECT_EQ(f.page->hsk_cx->text(), u"名(n.)"_qs);
    f.page->radio_hsk1->setChecked(true);
    EXPECT_EQ(f.page->hsk_xh->text(), u"1033"_qs); // the switch changes nothing on the screen
    f.next();
    EXPECT_EQ(f.page->hsk_xh->text(), u"2"_qs); // ... but restarts the list at 1
    f.previous();
    f.previous();
    EXPECT_EQ(f.page->hsk_xh->text(), u"1"_qs);
    EXPECT_FALSE(f.page->hsk_pre->isEnabled());
}

TEST(HskPage, NextOnTheLastEntryDisablesNextAndSpeaksAgain) {
    Fixture f;
    f.page->radio_hsk2->setChecked(true);
    f.system.draws = {1031};
    f.next();
    f.page->radio_hsk1->setChecked(true); // position 1
    for (int i = 0; i < 1032; ++i)
        f.page->hsk_nextClick();
    EXPECT_EQ(f.page->hsk_xh->text(), u"1033"_qs);
    EXPECT_TRUE(f.page->hsk_next->isEnabled());
    const qsizetype spoken = f.spoken.size();
    f.next();
    EXPECT_EQ(f.page->hsk_xh->text(), u"1033"_qs);
    EXPECT_FALSE(f.page->hsk_next->isEnabled());
    EXPECT_EQ(f.spoken.size(), spoken + 1);
}

TEST(HskPage, DisplayBoxesHideFieldsThatAreStillFilled) {
    Fixture f;
    for (QCheckBox* box : {f.page->check_hsk2, f.page->check_hsk3, f.page->check_hsk4, f.page->check_hsk5})
        box->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{f.page->label_hsk1, f.page->hsk_xh, f.page->label_hsk2,
                                                      f.page->hsk_py, f.page->label_hsk3, f.page->hsk_cx,
                                                      f.page->label_hsk4, f.page->hsk_english})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_FALSE(f.page->hsk_nr->isHidden());
    f.next();
    f.next();
    EXPECT_EQ(f.page->hsk_py->text(), u"cí"_qs);
    EXPECT_EQ(f.page->hsk_english->toPlainText(), u"word"_qs);
    EXPECT_EQ(f.spoken.last(), u"cí"_qs);
    f.page->check_hsk3->setChecked(true);
    EXPECT_FALSE(f.page->hsk_py->isHidden());
    EXPECT_FALSE(f.page->label_hsk2->isHidden());
}

TEST(HskPage, TicksWaitWhileSyllablesArePending) {
    Fixture f;
    f.page->check_hsk1->setChecked(false);
    f.page->radio_hsk4->setChecked(true);
    EXPECT_TRUE(f.page->Timer5->isActive());
    f.pending = true;
    f.page->Timer5Timer();
    f.page->Timer5Timer();
    EXPECT_EQ(f.page->study().position(), 0);
    EXPECT_EQ(f.page->hsk_nr->toPlainText(), u"学习"_qs);
    f.pending = false;
    f.page->Timer5Timer();
    EXPECT_EQ(f.page->study().position(), 1);
    EXPECT_TRUE(f.spoken.isEmpty());
    f.page->radio_hsk3->setChecked(true);
    EXPECT_FALSE(f.page->Timer5->isActive());
}
