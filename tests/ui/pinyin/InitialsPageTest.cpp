#include "pinyin/InitialsPage.h"
#include "PinyinPageFixture.h"
#include "pinyin/ExampleControls.h"
#include "pinyin/PinyinCourse.h"

#include "app/PinyinInventory.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::PinyinPageFixture;

namespace {
struct InitialsFixture : PinyinPageFixture {
    std::unique_ptr<InitialsPage> page;
    InitialsFixture(bool pictures = true) {
        for (int n = 0; n < PinyinCourse::kInitialCount; ++n) {
            if (pictures)
                writePicture(PinyinCourse::initial(n)->initial);
            writeSound(PinyinCourse::initial(n)->syllableFile);
        }
        page = std::make_unique<InitialsPage>(context, nullptr);
        page->TntStringGrid1->fill(PinyinInventory::initials());
    }
    QLabel* control(const QString& name) const { return page->examples()->findChild<QLabel*>(name); }
    int exampleCount() const {
        return page->examples()->findChildren<QLabel*>(QRegularExpression("^example_word")).size();
    }
    void choose(int column, int row) { page->TntStringGrid1->setCurrentCell(row, column); }
};
} // namespace

TEST(InitialsPage, StartUpClickShowsBAndPlaysNothing) {
    InitialsFixture f;
    f.page->TntStringGrid1Click();
    EXPECT_EQ(f.page->TntLabel4->text(), QStringLiteral("b"));
    EXPECT_EQ(f.page->TntLabel5->text(), QStringLiteral("波"));
    EXPECT_TRUE(f.page->TntMemo2->toPlainText().startsWith(QStringLiteral("b\n\n")));
    EXPECT_FALSE(f.page->TntMemo2->toPlainText().contains(u'['));
    EXPECT_EQ(f.exampleCount(), 8);
    EXPECT_EQ(f.control(QStringLiteral("example_word0"))->text(), QStringLiteral("奔波"));
    EXPECT_EQ(f.control(QStringLiteral("example_pinyin7"))->text(), QStringLiteral("bēi bǐ"));
    EXPECT_EQ(f.control(QStringLiteral("example_word5"))->x(), 40 + 200);
    EXPECT_EQ(f.control(QStringLiteral("example_word5"))->y(), 66);
    EXPECT_FALSE(f.page->TntImage12->pixmap().isNull());
    EXPECT_EQ(f.page->TntBtnWeb->text(), QStringLiteral("View Lesson About - b"));
    EXPECT_TRUE(f.played.isEmpty());
    EXPECT_EQ(f.models, QStringList{QStringLiteral("data/mp3/bo1.mp3")});
    EXPECT_EQ(f.audioCalls, (QStringList{u"model data/mp3/bo1.mp3"_qs, u"pinyin bo1"_qs}));

    // Every later click sounds.
    f.choose(1, 0);
    EXPECT_EQ(f.played, QStringList{QStringLiteral("data/mp3/chi1.mp3")});
    EXPECT_EQ(f.lastCalls(2), (QStringList{u"play data/mp3/chi1.mp3"_qs, u"pinyin chi1"_qs}));
    EXPECT_EQ(f.page->TntLabel5->text(), QStringLiteral("蚩"));
}

TEST(InitialsPage, ShortKeysFindTheirOwnBlocks) {
    InitialsFixture f;
    const struct {
        int column, row;
        const char* key;
    } cases[] = {{1, 4, "c"}, {1, 0, "ch"}, {1, 5, "s"}, {1, 1, "sh"}, {1, 3, "z"}, {0, 14, "zh"}};
    for (const auto& c : cases) {
        f.choose(c.column, c.row);
        EXPECT_TRUE(
            f.page->TntMemo2->toPlainText().startsWith(QString::fromUtf8(c.key) + QStringLiteral("\n\n")))
            << c.key;
        EXPECT_EQ(f.page->TntLabel4->text(), QString::fromUtf8(c.key));
        EXPECT_EQ(f.exampleCount(), 8);
    }
}

