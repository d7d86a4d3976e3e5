#include "lessons/LessonPage.h"
#include "audio/SdlAudioEngine.h"
#include "lessons/LessonText.h"
#include "support/AudioTestEnv.h"
#include "support/TestAudio.h"
#include "swf/SwfPlayer.h"
#include "ui/lessons/LessonFixture.h"

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::LessonFixture;

namespace {

constexpr int kSentences = 3;

// Lesson 1 with three sentences, notes, three new words and three writing items, every recording present.
struct LessonPageFixture : LessonFixture {
    std::unique_ptr<LessonPage> page;

    explicit LessonPageFixture(AudioEngine* engine = nullptr, bool recordings = true)
        : LessonFixture(engine) {
        write(u"data/lesson/1/1.txt"_qs, text(kSentences));
        write(u"data/lesson/1/1_bj.txt"_qs, {u"Notes on lesson 1"_qs, QString(), u"1. 吗 (ma)"_qs});
        write(u"data/lesson/1/1_sc.txt"_qs,
              {u"1.换钱 huàn qián v. to exchange money"_qs, u"你好 nǐ hǎo ph. hello"_qs,
               u"3.营业员 yíngyèyuán n. clerk"_qs});
        write(u"data/lesson/1/1_sz.txt"_qs, {u"1.换 huan4"_qs, u"2.钱 qian2 "_qs, u"钱 qian2"_qs});
        if (recordings) {
            for (int k = 0; k <= kSentences; ++k)
                writeSound(u"data/lesson/1/1-%1.mp3"_qs.arg(k));
            for (int i = 0; i < 3; ++i)
                writeSound(u"data/lesson/1/1-c%1.mp3"_qs.arg(i));
        }
        page = std::make_unique<LessonPage>(context, &window);
        page->setGeometry(0, 0, 784, 596);
        window.show();
    }

    QLabel* line(int j) const { return page->textLabels().at(j - 1); }
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2)); }
};

} // namespace

TEST(LessonPage, ConstructsWithoutReadingAnyFile) {
    LessonFixture f;
    f.dir.write(u"data/lesson"_qs, "a file where the lesson folder should be");
    LessonPage page(f.context, &f.window);
    EXPECT_EQ(page.Cmb_selectlesson->count(), 54);
    EXPECT_EQ(page.Cmb_selectlesson->currentIndex(), 0);
    EXPECT_TRUE(page.textLabels().isEmpty());
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    EXPECT_EQ(page.Timer1->interval(), 200);
    EXPECT_EQ(page.Timer1->objectName(), u"Timer1"_qs);
    EXPECT_EQ(page.TntImage9->pictureName(), u"class1"_qs);
}

