#include "characters/ReadingPage.h"
#include "characters/ReadingTexts.h"
#include "course_data/AppFolder.h"
#include "course_data/TextFiles.h"
#include "support/TempFolder.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::TempFolder;

namespace {

struct Fixture {
    TempFolder dir;
    FakeDialogs dialogs;
    QWidget window;
    std::unique_ptr<ReadingPage> page;

    Fixture() {
        AppFolder::setCurrentForTesting(dir.path());
        dir.write(u"data/cygs/0.txt"_qs, test::lineListBytes({u"百发百中"_qs, u"第一个故事。"_qs}));
        dir.write(u"data/cygs/1.txt"_qs, test::lineListBytes({u"对牛弹琴"_qs}));
        dir.write(u"data/cygs/rkl.txt"_qs, test::lineListBytes({u"四是四，十是十。"_qs}));
        QStringList poemTitles, jokeTitles;
        QString poems = u"诗\r\n"_qs, jokes;
        for (int k = 1; k <= 12; ++k) {
            poemTitles.append(u"(作者)诗"_qs + QString(QChar(u'一' + k)));
            poems += ReadingTexts::poemKey(k) + u"\r\n诗"_qs + QString(QChar(u'一' + k)) + u"\r\n"_qs;
        }
        poems += u"13"_qs;
        for (int i = 0; i < 3; ++i) {
            jokeTitles.append(u"笑话"_qs + QString(QChar(u'一' + i)));
            jokes += u"[%1]\r\n笑"_qs.arg(i) + QString(QChar(u'一' + i)) + u"\r\n"_qs;
        }
        jokes += u"[3]"_qs;
        dir.write(u"data/Poems/poem_titles.txt"_qs, test::lineListBytes(poemTitles));
        dir.write(u"data/xiaohua/joke_titles.txt"_qs, test::lineListBytes(jokeTitles));
        WriteTextFile(dir.path() + u"data/Poems/poems.txt"_qs, poems, false);
        WriteTextFile(dir.path() + u"data/xiaohua/joke.txt"_qs, jokes, false);
        PageContext context;
        context.dialogs = &dialogs;
        context.window = &window;
        page = std::make_unique<ReadingPage>(context, &window);
        page->ensureBuilt();
    }
    ~Fixture() { AppFolder::setCurrentForTesting(QString()); }

    QString redTab() const {
        QString red;
        for (QPushButton* b :
             {page->button_kwyd1, page->button_kwyd2, page->button_kwyd3, page->button_kwyd4})
            if (b->styleSheet().contains(u"red"_qs) && b->isChecked())
                red += b->objectName();
        return red;
    }
};

} // namespace

TEST(ReadingPage, StartsOnTheIdiomsWithTheFirstStory) {
    Fixture f;
    EXPECT_EQ(f.page->TntListBox3->count(), 32);
    EXPECT_EQ(f.page->TntListBox6->count(), 12); // titles read from the data folder
    EXPECT_EQ(f.page->TntListBox5->count(), 3);
    EXPECT_EQ(f.page->TntListBox3->currentRow(), -1);
    EXPECT_FALSE(f.page->TntListBox3->isHidden());
    EXPECT_TRUE(f.page->TntListBox6->isHidden());
    EXPECT_TRUE(f.page->TntListBox5->isHidden());
    EXPECT_TRUE(f.page->mem_rkl->isHidden());
    EXPECT_EQ(f.page->kwyd->toPlainText(), u"百发百中\n第一个故事。"_qs);
    EXPECT_EQ(f.redTab(), u"button_kwyd1"_qs);
}

TEST(ReadingPage, PoemTabShowsPoemOneAndTheTenthTitleTheKeyTen) {
    Fixture f;
    QTest::mouseClick(f.page->button_kwyd2, Qt::LeftButton);
    EXPECT_EQ(f.redTab(), u"button_kwyd2"_qs);
    EXPECT_FALSE(f.page->TntListBox6->isHidden());
    EXPECT_TRUE(f.page->TntListBox3->isHidden());
    EXPECT_EQ(f.page->TntListBox6->currentRow(), 0);
    EXPECT_EQ(f.page->kwyd->toPlainText().trimmed(), u"诗丁"_qs);
    f.page->TntListBox6->setCurrentRow(9);
    f.page->TntListBox6Click();
    EXPECT_EQ(f.page->kwyd->toPlainText().trimmed(), QString(u"诗"_qs + QChar(u'一' + 10)));
    f.page->TntListBox6->setCurrentRow(11); // the last poem: shown since key 13 follows it
    f.page->TntListBox6Click();
    EXPECT_EQ(f.page->kwyd->toPlainText().trimmed(), QString(u"诗"_qs + QChar(u'一' + 12)));
}

