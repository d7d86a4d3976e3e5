#include "pinyin/ExercisePage.h"
#include "PinyinPageFixture.h"

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::PinyinPageFixture;

namespace {
const QString kMissing = QStringLiteral("文件不存在，建议你重新安装一次！");

struct ExerciseFixture : PinyinPageFixture {
    std::unique_ptr<ExercisePage> page;
    ExerciseFixture() {
        page = std::make_unique<ExercisePage>(context, nullptr);
        page->ensureBuilt();
        page->createBoard();
    }
    void writeWords(const QString& relative, int count) const {
        QByteArray bytes("\xEF\xBB\xBF");
        for (int i = 0; i < count; ++i)
            bytes += QStringLiteral("词%1ci%1 yu\r\n").arg(QChar(u'A' + i)).toUtf8();
        dir.write(relative, bytes);
    }
    void writePolyphones(const QStringList& lines) const {
        dir.write(QStringLiteral("data/exercise/dyz/dyz.txt"),
                  "\xEF\xBB\xBF" + lines.join(QStringLiteral("\r\n")).toUtf8());
    }
    int speakers() const {
        int n = 0;
        for (const ImageControl* p : page->lx_play)
            n += p->isHidden() ? 0 : 1;
        return n;
    }
    int words() const {
        int n = 0;
        for (const ClickLabel* l : page->lx_hz)
            n += l->text().isEmpty() ? 0 : 1;
        return n;
    }
};
} // namespace

TEST(ExercisePage, EntryShowsTheFirstContrastFile) {
    ExerciseFixture f;
    f.writeWords(QStringLiteral("data/exercise/an-an.txt"), 20);
    f.page->enter();
    EXPECT_EQ(f.words(), 20);
    EXPECT_EQ(f.speakers(), 10);
    EXPECT_EQ(f.page->TntListBox7->currentRow(), 0);
    EXPECT_EQ(f.page->lx_hz[19]->text(), QStringLiteral("词T"));
    f.page->speakerClick(3);
    EXPECT_EQ(f.spoken, QStringList{QStringLiteral("ciG yu ciH yu")});
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

TEST(ExercisePage, WordPairFilesOfFiveAndTwentyNineLines) {
    ExerciseFixture f;
    f.writeWords(QStringLiteral("data/exercise/l-n.txt"), 5);
    f.writeWords(QStringLiteral("data/exercise/by/x-sh.txt"), 29);
    f.page->TntListBox7->setCurrentRow(15);
    EXPECT_EQ(f.words(), 5);
    EXPECT_EQ(f.speakers(), 3);
    f.page->speakerClick(2);
    EXPECT_EQ(f.spoken.last(), QStringLiteral("ciE yu "));

    f.page->btn_lx2->click();
    EXPECT_TRUE(f.page->TntListBox7->isHidden());
    EXPECT_FALSE(f.page->TntListBox9->isHidden());
    EXPECT_EQ(f.dialogs.texts(), QStringList{kMissing}); // an-ang of the discrimination list is missing
    EXPECT_EQ(f.words(), 5);                             // the board keeps what it showed
    f.page->TntListBox9->setCurrentRow(9);
    EXPECT_EQ(f.words(), 28);
    EXPECT_EQ(f.speakers(), 14);
}

TEST(ExercisePage, MissingFilesAreReported) {
    ExerciseFixture f;
    f.page->enter();
    f.page->btn_lx3->click();
    EXPECT_EQ(f.dialogs.texts(), (QStringList{kMissing, kMissing}));
}

TEST(ExercisePage, PolyphoneLines) {
    ExerciseFixture f;
    f.writePolyphones({QStringLiteral("2(ā)阿姨[ā yí]阿哥[ā gē]阿婆[ā pó]阿爸[ā bà](ē)阿胶[ē jiāo]("),
                       QStringLiteral("2(háng)银行[yín háng]行列[háng liè](xíng)行走[xíng zǒu]"),
                       QStringLiteral("x(bēn)奔跑[bēn pǎo](")});
    f.page->btn_lx3->click();
    EXPECT_EQ(f.page->TntListBox10->currentRow(), 0);
    EXPECT_EQ(f.page->lx_py[0]->text(), QStringLiteral("ā"));
    EXPECT_TRUE(f.page->lx_hz[0]->text().isEmpty());
    EXPECT_EQ(f.page->lx_hz[5]->text(), QStringLiteral("阿爸"));
    EXPECT_EQ(f.page->lx_py[8]->text(), QStringLiteral("ē"));
    EXPECT_EQ(f.speakers(), 2);
    EXPECT_FALSE(f.page->lx_play[4]->isHidden());
    f.page->speakerClick(0);
    EXPECT_EQ(f.spoken.last(), QStringLiteral("ā yí ā gē ā pó ā bà  "));

    // Without the closing "(" the last reading shows no words.
    f.page->TntListBox10->setCurrentRow(1);
    EXPECT_EQ(f.page->lx_py[8]->text(), QStringLiteral("xíng"));
    EXPECT_TRUE(f.page->lx_hz[9]->text().isEmpty());
    EXPECT_EQ(f.page->lx_hz[2]->text(), QStringLiteral("行列"));

    // Not a number of readings: reported, and the board stays empty.
    f.page->TntListBox10->setCurrentRow(2);
    ASSERT_EQ(f.dialogs.shown.size(), 1);
    EXPECT_EQ(f.dialogs.shown[0].icon, Dialogs::Icon::Error);
    EXPECT_EQ(f.words() + f.speakers(), 0);
    // A character whose line is missing from the file.
    f.page->TntListBox10->setCurrentRow(20);
    EXPECT_EQ(f.dialogs.shown.size(), 2);
}

TEST(ExercisePage, EntryWhilePolyphonesAreChosenShowsContrastPairs) {
    ExerciseFixture f;
    f.writeWords(QStringLiteral("data/exercise/an-an.txt"), 8);
    f.writePolyphones({QStringLiteral("1(ā)阿姨[ā yí](")});
    f.page->btn_lx3->click();
    f.page->enter();
    EXPECT_EQ(f.words(), 8);
    EXPECT_FALSE(f.page->TntListBox10->isHidden());
    f.page->speakerClick(0);
    EXPECT_EQ(f.spoken.last(), QStringLiteral("ciB yu ciC yu ciD yu ciF yu ciG yu ciH yu"));
}
