#include "characters/StrokeMatcher.h"
#include "characters/StrokeQuiz.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zaruvi {

void PrintTo(StrokeVerdict v, std::ostream* os) {
    *os << StrokeVerdictName(v);
}

namespace {

// Small characters drawn by hand in glyph units (y up), medians only: what the matcher reads.
CharacterStrokes character(const QString& ch, const QList<QList<QPoint>>& medians) {
    CharacterStrokes out;
    out.character = ch;
    for (const QList<QPoint>& m : medians) {
        Stroke s;
        s.median = m;
        s.outline.commands = "MZ";
        s.outline.points = {m.front()};
        out.strokes.append(s);
    }
    return out;
}

// 十: a horizontal, then a vertical through it.
const CharacterStrokes kShi =
    character(QStringLiteral("十"), {{{120, 420}, {900, 430}}, {{505, 800}, {500, -60}}});
// 三: three horizontals, the last the longest.
const CharacterStrokes kSan = character(
    QStringLiteral("三"), {{{250, 700}, {770, 705}}, {{300, 430}, {720, 435}}, {{120, 80}, {900, 90}}});
// 二 written tight: two horizontals close enough that either passes for the other on its own.
const CharacterStrokes kEr =
    character(QStringLiteral("二"), {{{300, 560}, {720, 565}}, {{280, 390}, {740, 395}}});
// 小: a vertical hook, a dot on the left, a dot on the right.
const CharacterStrokes kXiao =
    character(QStringLiteral("小"),
              {{{510, 820}, {505, 0}, {440, 40}}, {{300, 520}, {220, 320}}, {{720, 560}, {800, 380}}});
// 口: vertical, horizontal turning down, bottom horizontal.
const CharacterStrokes kKou =
    character(QStringLiteral("口"),
              {{{220, 700}, {230, 80}}, {{230, 700}, {780, 710}, {770, 90}}, {{240, 120}, {760, 120}}});

QList<QPointF> line(QPointF from, QPointF to, int points = 12) {
    QList<QPointF> out;
    for (int i = 0; i < points; ++i)
        out.append(from + (to - from) * (double(i) / (points - 1)));
    return out;
}

// The median with a shaky hand: a zigzag across the line and a little shift.
QList<QPointF> shaky(const QList<QPoint>& median, double amplitude = 14, QPointF shift = {12, -10}) {
    QList<QPointF> out = StrokeMatcher::resample(StrokeMatcher::toPointF(median), 24);
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i] += shift + QPointF((i % 2 ? 1 : -1) * amplitude * 0.6, (i % 3 - 1) * amplitude);
    return out;
}

QList<QPointF> reversed(QList<QPointF> points) {
    std::reverse(points.begin(), points.end());
    return points;
}

QList<QPointF> points(const QList<QPoint>& median) {
    return StrokeMatcher::toPointF(median);
}

TEST(StrokeMatcher, JudgesStrokesAsAHandWritesThem) {
    const struct {
        const char* what;
        const CharacterStrokes& character;
        int expected;
        QList<QPointF> drawn;
        StrokeVerdict verdict;
    } cases[] = {
        {"exact median", kShi, 0, points(kShi.strokes[0].median), StrokeVerdict::Accepted},
        {"shaky and shifted horizontal", kShi, 0, shaky(kShi.strokes[0].median), StrokeVerdict::Accepted},
        {"shaky vertical", kShi, 1, shaky(kShi.strokes[1].median), StrokeVerdict::Accepted},
        {"slow start: points bunched at the beginning", kShi, 0,
         line({120, 420}, {130, 421}, 20) + line({140, 421}, {900, 430}, 3), StrokeVerdict::Accepted},
        {"a little short and long", kSan, 1, line({330, 440}, {690, 430}), StrokeVerdict::Accepted},
        {"shaky bent stroke", kKou, 1, shaky(kKou.strokes[1].median, 10), StrokeVerdict::Accepted},
        {"dot drawn as a short dash", kXiao, 1, line({310, 530}, {230, 300}), StrokeVerdict::Accepted},

        {"reversed horizontal", kShi, 0, reversed(shaky(kShi.strokes[0].median)),
         StrokeVerdict::WrongDirection},
        {"reversed vertical", kShi, 1, reversed(points(kShi.strokes[1].median)),
         StrokeVerdict::WrongDirection},
        {"reversed dot", kXiao, 2, reversed(points(kXiao.strokes[2].median)), StrokeVerdict::WrongDirection},
        {"vertical before the horizontal", kShi, 0, shaky(kShi.strokes[1].median),
         StrokeVerdict::WrongDirection},
        {"middle horizontal of 三 first", kSan, 0, shaky(kSan.strokes[1].median), StrokeVerdict::WrongShape},
        {"bottom horizontal of 三 second", kSan, 1, points(kSan.strokes[2].median),
         StrokeVerdict::WrongShape},
        {"close second horizontal of 二 first", kEr, 0, shaky(kEr.strokes[1].median),
         StrokeVerdict::OtherStroke},
        {"close first horizontal of 二 second", kEr, 1, points(kEr.strokes[0].median),
         StrokeVerdict::OtherStroke},
        {"right dot where the left one belongs", kXiao, 1, points(kXiao.strokes[2].median),
         StrokeVerdict::WrongShape},
        {"too short: a third of the horizontal", kShi, 0, line({120, 420}, {380, 423}),
         StrokeVerdict::TooShort},
        {"a dot for a line", kSan, 2, line({120, 80}, {170, 60}, 4), StrokeVerdict::TooShort},
        {"a line for a dot", kXiao, 1, line({300, 520}, {20, -100}), StrokeVerdict::TooLong},
        {"a single click", kShi, 0, {QPointF(500, 420)}, StrokeVerdict::TooShort},
        {"bent stroke drawn straight", kKou, 1, line({230, 700}, {780, 710}), StrokeVerdict::WrongShape},
        {"the right side of 口 for its top", kKou, 1, line({780, 710}, {770, 90}), StrokeVerdict::WrongShape},
        {"horizontal in the wrong place", kShi, 0, line({120, 820}, {900, 830}), StrokeVerdict::WrongShape},
    };
    for (const auto& c : cases) {
        const StrokeJudgement j = StrokeMatcher::judge(c.drawn, c.character, c.expected);
        EXPECT_EQ(j.verdict, c.verdict) << c.what << ": shape " << j.shape << ", angle " << j.angle
                                        << ", length ratio " << j.lengthRatio << ", closest " << j.closest;
        EXPECT_EQ(j.expected, c.expected) << c.what;
    }
}

