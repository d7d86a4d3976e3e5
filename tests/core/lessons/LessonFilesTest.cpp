#include "lessons/LessonFiles.h"
#include "lessons/DialogueFolders.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::TempFolder;

TEST(LessonFiles, FiftyFourTitlesAndTheFilesOfALesson) {
    const QStringList& titles = LessonFiles::titles();
    ASSERT_EQ(titles.size(), LessonFiles::kLessonCount);
    EXPECT_EQ(titles.first(), u"第1课 换钱"_qs);
    EXPECT_EQ(titles[35].section(u' ', 1), titles[39].section(u' ', 1)); // lessons 36 and 40 share a title
    EXPECT_EQ(titles.last(), u"第54课 北京奥运会"_qs);
    for (int i = 0; i < titles.size(); ++i)
        EXPECT_TRUE(titles[i].startsWith(u"第%1课 "_qs.arg(i + 1))) << i;

    const AppFolder folder(u"/opt/course/"_qs);
    const LessonFiles lesson(folder, 12);
    struct Case {
        QString path, expected;
    } cases[] = {
        {lesson.text(), u"/opt/course/data/lesson/12/12.txt"_qs},
        {lesson.notes(), u"/opt/course/data/lesson/12/12_bj.txt"_qs},
        {lesson.newWords(), u"/opt/course/data/lesson/12/12_sc.txt"_qs},
        {lesson.writing(), u"/opt/course/data/lesson/12/12_sz.txt"_qs},
        {lesson.sentenceRecording(0), u"/opt/course/data/lesson/12/12-0.mp3"_qs},
        {lesson.sentenceRecording(17), u"/opt/course/data/lesson/12/12-17.mp3"_qs},
        {lesson.wordRecording(3), u"/opt/course/data/lesson/12/12-c3.mp3"_qs},
        {lesson.movie(u"hao3 "_qs), u"/opt/course/data/lesson/12/hao3 .swf"_qs},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.path, c.expected);
}

TEST(DialogueFolders, ListsSubfoldersInTheListOrderAndResortsByCodeUnits) {
    TempFolder dir;
    const QString category = dir.path() + u"data/dialog/Dining Food/"_qs;
    for (const QString& name : {u"banana"_qs, u"Apple"_qs, u"apple pie"_qs, u"Zebra"_qs, u".hidden"_qs,
                                u"Äpfel"_qs, u"10 Tea"_qs, u"9 Tea"_qs})
        ASSERT_TRUE(QDir().mkpath(category + name));
    dir.write(u"data/dialog/Dining Food/notes.txt"_qs, "a file is no dialogue");
    const AppFolder folder(dir.path());

    const QStringList listed = DialogueFolders::list(folder, u"Dining Food"_qs);
    EXPECT_EQ(listed, QStringList({u"10 Tea"_qs, u"9 Tea"_qs, u"Apple"_qs, u"apple pie"_qs, u"banana"_qs,
                                   u"Zebra"_qs, u"Äpfel"_qs}));
    EXPECT_EQ(DialogueFolders::inCodeUnitOrder(listed),
              QStringList({u"10 Tea"_qs, u"9 Tea"_qs, u"Apple"_qs, u"Zebra"_qs, u"apple pie"_qs, u"banana"_qs,
                           u"Äpfel"_qs}));

    // A missing category folder, a file in its place and an empty one all give an empty list.
    EXPECT_TRUE(DialogueFolders::list(folder, u"Shopping"_qs).isEmpty());
    dir.write(u"data/dialog/Emergencies"_qs, "not a folder");
    EXPECT_TRUE(DialogueFolders::list(folder, u"Emergencies"_qs).isEmpty());
    ASSERT_TRUE(QDir().mkpath(dir.path() + u"data/dialog/Transportation"_qs));
    EXPECT_TRUE(DialogueFolders::list(folder, u"Transportation"_qs).isEmpty());
}

TEST(DialogueFolders, CategoriesKeyAndFiles) {
    EXPECT_EQ(DialogueFolders::categories(),
              QStringList({u"Greetings Introduction"_qs, u"Looking for Places"_qs, u"Olympic Games"_qs,
                           u"Dining Food"_qs, u"Shopping"_qs, u"Thanks Apologies"_qs, u"Transportation"_qs,
                           u"Emergencies"_qs}));
    const DialogueFolders d(AppFolder(u"/opt/course"_qs), u"Shopping"_qs, u"Buying Fruit"_qs);
    EXPECT_EQ(d.key(), u"Shopping\\Buying Fruit"_qs);
    EXPECT_EQ(d.text(), u"/opt/course/data/dialog/Shopping/Buying Fruit/dialog.txt"_qs);
    EXPECT_EQ(d.newWords(), u"/opt/course/data/dialog/Shopping/Buying Fruit/newword.txt"_qs);
    EXPECT_EQ(d.sentenceRecording(3), u"/opt/course/data/dialog/Shopping/Buying Fruit/3.mp3"_qs);
    EXPECT_EQ(d.wordRecording(1), u"/opt/course/data/dialog/Shopping/Buying Fruit/sc1.mp3"_qs);
}
