#include "characters/CharacterStudy.h"

#include <QList>

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {

// Scripted draws: each call of draw() takes the next value (0 once they are used up).
struct Draws {
    QList<int> values;
    int reseeds = 0;
    CharacterStudy study(int length) {
        return CharacterStudy(
            length, [this] { ++reseeds; },
            [this](int n) {
                EXPECT_EQ(n, 6998);
                return values.isEmpty() ? 0 : values.takeFirst();
            });
    }
};

constexpr int kFullList = 7000; // 3500 characters, each followed by a separator

} // namespace

TEST(CharacterStudy, StepsInListOrderBetweenTheEnds) {
    Draws d;
    CharacterStudy s = d.study(kFullList);
    EXPECT_EQ(s.position(), 1);
    EXPECT_FALSE(s.previousEnabled());
    EXPECT_TRUE(s.nextEnabled());
    EXPECT_TRUE(s.next());
    EXPECT_EQ(s.position(), 3);
    EXPECT_TRUE(s.previousEnabled());
    s.previous();
    EXPECT_EQ(s.position(), 1);
    EXPECT_FALSE(s.previousEnabled());
    EXPECT_EQ(s.openBookmark(u"6995"_qs), CharacterStudy::BookmarkResult::Moved);
    EXPECT_EQ(s.position(), 6997);
    EXPECT_TRUE(s.nextEnabled());
    EXPECT_TRUE(s.next());
    EXPECT_EQ(s.position(), 6999); // the 3500th character
    EXPECT_FALSE(s.nextEnabled());
    EXPECT_FALSE(s.next()); // never past the end
    EXPECT_EQ(s.position(), 6999);
    s.previous();
    EXPECT_EQ(s.position(), 6997);
    EXPECT_TRUE(s.nextEnabled());
    EXPECT_EQ(d.reseeds, 0);
}

TEST(CharacterStudy, RandomStepsUseEvenDrawsOnly) {
    struct Case {
        bool next;
        QList<int> draws;
        int position;
        int reseeds;
        bool previousEnabled;
    } cases[] = {
        {true, {5, 6997, 6996}, 6997, 3, true}, // the highest even draw: the 3499th character
        {true, {0}, 1, 1, true},
        {false, {6996}, 6995, 1, true}, // Previous never reaches the 3499th character
        {false, {1, 2}, 1, 2, false},
        {false, {0}, -1, 1, false}, // reads as the first character
    };
    for (const Case& c : cases) {
        Draws d;
        d.values = c.draws;
        CharacterStudy s = d.study(kFullList);
        s.next(); // position 3, Previous enabled
        s.setOrder(CharacterStudy::Order::Random);
        if (c.next)
            EXPECT_TRUE(s.next());
        else
            s.previous();
        EXPECT_EQ(s.position(), c.position) << c.draws.first();
        EXPECT_EQ(d.reseeds, c.reseeds) << c.draws.first();
        EXPECT_EQ(s.previousEnabled(), c.previousEnabled) << c.draws.first();
        EXPECT_TRUE(s.nextEnabled());
    }
}

TEST(CharacterStudy, PreviousDrawingZeroThenNextInListOrderShowsTheFirstCharacter) {
    Draws d;
    d.values = {0};
    CharacterStudy s = d.study(kFullList);
    s.next();
    s.setOrder(CharacterStudy::Order::Random);
    s.previous();
    EXPECT_EQ(s.position(), -1);
    EXPECT_FALSE(s.previousEnabled());
    s.setOrder(CharacterStudy::Order::List);
    EXPECT_TRUE(s.next());
    EXPECT_EQ(s.position(), 1);
    EXPECT_TRUE(s.previousEnabled());
}

TEST(CharacterStudy, BookmarkIsThePositionLessTwo) {
    Draws d;
    CharacterStudy s = d.study(kFullList);
    EXPECT_EQ(s.bookmark(), u"-1"_qs);
    s.next();
    s.next();
    s.next();
    EXPECT_EQ(s.position(), 7);
    EXPECT_EQ(s.bookmark(), u"5"_qs);

    struct Case {
        std::optional<QString> stored;
        CharacterStudy::BookmarkResult result;
        int position;
    } cases[] = {
        {std::nullopt, CharacterStudy::BookmarkResult::Moved, 1}, // none saved: the first character
        {QString(), CharacterStudy::BookmarkResult::Invalid, 7},  // saved, but empty
        {u"   "_qs, CharacterStudy::BookmarkResult::Invalid, 7},
        {u"-1"_qs, CharacterStudy::BookmarkResult::Moved, 1},
        {u"5"_qs, CharacterStudy::BookmarkResult::Moved, 7},
        {u" 11 "_qs, CharacterStudy::BookmarkResult::Moved, 13},
        {u"abc"_qs, CharacterStudy::BookmarkResult::Invalid, 7},
        {u"4.5"_qs, CharacterStudy::BookmarkResult::Invalid, 7},
        {u"7000"_qs, CharacterStudy::BookmarkResult::NotMoved, 7}, // past the end of the list
    };
    for (const Case& c : cases) {
        CharacterStudy t = s;
        const std::string name = c.stored ? "'" + c.stored->toStdString() + "'" : "none";
        EXPECT_EQ(t.openBookmark(c.stored), c.result) << name;
        EXPECT_EQ(t.position(), c.position) << name;
    }
}

TEST(CharacterStudy, RandomBookmarkIgnoresTheStoredValue) {
    Draws d;
    d.values = {40};
    CharacterStudy s = d.study(kFullList);
    s.setOrder(CharacterStudy::Order::Random);
    EXPECT_EQ(s.openBookmark(u"5"_qs), CharacterStudy::BookmarkResult::Moved);
    EXPECT_EQ(s.position(), 41);
}

TEST(CharacterStudy, ShortOrEmptyListsNeverLoop) {
    Draws d;
    CharacterStudy empty = d.study(0);
    EXPECT_FALSE(empty.next());
    CharacterStudy shortList = d.study(4); // two characters
    EXPECT_TRUE(shortList.next());
    EXPECT_EQ(shortList.position(), 3);
    EXPECT_FALSE(shortList.nextEnabled());
    EXPECT_FALSE(shortList.next());
    EXPECT_EQ(shortList.position(), 3);
    d.values = {100, 2};
    shortList.setOrder(CharacterStudy::Order::Random);
    EXPECT_TRUE(shortList.next()); // 101 lies past the end and is drawn again
    EXPECT_EQ(shortList.position(), 3);
}
