#include "course_data/AppFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::TempFolder;

TEST(AppFolder, SlashesAndDoubledSeparatorsResolveAlike) {
    TempFolder dir;
    const QString real = dir.write(u"data/pinyin/b.swf"_qs, "x");
    const AppFolder folder(dir.path());
    EXPECT_TRUE(folder.folder().endsWith(u'/'));
    for (const QString& rel : {u"data\\pinyin\\b.swf"_qs, u"/data/pinyin/b.swf"_qs, u"data/pinyin/b.swf"_qs,
                               u"data\\\\pinyin//b.swf"_qs})
        EXPECT_EQ(folder.path(rel), real) << rel.toStdString();
    EXPECT_EQ(folder.dataPath(u"pinyin\\b.swf"_qs), real);
}

TEST(AppFolder, ResolvesLetterCaseComponentByComponent) {
    TempFolder dir;
    const QString real = dir.write(u"data/Poems/poems.txt"_qs, "x");
    const AppFolder folder(dir.path());
    EXPECT_EQ(folder.path(u"DATA\\poems\\POEMS.TXT"_qs), real);
    // A path that matches nothing keeps the unmatched rest as written.
    EXPECT_EQ(folder.path(u"data\\poems\\none.txt"_qs), dir.path() + u"data/Poems/none.txt"_qs);
    EXPECT_EQ(folder.path(u"nothing\\here.txt"_qs), dir.path() + u"nothing/here.txt"_qs);
}

TEST(AppFolder, ExactMatchWinsOverOtherCases) {
    TempFolder dir;
    dir.write(u"data/A.txt"_qs, "upper");
    const QString lower = dir.write(u"data/a.txt"_qs, "lower");
    EXPECT_EQ(AppFolder(dir.path()).path(u"data/a.txt"_qs), lower);
}