TEST(ReadingPage, KeyboardMovesThroughTheTitlesAsClicksDo) {
    Fixture f;
    f.window.show();
    const struct {
        QPushButton* tab;
        QListWidget* list;
        Qt::Key key;
        QString text;
    } steps[] = {
        {f.page->button_kwyd1, f.page->TntListBox3, Qt::Key_Down, u"对牛弹琴"_qs},
        {nullptr, f.page->TntListBox3, Qt::Key_Up, u"百发百中\n第一个故事。"_qs},
        {f.page->button_kwyd2, f.page->TntListBox6, Qt::Key_End, u"诗"_qs + QChar(u'一' + 12)},
        {nullptr, f.page->TntListBox6, Qt::Key_Home, u"诗"_qs + QChar(u'一' + 1)},
        {nullptr, f.page->TntListBox6, Qt::Key_PageDown, QString()}, // a poem further down, see below
        {f.page->button_kwyd3, f.page->TntListBox5, Qt::Key_Down, u"笑"_qs + QChar(u'一' + 1)},
        {nullptr, f.page->TntListBox5, Qt::Key_End, u"笑"_qs + QChar(u'一' + 2)},
    };
    for (const auto& s : steps) {
        if (s.tab)
            QTest::mouseClick(s.tab, Qt::LeftButton);
        s.list->setFocus();
        const int before = s.list->currentRow();
        QTest::keyClick(s.list, s.key);
        ASSERT_NE(s.list->currentRow(), before) << s.list->objectName().toStdString();
        const QString expected =
            s.text.isEmpty() ? u"诗"_qs + QChar(u'一' + s.list->currentRow() + 1) : s.text;
        EXPECT_EQ(f.page->kwyd->toPlainText().trimmed(), expected)
            << s.list->objectName().toStdString() << " row " << s.list->currentRow();
    }
}

TEST(ReadingPage, JokeTabShowsJokeZeroAndReadsTheFileOnEveryClick) {
    Fixture f;
    QTest::mouseClick(f.page->button_kwyd3, Qt::LeftButton);
    EXPECT_EQ(f.page->kwyd->toPlainText().trimmed(), u"笑一"_qs);
    WriteTextFile(f.dir.path() + u"data/xiaohua/joke.txt"_qs, u"[0]\r\n新笑话\r\n[1]\r\n再来\r\n"_qs, false);
    f.page->TntListBox5->setCurrentRow(0);
    f.page->TntListBox5Click();
    EXPECT_EQ(f.page->kwyd->toPlainText().trimmed(), u"新笑话"_qs);
    f.page->TntListBox5->setCurrentRow(1); // no "[" after it: empty
    f.page->TntListBox5Click();
    EXPECT_EQ(f.page->kwyd->toPlainText(), QString());
}

TEST(ReadingPage, TongueTwistersCoverTheListsUntilAnotherTab) {
    Fixture f;
    f.dir.write(u"data/cygs/rkl.txt"_qs, test::lineListBytes({u"吃葡萄不吐葡萄皮。"_qs}));
    QTest::mouseClick(f.page->button_kwyd4, Qt::LeftButton);
    EXPECT_FALSE(f.page->mem_rkl->isHidden());
    EXPECT_EQ(f.page->mem_rkl->toPlainText(), u"吃葡萄不吐葡萄皮。"_qs);
    EXPECT_EQ(f.redTab(), u"button_kwyd4"_qs);
    QFile::remove(f.dir.path() + u"data/cygs/rkl.txt"_qs);
    f.page->button_kwyd4Click(); // without the file the pane keeps its text
    EXPECT_EQ(f.page->mem_rkl->toPlainText(), u"吃葡萄不吐葡萄皮。"_qs);
    QTest::mouseClick(f.page->button_kwyd1, Qt::LeftButton);
    EXPECT_TRUE(f.page->mem_rkl->isHidden());
    EXPECT_FALSE(f.page->TntListBox3->isHidden());
    EXPECT_EQ(f.page->TntListBox3->currentRow(), 0);
    EXPECT_EQ(f.page->kwyd->toPlainText(), u"百发百中\n第一个故事。"_qs);
}

TEST(ReadingPage, MissingIdiomFileKeepsTheTextAndSaysSo) {
    Fixture f;
    f.page->TntListBox3->setCurrentRow(1); // choosing an item runs its click
    EXPECT_EQ(f.page->kwyd->toPlainText(), u"对牛弹琴"_qs);
    f.page->TntListBox3->setCurrentRow(5);
    EXPECT_EQ(f.page->kwyd->toPlainText(), u"对牛弹琴"_qs);
    ASSERT_EQ(f.dialogs.shown.size(), 1);
    EXPECT_TRUE(f.dialogs.shown[0].text.contains(u"5.txt"_qs));
}

TEST(ReadingPage, WithoutTitleFilesThePoemTabShowsNothing) {
    TempFolder dir;
    AppFolder::setCurrentForTesting(dir.path());
    PageContext context;
    ReadingPage page(context, nullptr);
    page.ensureBuilt();
    EXPECT_EQ(page.TntListBox6->count(), 0);
    page.button_kwyd2Click();
    EXPECT_EQ(page.kwyd->toPlainText(), QString());
    AppFolder::setCurrentForTesting(QString());
}
