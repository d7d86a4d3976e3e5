#include "lessons/DialoguePage.h"
#include "ui/lessons/LessonFixture.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::LessonFixture;

namespace {

const QString kFood = u"data/dialog/Dining Food/"_qs;

// "Dining Food" with three dialogues whose folder names sort differently by code units and by the list's
// own order; the first by code units ("Booking a Table") has two sentences and three new words.
struct DialogueFixture : LessonFixture {
    std::unique_ptr<DialoguePage> page;

    DialogueFixture() {
        const QStringList text = {u"Dìnɡ zhuō"_qs,          u"订桌"_qs,         u"Booking a Table"_qs,
                                  u"Wánɡ Fānɡ: Nǐ hǎo."_qs, u"王芳：你好。"_qs, u"Wang Fang: Hello."_qs,
                                  u"Mǎlì: Zàijiàn."_qs,     u"玛丽：再见。"_qs, u"Mary: Goodbye."_qs};
        write(kFood + u"Booking a Table/dialog.txt"_qs, text);
        write(kFood + u"Booking a Table/newword.txt"_qs,
              {u" 订 : dìnɡ : to book "_qs, u"桌子:zhuōzi:table: a piece of furniture"_qs, u"再见"_qs});
        for (const QString& name : {u"1.mp3"_qs, u"2.mp3"_qs, u"sc1.mp3"_qs, u"sc2.mp3"_qs, u"sc3.mp3"_qs})
            writeSound(kFood + u"Booking a Table/"_qs + name);
        write(kFood + u"at a Noodle Shop/dialog.txt"_qs, LessonFixture::text(1, u"面馆"_qs));
        write(kFood + u"at a Noodle Shop/newword.txt"_qs, {u"面:miàn:noodles"_qs});
        write(kFood + u"Asking for the Bill/dialog.txt"_qs, LessonFixture::text(1, u"结账"_qs));
        write(kFood + u"Asking for the Bill/newword.txt"_qs, {u"结账:jiézhàng:to pay the bill"_qs});
        QDir().mkpath(dir.path() + kFood + u".hidden"_qs);
        page = std::make_unique<DialoguePage>(context, &window);
        page->setGeometry(0, 0, 784, 596);
        page->TntMllb->setCurrentIndex(3);
        window.show();
    }

    QStringList listed() const {
        QStringList out;
        for (int i = 0; i < page->list_dh->count(); ++i)
            out.append(page->list_dh->item(i)->text());
        return out;
    }
    // What the main window's menu does: enter, then choose the first dialogue by its list.
    void openFromMenu() {
        page->enter();
        auto* list = page->findChild<QListWidget*>(u"list_dh"_qs);
        ASSERT_TRUE(list);
        ASSERT_GT(list->count(), 0);
        list->setCurrentRow(0);
        Q_EMIT list->itemClicked(list->item(0));
    }
    QLabel* line(int j) const { return page->textLabels().at(j - 1); }
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2)); }
};

} // namespace