TEST(StrokeMatcher, ResamplesEvenlyAlongTheLength) {
    const QList<QPointF> r = StrokeMatcher::resample({{0, 0}, {10, 0}, {10, 30}}, 5);
    const QList<QPointF> expected = {{0, 0}, {10, 0}, {10, 10}, {10, 20}, {10, 30}};
    ASSERT_EQ(r.size(), expected.size());
    for (qsizetype i = 0; i < r.size(); ++i) {
        EXPECT_NEAR(r[i].x(), expected[i].x(), 1e-9) << i;
        EXPECT_NEAR(r[i].y(), expected[i].y(), 1e-9) << i;
    }
    EXPECT_EQ(StrokeMatcher::resample({{4, 5}}, 3), (QList<QPointF>{{4, 5}, {4, 5}, {4, 5}}));
    EXPECT_TRUE(StrokeMatcher::resample({}, 3).isEmpty());
    // Fréchet: the largest gap a coupled walk along both curves must bridge.
    EXPECT_DOUBLE_EQ(StrokeMatcher::frechet({{0, 0}, {10, 0}}, {{0, 3}, {10, 4}}), 4);
    EXPECT_DOUBLE_EQ(StrokeMatcher::frechet({{0, 0}, {10, 0}}, {{10, 0}, {0, 0}}), 10);
}

TEST(StrokeQuiz, CountsMissesHintsAndFirstTimeStrokes) {
    StrokeQuiz quiz(kSan);
    EXPECT_TRUE(quiz.submit(shaky(kSan.strokes[0].median)).accepted());
    // Three misses on the second stroke bring its hint; the hint stays until the stroke is written.
    for (int miss = 1; miss <= 3; ++miss) {
        EXPECT_FALSE(quiz.hintDue()) << miss;
        EXPECT_FALSE(quiz.submit(reversed(points(kSan.strokes[1].median))).accepted()) << miss;
        EXPECT_EQ(quiz.missesOnCurrent(), miss);
        EXPECT_EQ(quiz.current(), 1);
    }
    EXPECT_TRUE(quiz.hintDue());
    EXPECT_FALSE(quiz.submit(points(kSan.strokes[2].median)).accepted());
    EXPECT_TRUE(quiz.hintDue());
    EXPECT_TRUE(quiz.submit(points(kSan.strokes[1].median)).accepted());
    EXPECT_FALSE(quiz.hintDue());
    EXPECT_EQ(quiz.missesOnCurrent(), 0);
    EXPECT_TRUE(quiz.submit(points(kSan.strokes[2].median)).accepted());
    EXPECT_TRUE(quiz.finished());
    EXPECT_EQ(quiz.rightFirstTime(), 2);
    EXPECT_EQ(quiz.hintsUsed(), 1);
    // Nothing more is judged once the character is written.
    EXPECT_EQ(quiz.submit(points(kSan.strokes[2].median)).expected, -1);
    EXPECT_EQ(quiz.current(), 3);
}

// A learner who writes the whole character larger and lower: the first strokes tell the quiz how much,
// and a later stroke is judged where the learner puts it, not where the character has it.
TEST(StrokeQuiz, FollowsAWholeCharacterWrittenLargerAndShifted) {
    const auto writeAs = [](const QList<QPoint>& median) {
        QList<QPointF> out;
        for (const QPointF p : StrokeMatcher::toPointF(median))
            out.append(QPointF(512, 389) + (p - QPointF(512, 389)) * 1.25 + QPointF(40, -100));
        return out;
    };
    StrokeQuiz quiz(kKou);
    for (int i = 0; i < 2; ++i) {
        const StrokeJudgement j = quiz.submit(writeAs(kKou.strokes[i].median));
        EXPECT_TRUE(j.accepted()) << i << ": " << StrokeVerdictName(j.verdict) << ", shape " << j.shape;
    }
    EXPECT_NEAR(quiz.fittedScale(), 1.25, 0.01);
    EXPECT_NEAR(quiz.fittedShift().x(), 512 * -0.25 + 40, 1);
    EXPECT_NEAR(quiz.fittedShift().y(), 389 * -0.25 - 100, 1);

    // The third stroke lies on the character once the fit is undone; judged as drawn it is far off.
    const StrokeJudgement fitted = quiz.submit(writeAs(kKou.strokes[2].median));
    EXPECT_TRUE(fitted.accepted());
    EXPECT_LT(fitted.shape, 0.01);
    EXPECT_GT(StrokeMatcher::judge(writeAs(kKou.strokes[2].median), kKou, 2).shape, 0.15);
    EXPECT_TRUE(quiz.finished());
}

} // namespace
} // namespace zaruvi