TEST(InitialsPage, EmptyCellsChangeNothing) {
    InitialsFixture f;
    f.choose(1, 2);
    const QString memo = f.page->TntMemo2->toPlainText();
    const qsizetype played = f.played.size();
    for (int row = 6; row < 15; ++row) {
        f.choose(1, row);
        f.page->TntStringGrid1Click();
    }
    EXPECT_EQ(f.page->TntMemo2->toPlainText(), memo);
    EXPECT_EQ(f.page->TntLabel4->text(), QStringLiteral("r"));
    EXPECT_EQ(f.played.size(), played);
    EXPECT_EQ(f.exampleCount(), 8);
}

TEST(InitialsPage, ExamplesSpeakAndReplayRebuilds) {
    InitialsFixture f;
    f.page->TntStringGrid1Click();
    f.page->show();
    QTest::mouseClick(f.control(QStringLiteral("example_pinyin2")), Qt::LeftButton);
    QTest::mouseClick(f.control(QStringLiteral("example_word2")), Qt::LeftButton);
    EXPECT_EQ(f.spoken, (QStringList{QStringLiteral("bǎo bèi"), QStringLiteral("bǎo bèi")}));
    f.page->pyxxClick(7);
    EXPECT_EQ(f.spoken.last(), QStringLiteral("bēi bǐ"));

    f.page->Image5Click();
    EXPECT_EQ(f.exampleCount(), 8);
    EXPECT_EQ(f.page->examples()->children().size(), 24);
    EXPECT_EQ(f.played, QStringList{QStringLiteral("data/mp3/bo1.mp3")});

    f.page->imgShengmuClick();
    EXPECT_EQ(f.panelToggles, 1);
    EXPECT_EQ(f.models.last(), QStringLiteral("data/mp3/bo1.mp3"));
}

TEST(InitialsPage, MissingPictureIsReportedAndStopsTheClick) {
    InitialsFixture f(false);
    f.page->TntStringGrid1Click();
    ASSERT_EQ(f.dialogs.shown.size(), 1);
    EXPECT_TRUE(f.dialogs.shown[0].text.contains(QStringLiteral("b.bmp")));
    EXPECT_TRUE(f.models.isEmpty());
    EXPECT_EQ(f.page->TntLabel4->text(), QStringLiteral("b"));
}

// The playback stream is freed before the name syllable is opened: a missing syllable leaves silence.
TEST(InitialsPage, MissingNameSyllableStopsThePreviousSound) {
    InitialsFixture f;
    f.page->TntStringGrid1Click();
    f.choose(0, 1); // p: plays po1.mp3
    ASSERT_EQ(f.played, QStringList{QStringLiteral("data/mp3/po1.mp3")});
    QFile::remove(f.dir.path() + QStringLiteral("data/mp3/mo1.mp3"));
    f.choose(0, 2); // m: its syllable is missing
    EXPECT_EQ(f.played.size(), 1);
    EXPECT_EQ(f.stops, 1);
    EXPECT_EQ(f.models, QStringList{QStringLiteral("data/mp3/bo1.mp3")}); // the model stays as it was
}

TEST(InitialsPage, ArrowKeysShowAndPlayEachInitialInTurn) {
    InitialsFixture f;
    f.page->TntStringGrid1Click();
    f.page->TntStringGrid1->setFocus();
    const struct {
        Qt::Key key;
        const char* initial;
    } steps[] = {{Qt::Key_Down, "p"},
                 {Qt::Key_Right, "sh"},
                 {Qt::Key_Home, "p"},
                 {Qt::Key_Up, "b"},
                 {Qt::Key_End, "ch"}};
    for (const auto& s : steps) {
        QTest::keyClick(f.page->TntStringGrid1, s.key);
        EXPECT_EQ(f.page->TntLabel4->text(), QLatin1String(s.initial));
    }
    EXPECT_EQ(f.played.size(), 5);
}