TEST(DialoguePage, EnteringFillsTheListInCodeUnitOrderAndBuildsNothing) {
    DialogueFixture f;
    EXPECT_EQ(f.page->TntMllb->count(), 8);
    EXPECT_EQ(f.page->TntMllb->itemText(0), u"Greetings Introduction"_qs);
    EXPECT_EQ(f.page->Timer_duihua->interval(), 500);
    f.page->enter();
    EXPECT_EQ(f.listed(),
              QStringList({u"Asking for the Bill"_qs, u"Booking a Table"_qs, u"at a Noodle Shop"_qs}));
    EXPECT_TRUE(f.page->textLabels().isEmpty());
    EXPECT_TRUE(f.page->dialogueKey().isEmpty());

    // A category chosen: the list's own order (without regard to case), the first one built at once.
    f.page->TntMllbChange();
    EXPECT_EQ(f.listed(),
              QStringList({u"Asking for the Bill"_qs, u"at a Noodle Shop"_qs, u"Booking a Table"_qs}));
    EXPECT_EQ(f.page->list_dh->currentRow(), 0);
    EXPECT_EQ(f.page->dialogueKey(), u"Dining Food\\Asking for the Bill"_qs);
    EXPECT_EQ(f.line(2)->text(), u"结账"_qs);

    // Entering again rebuilds the chosen dialogue and leaves the list as it is.
    f.page->list_dh->setCurrentRow(2);
    f.page->enter();
    EXPECT_EQ(f.page->dialogueKey(), u"Dining Food\\Booking a Table"_qs);
    EXPECT_EQ(f.listed()[1], u"at a Noodle Shop"_qs);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

TEST(DialoguePage, TheTextHasAnUntouchableTitleAndNumberedSentencesWithSpeakers) {
    DialogueFixture f;
    f.openFromMenu();
    EXPECT_EQ(f.page->dialogueKey(), u"Dining Food\\Asking for the Bill"_qs);
    f.page->list_dh->setCurrentRow(1);
    Q_EMIT f.page->list_dh->itemClicked(f.page->list_dh->item(1));
    ASSERT_EQ(f.page->textLabels().size(), 9);
    EXPECT_EQ(f.line(1)->text(), u"Dìng zhuō"_qs); // the script g made plain
    EXPECT_EQ(f.line(4)->text(), u"    Wáng Fāng: Nǐ hǎo."_qs);
    EXPECT_EQ(f.line(5)->text(), u"1.王芳：你好。"_qs);
    EXPECT_EQ(f.line(8)->text(), u"2.玛丽：再见。"_qs);
    EXPECT_EQ(f.line(8)->y(), 189);
    const int visible = f.page->dh_nr->viewport()->width();
    EXPECT_NEAR(f.line(2)->x() + f.line(2)->width() / 2, visible / 2, 1);
    EXPECT_EQ(f.page->textSpeakers().keys(), QList<int>({5, 8}));
    ASSERT_TRUE(f.page->dhld && f.page->dh_Luyin);
    EXPECT_EQ(f.page->dhld->pos(), QPoint(20, 20));
    EXPECT_EQ(f.page->dh_Luyin->pos(), QPoint(60, 20));
    EXPECT_EQ(f.page->dh_Luyin->toolTip(), u"Record"_qs);

    for (int j : {1, 2, 3, 4, 6})
        f.click(f.line(j));
    EXPECT_TRUE(f.played.isEmpty());
    f.click(f.line(5));
    f.click(f.page->textSpeakers().value(8));
    EXPECT_EQ(f.played, QStringList({u"1.mp3"_qs, u"2.mp3"_qs}));
    EXPECT_EQ(f.pinyin, QStringList({u"Nǐ hǎo."_qs, u"Zàijiàn."_qs}));
    EXPECT_TRUE(LessonFixture::isRed(f.line(5)));
    EXPECT_TRUE(LessonFixture::isRed(f.line(8)));
    EXPECT_FALSE(LessonFixture::isRed(f.line(2)));
    f.click(f.page->dh_Luyin);
    EXPECT_EQ(f.panelToggles, 1);
}

TEST(DialoguePage, ReadAloudStartsWithSentenceOneAndReturnsToIdle) {
    DialogueFixture f;
    f.page->enter();
    f.page->list_dh->setCurrentRow(1);
    f.page->list_dhClick();
    f.page->dhldClick();
    EXPECT_TRUE(f.page->Timer_duihua->isActive());
    EXPECT_EQ(f.page->dhld->toolTip(), u"Stop"_qs);
    EXPECT_EQ(f.page->dhld->pictureName(), u"imgStop"_qs);
    for (int i = 0; i < 50 && f.page->readAloud().isReading(); ++i) {
        f.page->Timer_duihuaTimer();
        if (f.playing()) {
            EXPECT_TRUE(LessonFixture::isBlue(f.line(f.played.size() == 1 ? 5 : 8)));
            f.finishPlaying();
        }
    }
    EXPECT_EQ(f.played, QStringList({u"1.mp3"_qs, u"2.mp3"_qs}));
    EXPECT_FALSE(f.page->Timer_duihua->isActive());
    EXPECT_EQ(f.page->dhld->toolTip(), u"Read the whole text in Chinese"_qs);
    EXPECT_EQ(f.page->dhld->pictureName(), u"img_qwld"_qs);
    EXPECT_TRUE(LessonFixture::isRed(f.line(5)));
    EXPECT_TRUE(LessonFixture::isRed(f.line(8)));
    EXPECT_FALSE(LessonFixture::isRed(f.line(2)));

    // Choosing another dialogue stops reading; the recording plays on.
    f.page->dhldClick();
    f.page->Timer_duihuaTimer();
    ASSERT_TRUE(f.playing());
    f.page->list_dh->setCurrentRow(0);
    f.page->list_dhClick();
    EXPECT_FALSE(f.page->Timer_duihua->isActive());
    EXPECT_TRUE(f.playing());
    EXPECT_EQ(f.page->dhld->pictureName(), u"img_qwld"_qs);
}

TEST(DialoguePage, NewWordsShowThreeTrimmedFieldsAndOnlyTheChineseReacts) {
    DialogueFixture f;
    f.page->enter();
    f.page->list_dh->setCurrentRow(1);
    f.page->list_dhClick();
    const auto& words = f.page->words();
    ASSERT_EQ(words.size(), 3);
    EXPECT_EQ(words[0].pinyin->text(), u"PinYin:   dìng"_qs);
    EXPECT_EQ(words[0].chinese->text(), u"中文:   订"_qs);
    EXPECT_EQ(words[0].english->text(), u"English:   to book"_qs);
    EXPECT_EQ(words[1].english->text(), u"English:   table: a piece of furniture"_qs);
    EXPECT_EQ(words[2].chinese->text(), u"中文:   "_qs);
    EXPECT_EQ(words[2].english->text(), u"English:   再见"_qs);
    EXPECT_EQ(words[1].pinyin->pos(), QPoint(10, 110));
    EXPECT_EQ(words[1].chinese->pos(), QPoint(10, 130));
    EXPECT_EQ(words[1].english->pos(), QPoint(10, 145));
    EXPECT_EQ(words[1].speaker->pos(), QPoint(words[1].chinese->width() + 30, 127));
    // Nothing of one word overlaps another control of the view.
    for (const auto& w : words) {
        const QList<QWidget*> controls = {w.pinyin, w.chinese, w.english, w.speaker};
        for (qsizetype a = 0; a < controls.size(); ++a)
            for (qsizetype b = a + 1; b < controls.size(); ++b)
                EXPECT_FALSE(controls[a]->geometry().intersects(controls[b]->geometry()))
                    << w.chinese->text().toStdString() << " " << a << " " << b;
    }

    f.click(words[0].pinyin);
    f.click(words[0].english);
    EXPECT_TRUE(f.played.isEmpty());
    f.click(words[0].chinese);
    f.click(words[1].speaker);
    EXPECT_EQ(f.played, QStringList({u"sc1.mp3"_qs, u"sc2.mp3"_qs}));
    EXPECT_EQ(f.pinyin, QStringList({u"dìng"_qs, u"zhuōzi"_qs}));
    EXPECT_TRUE(LessonFixture::isRed(words[0].chinese));
    EXPECT_TRUE(LessonFixture::isRed(words[1].chinese));

    f.click(f.page->TntDialog2);
    EXPECT_TRUE(f.page->dh_sc->isVisible());
    EXPECT_FALSE(f.page->dh_nr->isVisible());
    EXPECT_EQ(f.page->TntImage17->pictureName(), u"dialog2"_qs);
    f.click(f.page->TntDialog1);
    EXPECT_TRUE(f.page->dh_nr->isVisible());
    EXPECT_EQ(f.page->TntImage17->pictureName(), u"dialog1"_qs);
}

TEST(DialoguePage, AMissingFileShowsTheMessageOnceAndLeavesTheButtons) {
    struct Case {
        QString missing;
        int textLines;
        int words;
    } cases[] = {{u"dialog.txt"_qs, 0, 0}, {u"newword.txt"_qs, 9, 0}};
    for (const Case& c : cases) {
        DialogueFixture f;
        const QString file = f.dir.path() + kFood + u"Booking a Table/"_qs + c.missing;
        QFile::remove(file);
        ASSERT_TRUE(QDir().mkpath(file)); // a folder in its place cannot be read, even by root
        f.page->enter();
        f.page->list_dh->setCurrentRow(1);
        f.page->list_dhClick();
        EXPECT_EQ(f.dialogs.texts(), QStringList(u"File does not exist."_qs)) << c.missing.toStdString();
        EXPECT_EQ(f.dialogs.shown[0].caption, u"Error"_qs);
        EXPECT_EQ(f.dialogs.shown[0].icon, Dialogs::Icon::Error);
        EXPECT_EQ(f.dialogs.shown[0].buttons, Dialogs::Buttons::YesNo);
        EXPECT_EQ(f.page->textLabels().size(), c.textLines);
        EXPECT_TRUE(f.page->dhld && f.page->dh_Luyin);
        EXPECT_EQ(f.page->words().size(), c.words);
        // The read-aloud of a text that cannot be read goes back to idle at once.
        f.page->dhldClick();
        f.page->Timer_duihuaTimer();
        if (c.textLines == 0) {
            EXPECT_FALSE(f.page->readAloud().isReading());
        }
    }
}

TEST(DialoguePage, AMissingOrEmptyCategoryGivesAnEmptyListAndEmptyViews) {
    DialogueFixture f;
    f.page->enter();
    f.page->list_dh->setCurrentRow(1);
    f.page->list_dhClick();
    ASSERT_FALSE(f.page->textLabels().isEmpty());
    ASSERT_TRUE(QDir().mkpath(f.dir.path() + u"data/dialog/Shopping/.cache"_qs)); // hidden: no dialogue
    for (const QString& category : {u"Shopping"_qs, u"Emergencies"_qs}) {
        f.page->TntMllb->setCurrentText(category);
        f.page->TntMllbChange();
        EXPECT_EQ(f.page->list_dh->count(), 0) << category.toStdString();
        EXPECT_TRUE(f.page->textLabels().isEmpty());
        EXPECT_TRUE(f.page->words().isEmpty());
        EXPECT_EQ(f.page->dhld, nullptr);
        EXPECT_TRUE(f.page->dialogueKey().isEmpty());
    }
    f.page->enter(); // entering with an empty list fills it (still empty) and builds nothing
    EXPECT_EQ(f.page->list_dh->count(), 0);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

TEST(DialoguePage, ChoosingWithTheArrowKeysBuildsTheDialogue) {
    DialogueFixture f;
    f.openFromMenu();
    f.page->list_dh->setFocus();
    QTest::keyClick(f.page->list_dh, Qt::Key_Down);
    EXPECT_EQ(f.page->dialogueKey(), u"Dining Food\\Booking a Table"_qs);
}
