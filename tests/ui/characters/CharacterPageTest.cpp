#include "characters/CharacterPage.h"
#include "course_data/AppFolder.h"
#include "settings/IniFile.h"
#include "support/TempFolder.h"

#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::TempFolder;

namespace {

struct Fixture {
    TempFolder dir;
    MainState state;
    FakeSystem system;
    FakeDialogs dialogs;
    QWidget window;
    QStringList played;
    QStringList audioCalls; // "play yi1.mp3", "pinyin yi1" in order
    std::unique_ptr<CharacterPage> page;

    explicit Fixture(const QString& hz3500 = u"一 乙 好 行 "_qs) {
        AppFolder::setCurrentForTesting(dir.path());
        state.texts.hz3500 = hz3500;
        state.texts.py = u" 一yī 乙yǐ 好hǎo 行xínɡ \r\n"_qs;
        state.texts.ws = u" 一yi1 乙yi3 好hao3 行xinɡ2 \r\n"_qs;
        state.texts.dzjm = u"行háng、xíng\r\n"_qs;
        state.texts.hzjm =
            u"\r\n一 一 1 独体结构 one; a, an [一个 一些]\r\n好 女 6 左右结构 good [好像 只好]\r\n"_qs;
        PageContext context;
        context.state = &state;
        context.system = &system;
        context.dialogs = &dialogs;
        context.window = &window;
        context.playFile = [this](const QString& path) {
            played.append(QFileInfo(path).fileName());
            audioCalls.append(u"play "_qs + QFileInfo(path).fileName());
        };
        context.setModelPinyin = [this](const QString& text) { audioCalls.append(u"pinyin "_qs + text); };
        page = std::make_unique<CharacterPage>(context, &window);
        page->ensureBuilt();
        page->loadTexts();
    }
    ~Fixture() { AppFolder::setCurrentForTesting(QString()); }

    void next() { QTest::mouseClick(page->dzxx_next, Qt::LeftButton); }
    void previous() { QTest::mouseClick(page->dzxx_pre, Qt::LeftButton); }
};

} // namespace

TEST(CharacterPage, StartsOnTheFirstCharacterSilently) {
    Fixture f;
    EXPECT_EQ(f.page->lbl_hz->text(), u"一"_qs);
    EXPECT_EQ(f.page->lbl_py->text(), u"yī"_qs);
    EXPECT_EQ(f.page->xx_py->text(), u"yī"_qs);
    EXPECT_EQ(f.page->xx_bs->text(), u"一"_qs);
    EXPECT_EQ(f.page->xx_yy->text(), u"one; a, an"_qs);
    EXPECT_EQ(f.page->xx_zc->toPlainText(), u"一个 一些]"_qs);
    EXPECT_FALSE(f.page->dzxx_pre->isEnabled());
    EXPECT_TRUE(f.page->dzxx_next->isEnabled());
    EXPECT_TRUE(f.played.isEmpty());
    EXPECT_EQ(f.page->Timer4->parent(), &f.window); // the window's timer, not the page's
    EXPECT_EQ(f.page->Timer4->interval(), 2000);
    EXPECT_FALSE(f.page->Timer4->isActive());
}

// A gloss longer than its field shows its beginning (the main sense), not its end.
TEST(CharacterPage, LongFieldsShowTheirBeginning) {
    Fixture f;
    f.state.texts.hzjm =
        u"\r\n乙 乙 1 独体结构 to mark off; to plan; to transfer (funds); (huá) to row, to paddle; to "
        u"scratch; and a few more words so that it is wider than any field [乙方]\r\n"_qs;
    f.page->loadTexts();
    f.page->resize(800, 600);
    f.page->show();
    f.next();
    EXPECT_TRUE(f.page->xx_yy->text().startsWith(u"to mark off"_qs));
    EXPECT_EQ(f.page->xx_yy->cursorPosition(), 0);
    for (QLineEdit* field : {f.page->xx_py, f.page->xx_bs, f.page->xx_bh, f.page->xx_jg})
        EXPECT_EQ(field->cursorPosition(), 0) << field->objectName().toStdString();
}

