#include "characters/PictureCards.h"

#include <gtest/gtest.h>

using namespace zaruvi;

TEST(PictureCards, CutsACardLine) {
    struct Case {
        QString line, name, english, pinyin;
    } cases[] = {
        {u"苹果,Apple,píng guǒ "_qs, u"苹果"_qs, u"Apple"_qs, u"píng guǒ "_qs},
        // The pinyin is cut to 20 units.
        {u"西红柿,Tomato,xī hóng shì xī hóng shì"_qs, u"西红柿"_qs, u"Tomato"_qs, u"xī hóng shì xī hóng "_qs},
        // The second comma must lie within the 30 units after the first.
        {u"词,"_qs + QString(29, u'e') + u",cí"_qs, u"词"_qs, QString(29, u'e'), u"cí"_qs},
        {u"词,"_qs + QString(30, u'e') + u",cí"_qs, u"词"_qs, QString(), QString()},
        {u"名字"_qs, u"名字"_qs, QString(), QString()},
        {QString(), QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        const CardFields f = CutCardLine(c.line);
        EXPECT_EQ(f.name, c.name) << c.line.toStdString();
        EXPECT_EQ(f.english, c.english) << c.line.toStdString();
        EXPECT_EQ(f.pinyin, c.pinyin) << c.line.toStdString();
    }
}

namespace {
CardDeck deck(int count) {
    return CardDeck(count, [count](int card) { return card >= 1 && card <= count; });
}
std::array<int, 8> strip(int first) {
    return {first, first + 1, first + 2, first + 3, first + 4, first + 5, first + 6, first + 7};
}
} // namespace

TEST(PictureCards, StripButtonsFollowTheCardCount) {
    for (int count : {0, 1, 8}) {
        const CardDeck d = deck(count);
        EXPECT_FALSE(d.previousEightEnabled()) << count;
        EXPECT_FALSE(d.nextEightEnabled()) << count;
    }
    CardDeck nine = deck(9);
    EXPECT_TRUE(nine.nextEightEnabled());
    EXPECT_TRUE(nine.clickSlot(0));
    EXPECT_TRUE(nine.nextEight()); // card 9 and seven empty slots
    EXPECT_EQ(nine.slots(), strip(9));
    EXPECT_EQ(nine.card(), 9);
    EXPECT_EQ(nine.framedSlot(), 0);
    EXPECT_FALSE(nine.nextEightEnabled());
    EXPECT_TRUE(nine.previousEightEnabled());
    EXPECT_FALSE(nine.nextCardEnabled());
    EXPECT_FALSE(nine.clickSlot(1)); // an empty slot does nothing
    EXPECT_EQ(nine.card(), 9);
    EXPECT_EQ(nine.framedSlot(), 0);
}

TEST(PictureCards, PreviousEightKeepsTheShownCard) {
    CardDeck d = deck(20);
    d.nextEight();
    EXPECT_TRUE(d.clickSlot(3));
    EXPECT_EQ(d.card(), 12);
    EXPECT_TRUE(d.nextEightEnabled()); // card 17 exists
    d.previousEight();
    EXPECT_EQ(d.slots(), strip(1));
    EXPECT_EQ(d.card(), 12);
    EXPECT_EQ(d.framedSlot(), -1);
    EXPECT_FALSE(d.previousEightEnabled());
    EXPECT_TRUE(d.nextEightEnabled());
}

TEST(PictureCards, CardSteppingHidesTheFrameAndLeavesTheStrip) {
    CardDeck d = deck(10);
    EXPECT_TRUE(d.clickSlot(7));
    EXPECT_EQ(d.card(), 8);
    d.nextCard(); // past the strip's last slot
    EXPECT_EQ(d.card(), 9);
    EXPECT_EQ(d.framedSlot(), -1);
    EXPECT_EQ(d.slots(), strip(1));
    d.nextCard();
    EXPECT_FALSE(d.nextCardEnabled());
    EXPECT_TRUE(d.previousCardEnabled());
    d.clickSlot(0);
    EXPECT_FALSE(d.previousCardEnabled());
}
