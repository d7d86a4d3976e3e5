#include "pinyin/FinalsPage.h"
#include "PinyinPageFixture.h"
#include "pinyin/PinyinCourse.h"

#include "app/PinyinInventory.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::PinyinPageFixture;

namespace {
struct FinalsFixture : PinyinPageFixture {
    std::unique_ptr<FinalsPage> page;
    FinalsFixture() {
        for (const char* v : {"a", "o", "e", "i", "u"})
            writePicture(QString::fromLatin1(v));
        page = std::make_unique<FinalsPage>(context, nullptr);
        page->TntStringGrid2->fill(PinyinInventory::finals());
    }
    int exampleCount() const {
        return page->examples()->findChildren<QLabel*>(QRegularExpression("^example_word")).size();
    }
    QLabel* control(const QString& name) const { return page->examples()->findChild<QLabel*>(name); }
    void choose(int column, int row) {
        {
            const QSignalBlocker block(page->TntStringGrid2);
            page->TntStringGrid2->setCurrentCell(row, column);
        }
        page->TntStringGrid2Click();
    }
};
} // namespace

TEST(FinalsPage, EachFinalShowsItsBlockAndPlaysItsSyllable) {
    FinalsFixture f;
    const struct {
        int column, row;
        const char* block;
        int examples;
        const char* file;
        bool lesson;
        bool picture;
    } cases[] = {
        {0, 0, "a", 6, "a1", true, true},         {2, 0, "uen", 6, "wen1", false, false},
        {1, 10, "iang", 6, "yan1", false, false}, // ian has no block of its own
        {2, 5, "ueng", 1, "weng1", false, false}, {0, 5, "ü", 5 + 1, "yu1", true, false},
        {0, 6, "er", 3, "er2", true, false},      {0, 2, "e", 6, "e1", true, true},
        {1, 14, "uan", 6, "wan1", false, false},
    };
    for (const auto& c : cases) {
        f.choose(c.column, c.row);
        EXPECT_TRUE(
            f.page->memo_ym->toPlainText().startsWith(QString::fromUtf8(c.block) + QStringLiteral("\n\n")))
            << c.block;
        EXPECT_EQ(f.exampleCount(), c.examples) << c.block;
        EXPECT_EQ(f.played.last(), QStringLiteral("data/mp3/%1.mp3").arg(QString::fromLatin1(c.file)));
        EXPECT_EQ(f.models.last(), f.played.last());
        EXPECT_EQ(f.lastCalls(2),
                  (QStringList{u"play "_qs + f.played.last(), u"pinyin "_qs + QString::fromLatin1(c.file)}));
        EXPECT_EQ(f.page->TntBtnYunmu->isEnabled(), c.lesson) << c.block;
        EXPECT_EQ(!f.page->TntImage14->pixmap().isNull(), c.picture) << c.block;
    }
    EXPECT_EQ(f.page->TntBtnYunmu->text(), QStringLiteral("View Lesson About - uan"));
}

TEST(FinalsPage, ExamplesAndReplay) {
    FinalsFixture f;
    f.page->show();
    f.page->enter();
    EXPECT_EQ(f.played, QStringList{QStringLiteral("data/mp3/a1.mp3")});
    QLabel* fifth = f.control(QStringLiteral("example_word4"));
    ASSERT_TRUE(fifth);
    EXPECT_EQ(fifth->text(), QStringLiteral("打靶"));
    EXPECT_EQ(fifth->pos(), QPoint(40 + 240, 66));
    QTest::mouseClick(fifth, Qt::LeftButton);
    EXPECT_EQ(f.spoken, QStringList{QStringLiteral("dǎ bǎ")});

    f.page->TntImage15Click();
    EXPECT_EQ(f.played.size(), 2);
    EXPECT_EQ(f.exampleCount(), 6);
    f.page->imgShengmuClick();
    EXPECT_EQ(f.panelToggles, 1);

    const QString memo = f.page->memo_ym->toPlainText();
    f.choose(2, 7);
    f.page->TntStringGrid2Click();
    EXPECT_EQ(f.page->memo_ym->toPlainText(), memo);
}

// The description and the examples take W - 400 of a window W wide and stay on the page (which is
// W - 232 wide), as on the initials page.
TEST(FinalsPage, TheTextColumnIsTheWindowLessFourHundredWide) {
    FinalsFixture f;
    f.page->show();
    for (const QSize window : {QSize(1016, 709), QSize(800, 600), QSize(1280, 1024)}) {
        f.page->resize(window.width() - 232, window.height() - 113);
        EXPECT_EQ(f.page->memo_ym->width(), window.width() - 400) << window.width();
        EXPECT_LE(f.page->memo_ym->geometry().right(), f.page->width() - 1) << window.width();
        EXPECT_GT(f.page->memo_ym->x(), f.page->TntStringGrid2->geometry().right()) << window.width();
    }
}