TEST(LessonPage, BuildsTheTextInThreeLineGroupsWithTheTitleCentred) {
    LessonPageFixture f;
    f.page->enter();
    ASSERT_EQ(f.page->textLabels().size(), 3 + 3 * kSentences);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    const int visible = f.page->TntScrollBox1->viewport()->width();
    for (int j = 1; j <= 3; ++j) {
        QLabel* l = f.line(j);
        EXPECT_NEAR(l->x() + l->width() / 2, visible / 2, 1) << j;
        EXPECT_TRUE(l->font().bold()) << j;
        EXPECT_EQ(l->font().pointSize(), 14) << j;
    }
    EXPECT_EQ(f.line(2)->text(), u"换钱"_qs);
    struct Expect {
        int line;
        QString caption;
        int top;
        int pointSize;
    } rows[] = {
        {1, u"Huàn qián"_qs, 0, 14},
        {4, u"    Mǎlì: Jùzi 1."_qs, 82, 13},
        {5, u"1.玛丽：句子1。"_qs, 107, 12},
        {6, u"    Mary: Sentence 1."_qs, 132, 13},
        {11, u"3.玛丽：句子3。"_qs, 25 * 10 + 7 * 3, 12},
    };
    for (const Expect& e : rows) {
        QLabel* l = f.line(e.line);
        EXPECT_EQ(l->text(), e.caption) << e.line;
        EXPECT_EQ(l->y(), e.top) << e.line;
        EXPECT_EQ(l->font().pointSize(), e.pointSize) << e.line;
        if (e.line > 3) {
            EXPECT_EQ(l->x(), 10) << e.line;
        }
    }
    // A speaker beside the title sentence and every numbered sentence.
    EXPECT_EQ(f.page->textSpeakers().keys(), QList<int>({2, 5, 8, 11}));
    const ImageControl* title = f.page->textSpeakers().value(2);
    EXPECT_EQ(title->pos(), QPoint(f.line(2)->x() + f.line(2)->width(), f.line(2)->y() - 1));
    const ImageControl* first = f.page->textSpeakers().value(5);
    EXPECT_EQ(first->pos(), QPoint(f.line(5)->width() + 5, f.line(5)->y() - 5));
    EXPECT_EQ(first->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(f.line(5)->cursor().shape(), Qt::PointingHandCursor);

    ASSERT_TRUE(f.page->qwld && f.page->img_Luyin);
    EXPECT_EQ(f.page->qwld->pos(), QPoint(20, 20));
    EXPECT_EQ(f.page->qwld->toolTip(), u"Read the whole text in Chinese"_qs);
    EXPECT_EQ(f.page->qwld->pictureName(), u"img_qwld"_qs);
    EXPECT_EQ(f.page->img_Luyin->pos(), QPoint(50, 20));
    EXPECT_EQ(f.page->img_Luyin->toolTip(), u"Record"_qs);
    EXPECT_EQ(f.page->img_Luyin->pictureName(), u"imgHt"_qs);
    EXPECT_FALSE(f.page->qwld->geometry().intersects(f.page->img_Luyin->geometry()));
    // The buttons scroll with the text.
    EXPECT_EQ(f.page->qwld->parentWidget(), f.page->TntScrollBox1->widget());

    EXPECT_EQ(f.page->Memo_bj->toPlainText(), u"Notes on lesson 1\n\n1. 吗 (ma)"_qs);
}

TEST(LessonPage, OnlySentenceLinesPlayWhenClicked) {
    LessonPageFixture f;
    f.page->enter();
    struct Case {
        int line;
        QString played;
        QString pinyin;
    } cases[] = {
        {1, QString(), QString()}, {2, u"1-0.mp3"_qs, u"Huàn qián"_qs}, {3, QString(), QString()},
        {4, QString(), QString()}, {5, u"1-1.mp3"_qs, u"Jùzi 1."_qs}, // the speaker's name is not spoken
        {6, QString(), QString()}, {11, u"1-3.mp3"_qs, u"Jùzi 3."_qs},  {12, QString(), QString()},
    };
    for (const Case& c : cases) {
        f.played.clear();
        f.pinyin.clear();
        f.click(f.line(c.line));
        EXPECT_EQ(f.played, c.played.isEmpty() ? QStringList() : QStringList(c.played)) << c.line;
        EXPECT_EQ(f.pinyin, c.pinyin.isEmpty() ? QStringList() : QStringList(c.pinyin)) << c.line;
        EXPECT_EQ(LessonFixture::isRed(f.line(c.line)), !c.played.isEmpty()) << c.line;
    }
    f.played.clear();
    f.click(f.page->textSpeakers().value(8));
    EXPECT_EQ(f.played, QStringList(u"1-2.mp3"_qs));
    EXPECT_TRUE(LessonFixture::isRed(f.line(8)));
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    // Red until the lesson is built again.
    f.page->Cmb_selectlessonChange();
    EXPECT_FALSE(LessonFixture::isRed(f.line(8)));
}

namespace {
// Message boxes that note, for each one shown, whether a watched label was red by then.
struct WatchingDialogs final : Dialogs {
    FakeDialogs log;
    std::function<bool()> watched = [] { return false; };
    QList<bool> redWhenShown;
    Answer message(QWidget* parent, Icon icon, const QString& caption, const QString& text,
                   Buttons buttons) override {
        redWhenShown.append(watched());
        return log.message(parent, icon, caption, text, buttons);
    }
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
};
} // namespace

TEST(LessonPage, AMissingSentenceRecordingTurnsTheLabelRedThenShowsTheMessage) {
    LessonPageFixture f(nullptr, false);
    WatchingDialogs dialogs;
    f.context.dialogs = &dialogs;
    f.page = std::make_unique<LessonPage>(f.context, &f.window);
    f.page->enter();
    dialogs.watched = [&] { return LessonFixture::isRed(f.line(5)); };
    f.click(f.line(5));
    EXPECT_EQ(dialogs.redWhenShown, QList<bool>({true}));
    ASSERT_EQ(dialogs.log.shown.size(), 1);
    EXPECT_EQ(dialogs.log.shown[0].icon, Dialogs::Icon::Error);
    EXPECT_EQ(dialogs.log.shown[0].caption, u"Error"_qs);
    EXPECT_EQ(dialogs.log.shown[0].text, u"File does not exist."_qs);
    EXPECT_EQ(dialogs.log.shown[0].buttons, Dialogs::Buttons::YesNo);
    EXPECT_TRUE(f.played.isEmpty());

    // The speakers, the words and the read-aloud test for nothing: they play nothing and say nothing.
    f.click(f.page->textSpeakers().value(8));
    EXPECT_EQ(f.played, QStringList(u"1-2.mp3"_qs));
    EXPECT_TRUE(LessonFixture::isRed(f.line(8)));
    EXPECT_FALSE(f.playing());
    f.click(f.page->wordLabels().at(0));
    EXPECT_EQ(f.played.last(), u"1-c0.mp3"_qs);
    f.page->qwldClick();
    for (int i = 0; i < 40 && f.page->readAloud().isReading(); ++i)
        f.page->Timer1Timer();
    EXPECT_FALSE(f.page->readAloud().isReading());
    EXPECT_EQ(f.played.mid(2), QStringList({u"1-0.mp3"_qs, u"1-1.mp3"_qs, u"1-2.mp3"_qs, u"1-3.mp3"_qs}));
    EXPECT_EQ(dialogs.log.shown.size(), 1);
}

TEST(LessonPage, ReadAloudPlaysTheTitleThenEverySentenceInOrderAndReturnsToIdle) {
    LessonPageFixture f;
    f.page->enter();
    f.page->qwldClick();
    EXPECT_TRUE(f.page->Timer1->isActive());
    EXPECT_EQ(f.page->qwld->toolTip(), u"Stop"_qs);
    EXPECT_EQ(f.page->qwld->pictureName(), u"imgStop"_qs);
    QStringList colours; // the sentence labels as each recording starts: b blue, r red, - black
    int ticks = 0;
    while (f.page->readAloud().isReading() && ticks < 100) {
        const int before = int(f.played.size());
        f.page->Timer1Timer();
        ++ticks;
        if (f.played.size() > before) {
            QString c;
            for (int j : {2, 5, 8, 11})
                c += LessonFixture::isBlue(f.line(j)) ? u'b' : LessonFixture::isRed(f.line(j)) ? u'r' : u'-';
            colours.append(c);
            // The busy test holds the next sentence back until this one has ended.
            f.page->Timer1Timer();
            f.page->Timer1Timer();
            EXPECT_EQ(f.played.size(), before + 1);
            f.finishPlaying();
        }
    }
    EXPECT_EQ(f.played, QStringList({u"1-0.mp3"_qs, u"1-1.mp3"_qs, u"1-2.mp3"_qs, u"1-3.mp3"_qs}));
    EXPECT_EQ(f.pinyin, QStringList({u"Huàn qián"_qs, u"Jùzi 1."_qs, u"Jùzi 2."_qs, u"Jùzi 3."_qs}));
    EXPECT_EQ(colours, QStringList({u"b---"_qs, u"rb--"_qs, u"rrb-"_qs, u"rrrb"_qs}));
    for (int j : {2, 5, 8, 11})
        EXPECT_TRUE(LessonFixture::isRed(f.line(j))) << j;
    EXPECT_FALSE(f.page->Timer1->isActive());
    EXPECT_EQ(f.page->qwld->toolTip(), u"Read the whole text in Chinese"_qs);
    EXPECT_EQ(f.page->qwld->pictureName(), u"img_qwld"_qs);
}

TEST(LessonPage, ReadAloudStopsOnASecondClickAndOnALessonChangeButNotWhenThePageIsLeft) {
    LessonPageFixture f;
    f.page->enter();
    f.page->qwldClick();
    for (int i = 0; i < 3; ++i)
        f.page->Timer1Timer();
    ASSERT_TRUE(f.playing());
    f.page->hide(); // another page: reading goes on
    EXPECT_TRUE(f.page->Timer1->isActive());
    f.page->show();

    f.page->qwldClick(); // stop: the recording stops at once
    EXPECT_FALSE(f.playing());
    EXPECT_FALSE(f.page->Timer1->isActive());
    EXPECT_TRUE(LessonFixture::isRed(f.line(2)));
    EXPECT_EQ(f.page->qwld->toolTip(), u"Read the whole text in Chinese"_qs);
    EXPECT_EQ(f.page->qwld->pictureName(), u"img_qwld"_qs);

    f.page->qwldClick(); // reading again starts from the title and first silences what plays
    f.page->myImageClick(8);
    ASSERT_TRUE(f.playing());
    f.page->Timer1Timer();
    EXPECT_EQ(f.page->readAloud().position(), 0); // waits for the clicked sentence
    f.finishPlaying();
    for (int i = 0; i < 3; ++i)
        f.page->Timer1Timer();
    EXPECT_EQ(f.played.last(), u"1-0.mp3"_qs);
    ASSERT_TRUE(f.playing());

    // Another lesson: reading stops, the sentence plays to its end, the new button is idle.
    f.write(u"data/lesson/2/2.txt"_qs, LessonFixture::text(1, u"吃烤鸭"_qs));
    f.page->Cmb_selectlesson->setCurrentIndex(1);
    f.page->Cmb_selectlessonChange();
    EXPECT_FALSE(f.page->Timer1->isActive());
    EXPECT_FALSE(f.page->readAloud().isReading());
    EXPECT_TRUE(f.playing());
    EXPECT_EQ(f.page->qwld->toolTip(), u"Read the whole text in Chinese"_qs);
    EXPECT_EQ(f.page->qwld->pictureName(), u"img_qwld"_qs);
    EXPECT_EQ(f.line(2)->text(), u"吃烤鸭"_qs);
    EXPECT_EQ(f.dialogs.texts(), QStringList(u"File does not exist."_qs)); // lesson 2 has no notes
}

TEST(LessonPage, NewWordsSplitAtTheFirstSpaceAndOnlyNumberedWordsReactThemselves) {
    LessonPageFixture f;
    f.page->enter();
    ASSERT_EQ(f.page->wordLabels().size(), 3);
    QLabel* word = f.page->wordLabels().at(0);
    QLabel* rest = f.page->restLabels().at(0);
    EXPECT_EQ(word->text(), u"1.换钱"_qs);
    EXPECT_EQ(rest->text(), u"huàn qián v. to exchange money"_qs);
    EXPECT_EQ(word->pos(), QPoint(10, 10));
    EXPECT_EQ(rest->pos(), QPoint(word->width() + 20, 10));
    EXPECT_EQ(f.page->wordSpeakers().at(0)->pos(), QPoint(word->width() + rest->width() + 30, 7));
    EXPECT_EQ(f.page->wordLabels().at(2)->y(), 70);

    enum Column { Word, Rest, Speaker };
    struct Case {
        Column column;
        int index;
        bool plays;
    } cases[] = {
        {Word, 0, true},  // numbered
        {Word, 1, false}, // no number: the word itself does not react
        {Rest, 1, true},  // its rest and speaker still play it
        {Speaker, 1, true}, {Rest, 2, true}, {Speaker, 0, true},
    };
    for (const Case& c : cases) {
        f.page->Cmb_selectlessonChange(); // every label black again
        f.played.clear();
        QWidget* control = c.column == Word   ? static_cast<QWidget*>(f.page->wordLabels().at(c.index))
                           : c.column == Rest ? static_cast<QWidget*>(f.page->restLabels().at(c.index))
                                              : f.page->wordSpeakers().at(c.index);
        f.click(control);
        EXPECT_EQ(f.played, c.plays ? QStringList(u"1-c%1.mp3"_qs.arg(c.index)) : QStringList())
            << c.column << " " << c.index;
        EXPECT_EQ(LessonFixture::isRed(f.page->wordLabels().at(c.index)), c.plays)
            << c.column << " " << c.index;
    }
    f.click(f.page->wordLabels().at(0));
    EXPECT_EQ(f.pinyin.last(), u"huàn qián"_qs);
}

TEST(LessonPage, WritingItemsInTwoColumnsWithTheMovieNamedByTheTextAfterTheFirstSpace) {
    LessonPageFixture f;
    f.page->enter();
    const QList<ClickLabel*>& captions = f.page->writingCaptions();
    const QList<SwfPlayer*>& players = f.page->writingPlayers();
    ASSERT_EQ(captions.size(), 3);
    ASSERT_EQ(players.size(), 3);
    const QString folder = f.dir.path() + u"data/lesson/1/"_qs;
    struct Expect {
        QString caption;
        QPoint captionAt;
        QPoint movieAt;
        QString movie;
    } items[] = {
        {u"1.换"_qs, {50, 45}, {80, 20}, folder + u"huan4.swf"_qs},
        {u"2.钱"_qs,
         {350, 45},
         {380, 20},
         folder + u"qian2 .swf"_qs}, // the trailing blank belongs to the name
        {u"钱"_qs, {50, 245}, {80, 220}, folder + u"qian2.swf"_qs},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(captions[i]->text(), items[i].caption) << i;
        EXPECT_EQ(captions[i]->pos(), items[i].captionAt) << i;
        EXPECT_EQ(players[i]->pos(), items[i].movieAt) << i;
        EXPECT_EQ(players[i]->movie(), items[i].movie) << i;
        EXPECT_EQ(captions[i]->font().pointSize(), 15) << i;
    }
    // The digit test: an unnumbered caption does not react; a numbered one plays the word of its line.
    f.click(captions[2]);
    EXPECT_TRUE(f.played.isEmpty());
    EXPECT_FALSE(LessonFixture::isRed(captions[2]));
    f.click(captions[1]);
    EXPECT_EQ(f.played, QStringList(u"1-c1.mp3"_qs));
    EXPECT_TRUE(LessonFixture::isRed(captions[1]));
}

TEST(LessonPage, TabsShowOneViewEachAndTheMoviesOnlyWhileTheirViewShows) {
    LessonPageFixture f;
    f.page->enter();
    struct Case {
        ImageControl* tab;
        QWidget* view;
        QString strip;
    } cases[] = {
        {f.page->Img_write, f.page->Tntbox_write, u"class4"_qs},
        {f.page->Img_bj, f.page->Memo_bj, u"class2"_qs},
        {f.page->Img_sc, f.page->ScrollBox_sc, u"class3"_qs},
        {f.page->Img_kw, f.page->TntScrollBox1, u"class1"_qs},
    };
    const QWidget* views[] = {f.page->TntScrollBox1, f.page->Memo_bj, f.page->ScrollBox_sc,
                              f.page->Tntbox_write};
    for (const Case& c : cases) {
        f.click(c.tab);
        EXPECT_EQ(f.page->TntImage9->pictureName(), c.strip);
        for (const QWidget* v : views)
            EXPECT_EQ(v->isVisible(), v == c.view)
                << c.strip.toStdString() << " " << v->objectName().toStdString();
        for (const SwfPlayer* p : f.page->writingPlayers())
            EXPECT_EQ(p->isVisible(), c.view == f.page->Tntbox_write);
    }
    // Entering the page again rebuilds the lesson and keeps the view that was showing.
    f.click(f.page->Img_write);
    f.page->enter();
    EXPECT_TRUE(f.page->Tntbox_write->isVisible());
    EXPECT_FALSE(f.page->TntScrollBox1->isVisible());
    EXPECT_EQ(f.page->TntImage9->pictureName(), u"class4"_qs);
    ASSERT_EQ(f.page->writingPlayers().size(), 3);
    EXPECT_TRUE(f.page->writingPlayers().at(0)->isVisible());
    f.page->hide(); // another page of the window
    EXPECT_FALSE(f.page->writingPlayers().at(0)->isVisible());
}

TEST(LessonPage, TheRecordButtonShowsAndHidesTheRecordingPanel) {
    LessonPageFixture f;
    f.page->enter();
    f.click(f.page->img_Luyin);
    f.click(f.page->img_Luyin);
    EXPECT_EQ(f.panelToggles, 2);
}

TEST(LessonPage, AFileThatCannotBeReadEndsTheBuildingOnceAndKeepsWhatCameBefore) {
    struct Case {
        const char* missing;
        int textLines;
        bool notes;
        int words;
    } cases[] = {
        {"1_sz.txt", 12, true, 3},
        {"1_sc.txt", 12, true, 0},
        {"1_bj.txt", 12, false, 0},
        {"1.txt", 0, false, 0},
    };
    for (const Case& c : cases) {
        LessonPageFixture f;
        // Lesson 2 first, so any view left from it would show.
        f.write(u"data/lesson/2/2.txt"_qs, LessonFixture::text(2));
        f.write(u"data/lesson/2/2_bj.txt"_qs, {u"lesson 2"_qs});
        f.write(u"data/lesson/2/2_sc.txt"_qs, {u"1.吃 chī v. to eat"_qs});
        f.write(u"data/lesson/2/2_sz.txt"_qs, {u"1.吃 chi1"_qs});
        f.page->Cmb_selectlesson->setCurrentIndex(1);
        f.page->enter();
        ASSERT_TRUE(f.dialogs.shown.isEmpty());
        // A folder where the file should be cannot be read, even by root.
        const QString file = f.dir.path() + u"data/lesson/1/"_qs + QString::fromLatin1(c.missing);
        QFile::remove(file);
        ASSERT_TRUE(QDir().mkpath(file));
        f.page->Cmb_selectlesson->setCurrentIndex(0);
        f.page->Cmb_selectlessonChange();
        EXPECT_EQ(f.dialogs.texts(), QStringList(u"File does not exist."_qs)) << c.missing;
        EXPECT_EQ(f.dialogs.shown[0].caption, u"Error"_qs);
        EXPECT_EQ(f.page->textLabels().size(), c.textLines) << c.missing;
        EXPECT_EQ(f.page->qwld != nullptr, c.textLines > 0) << c.missing;
        EXPECT_EQ(f.page->Memo_bj->toPlainText().isEmpty(), !c.notes) << c.missing;
        EXPECT_EQ(f.page->wordLabels().size(), c.words) << c.missing;
        EXPECT_TRUE(f.page->writingCaptions().isEmpty()) << c.missing;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(f.page->Tntbox_write->widget()->children().isEmpty()) << c.missing;
        if (c.textLines == 0) {
            EXPECT_TRUE(f.page->TntScrollBox1->widget()->children().isEmpty());
        }
    }
}

TEST(LessonPage, ALessonOfHundredsOfLinesBuildsWithEveryLabelInPlace) {
    LessonPageFixture f;
    f.write(u"data/lesson/1/1.txt"_qs, LessonFixture::text(300));
    f.page->enter();
    ASSERT_EQ(f.page->textLabels().size(), 903);
    EXPECT_EQ(f.line(903)->y(), LessonText::lineTop(903));
    EXPECT_EQ(f.page->textSpeakers().size(), 301);
    // The view scrolls to the last line; the next lesson starts at its top again.
    EXPECT_GE(f.page->TntScrollBox1->widget()->height(), f.line(903)->y() + f.line(903)->height());
    QScrollBar* bar = f.page->TntScrollBox1->verticalScrollBar();
    bar->setValue(bar->maximum());
    ASSERT_GT(bar->value(), 0);
    f.page->Cmb_selectlessonChange();
    EXPECT_EQ(bar->value(), 0);
}

TEST(LessonPage, ReadAloudThroughTheDiskDriverPlaysEveryRecordingInOrder) {
    test::TempFolder out;
    const QString raw = out.path() + u"out.raw"_qs;
    test::AudioDriver::disk(raw.toLocal8Bit()); // real-time pacing: silence between recordings stays short
    std::vector<std::int16_t> expected;
    {
        SdlAudioEngine engine;
        ASSERT_TRUE(engine.initOutput());
        LessonPageFixture f(&engine, false);
        // Each recording is a tenth of a second of its own constant level, so the output shows the order.
        for (int k = 0; k <= kSentences; ++k) {
            std::vector<std::int16_t> samples(4410 * 2, std::int16_t(1000 + 100 * k));
            f.writeSound(u"data/lesson/1/1-%1.mp3"_qs.arg(k), test::wav(samples, 44100, 2));
        }
        f.page->enter();
        f.page->qwldClick();
        for (int i = 0; i < 200 && f.page->readAloud().isReading(); ++i) {
            f.page->Timer1Timer();
            ASSERT_TRUE(test::waitFor([&] { return !f.playing(); }));
        }
        EXPECT_FALSE(f.page->readAloud().isReading());
        EXPECT_EQ(f.played, QStringList({u"1-0.mp3"_qs, u"1-1.mp3"_qs, u"1-2.mp3"_qs, u"1-3.mp3"_qs}));
        engine.shutdown();
    }
    test::AudioDriver::dummy();
    QFile f(raw);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QList<int> levels;
    QList<qsizetype> counts;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto v = qFromLittleEndian<std::int16_t>(bytes.constData() + i);
        if (v == 0)
            continue;
        if (levels.isEmpty() || levels.last() != v) {
            levels.append(v);
            counts.append(0);
        }
        ++counts.last();
    }
    EXPECT_EQ(levels, QList<int>({1000, 1100, 1200, 1300}));
    EXPECT_EQ(counts, QList<qsizetype>({4410 * 2, 4410 * 2, 4410 * 2, 4410 * 2})); // each heard whole
}
