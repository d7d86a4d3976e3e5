#include "pinyin/ExerciseBoard.h"

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {
QStringList words(int n) {
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines.append(QStringLiteral("词语cí yǔ %1").arg(i));
    return lines;
}
int shownSpeakers(const ExerciseBoard& b) {
    return static_cast<int>(b.speakers.count(true));
}
} // namespace

TEST(ExerciseBoard, WordPairFilesFillPairsAndSpeakers) {
    struct Case {
        int lines;
        int speakers;
        int lastWord;
    } cases[] = {{0, 1, -1}, {5, 3, 4}, {20, 10, 19}, {28, 14, 27}, {29, 14, 27}};
    for (const Case& c : cases) {
        const ExerciseBoard b = ExerciseBoard::wordPairs(words(c.lines));
        EXPECT_EQ(shownSpeakers(b), c.speakers) << c.lines;
        for (int k = 0; k < c.speakers; ++k)
            EXPECT_TRUE(b.speakers[k]);
        if (c.lastWord >= 0) {
            EXPECT_EQ(b.py[c.lastWord], QStringLiteral("cí yǔ %1").arg(c.lastWord).left(15));
        }
        if (c.lastWord + 1 < ExerciseBoard::kLabels) {
            EXPECT_TRUE(b.hz[c.lastWord + 1].isEmpty());
        }
    }
    const ExerciseBoard five = ExerciseBoard::wordPairs(words(5));
    EXPECT_EQ(ExerciseBoard::speakerText(2, false, five.py), QStringLiteral("cí yǔ 4 "));
    EXPECT_EQ(ExerciseBoard::wordPairs({QStringLiteral("长长的一句话cháng cháng de yī jù huà")}).py[0].size(),
              15);
}

TEST(ExerciseBoard, PolyphoneLineWithAndWithoutClosingParenthesis) {
    const QString line = QStringLiteral("2(háng)银行[yín háng]行列[háng liè](xíng)行走[xíng zǒu](");
    const auto b = ExerciseBoard::polyphone(line);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->py[0], QStringLiteral("háng"));
    EXPECT_EQ(b->hz[1], QStringLiteral("银行"));
    EXPECT_EQ(b->py[2], QStringLiteral("háng liè"));
    EXPECT_EQ(b->py[8], QStringLiteral("xíng"));
    EXPECT_EQ(b->hz[9], QStringLiteral("行走"));
    EXPECT_EQ(shownSpeakers(*b), 2);
    EXPECT_TRUE(b->speakers[0] && b->speakers[4]);

    const auto open = ExerciseBoard::polyphone(line.chopped(1));
    ASSERT_TRUE(open);
    EXPECT_EQ(open->py[8], QStringLiteral("xíng"));
    EXPECT_TRUE(open->hz[9].isEmpty());

    EXPECT_FALSE(ExerciseBoard::polyphone(QStringLiteral("(háng)银行[yín háng](")));
    EXPECT_FALSE(ExerciseBoard::polyphone(QString()));
}

TEST(ExerciseBoard, PolyphoneSlotsAndSpeakers) {
    const QString line =
        QStringLiteral("1(ā)阿一[ā yī]阿二[ā èr]阿三[ā sān]阿四[ā sì]阿五[ā wǔ]阿六[ā liù]阿七[ā qī] (");
    const auto b = ExerciseBoard::polyphone(line);
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->hz[4].isEmpty());
    EXPECT_EQ(b->hz[5], QStringLiteral("阿四"));
    EXPECT_EQ(b->hz[7], QStringLiteral("阿六"));
    EXPECT_TRUE(b->hz[8].isEmpty());
    EXPECT_EQ(ExerciseBoard::speakerText(0, true, b->py), QStringLiteral("ā yī ā èr ā sān ā sì ā wǔ ā liù"));
    QStringList py(28);
    py[25] = QStringLiteral("a");
    py[26] = QStringLiteral("b");
    py[27] = QStringLiteral("c");
    EXPECT_EQ(ExerciseBoard::speakerText(12, true, py), QStringLiteral("a b c"));
    py[2] = QStringLiteral("x");
    py[3] = QStringLiteral("y");
    EXPECT_EQ(ExerciseBoard::speakerText(1, true, py), QStringLiteral("x y"));
}

TEST(ExerciseBoard, FixedLists) {
    EXPECT_EQ(ExerciseBoard::contrastItems().size(), 23);
    EXPECT_EQ(ExerciseBoard::discriminationItems().size(), 10);
    EXPECT_EQ(ExerciseBoard::polyphoneItems().size(), 38);
    EXPECT_EQ(ExerciseBoard::discriminationFile(QStringLiteral("x-sh")),
              QStringLiteral("data/exercise/by/x-sh.txt"));
}
