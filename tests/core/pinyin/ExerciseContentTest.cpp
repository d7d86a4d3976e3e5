#include "pinyin/ExerciseBoard.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {
// The source tree's course folder, whatever folder the tests run in (__FILE__ may be relative).
QString courseFolder() {
    return QStringLiteral(ZARUVI_SOURCE_DIR "/course/exercise/");
}
QStringList lines(const QString& relative) {
    QFile file(courseFolder() + relative);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.contains('\r')) << relative.toStdString();
    QStringList out = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}
// A two-character word and its tone-marked pinyin, two syllables separated by one space.
const QString kLetters = QStringLiteral("[a-zāáǎàēéěèīíǐìōóǒòūúǔùüǖǘǚǜ]+");
const QRegularExpression kWordLine(QStringLiteral("^\\p{Han}{2}") + kLetters + QLatin1Char(' ') + kLetters +
                                   QLatin1Char('$'));
} // namespace

TEST(ExerciseContent, WordPairFiles) {
    QStringList files;
    for (const QString& item : ExerciseBoard::contrastItems())
        files.append(item + QStringLiteral(".txt"));
    for (const QString& item : ExerciseBoard::discriminationItems())
        files.append(QStringLiteral("by/") + item + QStringLiteral(".txt"));
    for (const QString& file : files) {
        const QStringList content = lines(file);
        EXPECT_GE(content.size(), 20) << file.toStdString();
        EXPECT_LE(content.size(), 28) << file.toStdString();
        for (const QString& line : content) {
            EXPECT_TRUE(kWordLine.match(line).hasMatch()) << file.toStdString() << ": " << line.toStdString();
            EXPECT_LE(line.size() - 2, 15) << line.toStdString();
        }
    }
}

TEST(ExerciseContent, PolyphoneLines) {
    const QStringList content = lines(QStringLiteral("dyz/dyz.txt"));
    ASSERT_EQ(content.size(), ExerciseBoard::polyphoneItems().size());
    for (int i = 0; i < content.size(); ++i) {
        const QString& line = content[i];
        const QString character = ExerciseBoard::polyphoneItems()[i];
        EXPECT_LE(line.size(), 301);
        EXPECT_TRUE(line.endsWith(u'('));
        const auto board = ExerciseBoard::polyphone(line);
        ASSERT_TRUE(board) << line.toStdString();
        const int readings = line[0].digitValue();
        EXPECT_GE(readings, 1);
        EXPECT_LE(readings, 4);
        EXPECT_EQ(line.count(u'('), readings + 1);
        for (int r = 0; r < readings; ++r) {
            EXPECT_FALSE(board->py[8 * r].isEmpty());
            EXPECT_FALSE(board->hz[8 * r + 1].isEmpty())
                << "reading " << r << " of " << character.toStdString();
        }
        for (int slot = 0; slot < ExerciseBoard::kLabels; ++slot) {
            if (!board->hz[slot].isEmpty()) {
                EXPECT_TRUE(board->hz[slot].contains(character)) << board->hz[slot].toStdString();
            }
        }
    }
}