TEST(CharacterPage, StepsThroughTheListToItsLastCharacter) {
    Fixture f;
    struct Expect {
        QString hz, py, readings, radical, sound;
        bool pre, next;
    } steps[] = {
        {u"乙"_qs, u"yǐ"_qs, u"yǐ"_qs, QString(), u"yi3.mp3"_qs, true, true}, // no hzjm line: empty facts
        {u"好"_qs, u"hǎo"_qs, u"hǎo"_qs, u"女"_qs, u"hao3.mp3"_qs, true, true},
        {u"行"_qs, u"xíng"_qs, u"háng、xíng"_qs, QString(), u"xing2.mp3"_qs, true, false},
    };
    for (const Expect& e : steps) {
        f.next();
        EXPECT_EQ(f.page->lbl_hz->text(), e.hz);
        EXPECT_EQ(f.page->lbl_py->text(), e.py);
        EXPECT_EQ(f.page->xx_py->text(), e.readings);
        EXPECT_EQ(f.page->xx_bs->text(), e.radical);
        EXPECT_EQ(f.played.last(), e.sound);
        // The recording's pinyin follows it, for the recording panel's tones.
        EXPECT_EQ(
            f.audioCalls.mid(f.audioCalls.size() - 2),
            (QStringList{u"play "_qs + e.sound, u"pinyin "_qs + QFileInfo(e.sound).completeBaseName()}));
        EXPECT_EQ(f.page->dzxx_pre->isEnabled(), e.pre);
        EXPECT_EQ(f.page->dzxx_next->isEnabled(), e.next);
    }
    EXPECT_EQ(f.state.characterPosition, 7);
    // Automatic stepping at the last character does nothing.
    f.page->Timer4Timer();
    EXPECT_EQ(f.page->study().position(), 7);
    EXPECT_EQ(f.played.size(), 3);
    f.previous();
    f.previous();
    f.previous();
    EXPECT_EQ(f.page->lbl_hz->text(), u"一"_qs);
    EXPECT_FALSE(f.page->dzxx_pre->isEnabled());
    EXPECT_TRUE(f.page->dzxx_next->isEnabled());
    EXPECT_EQ(f.played.last(), u"yi1.mp3"_qs);
}

TEST(CharacterPage, RandomPreviousDrawingZeroShowsTheFirstCharacter) {
    Fixture f;
    f.next();
    f.page->radio_dzxx2->setChecked(true);
    f.system.draws = {3, 0};
    const int seeds = f.system.randomizeCalls;
    f.previous();
    EXPECT_EQ(f.system.randomizeCalls - seeds, 2); // re-seeded before each draw
    EXPECT_EQ(f.page->study().position(), -1);
    EXPECT_EQ(f.page->lbl_hz->text(), u"一"_qs);
    EXPECT_FALSE(f.page->dzxx_pre->isEnabled());
    f.page->radio_dzxx1->setChecked(true);
    f.next();
    EXPECT_EQ(f.page->study().position(), 1);
    EXPECT_EQ(f.page->lbl_hz->text(), u"一"_qs);
}

TEST(CharacterPage, CheckBoxesHideOnlyThePinyinAndSilenceTheSteps) {
    Fixture f;
    f.page->check_dzxx2->setChecked(false);
    f.page->check_dzxx1->setChecked(false);
    f.next();
    f.next();
    f.next();
    EXPECT_TRUE(f.played.isEmpty());
    EXPECT_TRUE(f.page->lbl_py->isHidden());
    EXPECT_FALSE(f.page->xx_py->isHidden());
    EXPECT_EQ(f.page->xx_py->text(), u"háng、xíng"_qs);
    f.page->check_dzxx1->setChecked(true);
    EXPECT_FALSE(f.page->lbl_py->isHidden());
}

TEST(CharacterPage, AutomaticModeStepsWithTimer4) {
    Fixture f;
    f.page->radio_dzxx4->setChecked(true);
    EXPECT_TRUE(f.page->Timer4->isActive());
    f.page->hide(); // another page is shown: the timer goes on
    f.page->Timer4->setInterval(5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.page->study().position() == 7; }, 5000));
    QTest::qWait(30); // ticks at the last character change nothing
    EXPECT_EQ(f.page->lbl_hz->text(), u"行"_qs);
    EXPECT_EQ(f.played.size(), 3);
    f.page->radio_dzxx3->setChecked(true);
    EXPECT_FALSE(f.page->Timer4->isActive());
}

TEST(CharacterPage, BookmarkIsSavedAsPositionLessTwoAndOpened) {
    Fixture f;
    f.next();
    f.next();
    f.next();
    QTest::mouseClick(f.page->button_dzxx1, Qt::LeftButton);
    EXPECT_EQ(IniFile(f.dir.path() + u"option.ini"_qs).read(u"dzxx"_qs, u"wz"_qs, QString()), u"5"_qs);
    f.previous();
    f.previous();
    QTest::mouseClick(f.page->button_dzxx2, Qt::LeftButton);
    EXPECT_EQ(f.page->study().position(), 7);
    EXPECT_EQ(f.page->lbl_hz->text(), u"行"_qs);
    EXPECT_EQ(f.played.last(), u"xing2.mp3"_qs);

    // A value that is no whole number, spaces included, is an error and leaves the position.
    for (const char* stored : {"[dzxx]\nwz=seven\n", "[dzxx]\nwz=   \n"}) {
        f.dialogs.shown.clear();
        f.dir.write(u"option.ini"_qs, stored);
        QTest::mouseClick(f.page->button_dzxx2, Qt::LeftButton);
        EXPECT_EQ(f.page->study().position(), 7) << stored;
        ASSERT_EQ(f.dialogs.shown.size(), 1) << stored;
        EXPECT_EQ(f.dialogs.shown[0].icon, Dialogs::Icon::Error);
    }
}

TEST(CharacterPage, OpeningWithNoBookmarkShowsTheFirstCharacter) {
    Fixture f;
    f.next();
    QTest::mouseClick(f.page->button_dzxx2, Qt::LeftButton);
    EXPECT_EQ(f.page->study().position(), 1);
    EXPECT_EQ(f.page->lbl_hz->text(), u"一"_qs);
    EXPECT_TRUE(f.page->dzxx_pre->isEnabled());
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}
