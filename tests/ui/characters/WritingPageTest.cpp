#include "characters/WritingPage.h"
#include "characters/StrokeQuizPad.h"
#include "characters/WritingPad.h"
#include "course_data/AppFolder.h"
#include "support/TempFolder.h"
#include "swf/SwfPlayer.h"

#include <QFile>
#include <QImageReader>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace zaruvi {
namespace {

// The smallest real movie: a red square on white.
const QByteArray kSquareMovie = QByteArray::fromHex("465753064500000060003e80003e80000c01004302ffffff9f000100"
                                                    "606438406438400100ff00000010152c8647a1903a5903a27"
                                                    "03a67000086060601000100004000"
                                                    "0000");

class WritingPageTest : public ::testing::Test {
protected:
    test::TempFolder dir;
    MainState state;
    FakeSystem system;
    FakeDialogs dialogs;
    QWidget window;
    std::unique_ptr<WritingPage> page;

    void SetUp() override {
        AppFolder::setCurrentForTesting(dir.path());
        state.texts.ws = QStringLiteral(" 一yi1 天tian1 地di4 中zhong1 ");
        page = std::make_unique<WritingPage>(PageContext{&state, &system, &dialogs, &window}, &window);
        page->ensureBuilt();
        page->resize(820, 640);
        window.resize(820, 640);
        window.show();
    }
    void TearDown() override {
        page.reset();
        AppFolder::setCurrentForTesting(QString());
    }
    void writeLessons(const QString& text) {
        dir.write(QStringLiteral("data/swf/xxhz.txt"), "\xEF\xBB\xBF" + text.toUtf8());
    }

public:
    void draw(QPoint from, QPoint to) { drawOn(page->image_sx, from, to); }
    void drawOn(QWidget* pad, QPoint from, QPoint to) {
        QTest::mousePress(pad, Qt::LeftButton, {}, from);
        QTest::mouseMove(pad, (from + to) / 2);
        QTest::mouseMove(pad, to);
        QTest::mouseRelease(pad, Qt::LeftButton, {}, to);
    }
    void writeStrokeData();
    // One stroke on the quiz pad, from and to glyph points, a little shaky.
    void writeStroke(QPointF fromGlyph, QPointF toGlyph);

protected:
    void chooseLesson(int index) {
        page->TntComboBox1->setCurrentIndex(index);
        Q_EMIT page->TntComboBox1->activated(index);
    }
    void clickItem(int row) {
        QListWidgetItem* item = page->TntListBox4->item(row);
        page->TntListBox4->setCurrentItem(item);
        QTest::mouseClick(page->TntListBox4->viewport(), Qt::LeftButton, {},
                          page->TntListBox4->visualItemRect(item).center());
    }
};

TEST_F(WritingPageTest, StartsWithTheFirstLessonAndEntersOnTheEntryMovie) {
    EXPECT_EQ(page->TntComboBox1->currentText(), QStringLiteral("第一课"));
    EXPECT_EQ(page->TntComboBox1->count(), 10);
    ASSERT_EQ(page->TntListBox4->count(), 28);
    EXPECT_EQ(page->TntListBox4->item(15)->text(), QStringLiteral("中"));
    EXPECT_EQ(page->SpinEdit1->value(), 5);
    EXPECT_EQ(page->ColorBox1->currentData().value<QColor>(), QColor(Qt::black));

    // Replacing the item texts, as a language switch does, loads nothing (there is no file here).
    page->TntComboBox1->clear();
    page->TntComboBox1->addItems({QStringLiteral("Lesson 1"), QStringLiteral("Lesson 2")});
    page->TntComboBox1->setCurrentIndex(0);
    EXPECT_EQ(page->TntListBox4->count(), 28);
    EXPECT_TRUE(dialogs.shown.isEmpty());

    dir.write(QStringLiteral("data/swf/zhong1_1.swf"), kSquareMovie);
    page->enter();
    EXPECT_TRUE(page->player->movie().endsWith(QStringLiteral("/data/swf/zhong1_1.swf")));
    EXPECT_TRUE(page->player->hasMovie());
    EXPECT_EQ(page->player->geometry(), QRect(QPoint(0, 0), page->Scrbox_xxhz->size()));
}

TEST_F(WritingPageTest, LessonLineWithASpaceShowsTheSpaceAndLooksItUp) {
    writeLessons(QStringLiteral("一\r\n天 地\r\n"));
    chooseLesson(1);
    ASSERT_EQ(page->TntListBox4->count(), 3);
    EXPECT_EQ(page->TntListBox4->item(1)->text(), QStringLiteral(" "));

    clickItem(2);
    EXPECT_TRUE(page->player->movie().endsWith(QStringLiteral("/data/swf/di4_1.swf")));
    EXPECT_FALSE(page->player->hasMovie()); // missing file: empty stage, no message
    clickItem(1);
    // The first space of the ws text begins its first entry.
    EXPECT_TRUE(page->player->movie().endsWith(QStringLiteral("/data/swf/一yi1_1.swf")));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(WritingPageTest, ChoosingACharacterPlaysItsMovie) {
    writeLessons(QStringLiteral("一中\r\n"));
    dir.write(QStringLiteral("data/swf/zhong1_0.swf"), kSquareMovie);
    chooseLesson(1);
    chooseLesson(0);
    ASSERT_EQ(page->TntListBox4->count(), 2);
    clickItem(1);
    EXPECT_TRUE(page->player->movie().endsWith(QStringLiteral("/data/swf/zhong1_0.swf")));
    EXPECT_TRUE(page->player->hasMovie());
}

TEST_F(WritingPageTest, KeyboardChoosesACharacterAsAClickDoes) {
    // The first lesson's ten columns: 一 … 十 on the first row, 百 千 万 … on the second.
    state.texts.ws = QStringLiteral(" 一yi1 二er4 十shi2 百bai3 水shui3 ");
    page->TntListBox4->setFocus();
    const struct {
        Qt::Key key;
        const char* movie;
    } steps[] = {
        {Qt::Key_Home, "yi1_0"},  {Qt::Key_Right, "er4_0"}, {Qt::Key_Down, "_0"}, // 千 has no entry
        {Qt::Key_End, "shui3_0"}, {Qt::Key_Home, "yi1_0"},  {Qt::Key_Down, "bai3_0"},
    };
    for (const auto& s : steps) {
        QTest::keyClick(page->TntListBox4, s.key);
        EXPECT_TRUE(page->player->movie().endsWith(QStringLiteral("/data/swf/") + QLatin1String(s.movie) +
                                                   QStringLiteral(".swf")))
            << s.movie << " " << page->player->movie().toStdString();
    }
    // The lesson box too: the arrow key loads the next lesson.
    writeLessons(QStringLiteral("一\r\n天地人\r\n"));
    page->TntComboBox1->setFocus();
    QTest::keyClick(page->TntComboBox1, Qt::Key_Down);
    EXPECT_EQ(page->TntListBox4->count(), 3);
}

TEST_F(WritingPageTest, MissingLessonLineOrFileShowsAnErrorAndAnEmptyList) {
    chooseLesson(3); // no file at all
    EXPECT_EQ(page->TntListBox4->count(), 0);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Error);

    writeLessons(QStringLiteral("一\r\n二\r\n"));
    chooseLesson(5); // no sixth line
    EXPECT_EQ(page->TntListBox4->count(), 0);
    EXPECT_EQ(dialogs.shown.size(), 2);
}

TEST_F(WritingPageTest, EnteringResetsThePenButKeepsTheDrawing) {
    page->SpinEdit1->setValue(20);
    page->ColorBox1->setCurrentIndex(page->ColorBox1->findText(QStringLiteral("Red")));
    EXPECT_EQ(page->image_sx->pen().width(), 20);
    draw({20, 20}, {200, 20});
    EXPECT_EQ(QColor(page->image_sx->bitmap().pixel(110, 20)), QColor(Qt::red));

    page->enter();
    EXPECT_EQ(page->image_sx->pen().width(), 5);
    EXPECT_EQ(page->image_sx->pen().color(), QColor(Qt::black));
    EXPECT_EQ(page->SpinEdit1->value(), 20); // the boxes keep showing their values
    EXPECT_EQ(page->ColorBox1->currentText(), QStringLiteral("Red"));
    EXPECT_EQ(QColor(page->image_sx->bitmap().pixel(110, 20)), QColor(Qt::red));
    draw({20, 100}, {200, 100});
    EXPECT_EQ(QColor(page->image_sx->bitmap().pixel(110, 100)), QColor(Qt::black));
    EXPECT_EQ(QColor(page->image_sx->bitmap().pixel(110, 106)), QColor(Qt::white)); // width 5
}

TEST_F(WritingPageTest, ClearWhitensThePadAndKeepsThePen) {
    page->SpinEdit1->setValue(9);
    draw({20, 20}, {200, 20});
    QTest::mouseClick(page->button_xxhz1, Qt::LeftButton);
    EXPECT_EQ(QColor(page->image_sx->bitmap().pixel(110, 20)), QColor(Qt::white));
    EXPECT_EQ(page->image_sx->pen().width(), 9);
}

TEST_F(WritingPageTest, SaveAlwaysAppendsTheExtension) {
    draw({20, 20}, {200, 20});
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {{"pad", "pad.bmp"}, {"pad.bmp", "pad.bmp.bmp"}};
    for (const auto& c : cases) {
        dialogs.savePaths.append(dir.path() + QLatin1String(c.chosen));
        QTest::mouseClick(page->button_xxhz2, Qt::LeftButton);
        const QString written = dir.path() + QLatin1String(c.written);
        ASSERT_TRUE(dir.exists(QLatin1String(c.written))) << c.written;
        EXPECT_TRUE(dir.read(QLatin1String(c.written)).startsWith("BM"));
        const QImage saved(written);
        EXPECT_EQ(saved.size(), page->image_sx->size());
        EXPECT_EQ(QColor(saved.pixel(110, 20)), QColor(Qt::black));
        EXPECT_EQ(QColor(saved.pixel(110, 60)), QColor(Qt::white));
    }
    EXPECT_FALSE(dir.exists(QStringLiteral("pad.bmp.bmp.bmp")));
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // Cancelled: nothing written. Unwritable: an error, not silence.
    QTest::mouseClick(page->button_xxhz2, Qt::LeftButton);
    dialogs.savePaths.append(dir.path() + QStringLiteral("no/such/folder/pad"));
    QTest::mouseClick(page->button_xxhz2, Qt::LeftButton);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Error);
}

// Strokes drawn and saved with the pad as it was before the stroke quiz existed; the saved file's bytes
// were recorded then (fixtures/writing/pad-before-quiz.bmp).
void drawAndSaveTheRecordedPad(WritingPageTest& t, WritingPage& page, test::TempFolder& dir,
                               FakeDialogs& dialogs) {
    page.image_sx->resize(64, 48);
    t.drawOn(page.image_sx, {6, 8}, {56, 10});
    t.drawOn(page.image_sx, {30, 4}, {28, 44});
    page.SpinEdit1->setValue(3);
    page.ColorBox1->setCurrentIndex(page.ColorBox1->findText(QStringLiteral("Red")));
    QTest::mousePress(page.image_sx, Qt::LeftButton, {}, {10, 40});
    for (const QPoint p : {QPoint(14, 30), QPoint(20, 24), QPoint(30, 22), QPoint(44, 26), QPoint(52, 38)})
        QTest::mouseMove(page.image_sx, p);
    QTest::mouseRelease(page.image_sx, Qt::LeftButton, {}, {52, 38});

    dialogs.savePaths.append(dir.path() + QStringLiteral("pad"));
    QTest::mouseClick(page.button_xxhz2, Qt::LeftButton);
    const QByteArray saved = dir.read(QStringLiteral("pad.bmp"));
    QFile recorded(test::fixturesFolder() + QStringLiteral("writing/pad-before-quiz.bmp"));
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved, recorded.readAll());
}

TEST_F(WritingPageTest, SavedDrawingIsByteForByteTheRecordedOne) {
    drawAndSaveTheRecordedPad(*this, *page, dir, dialogs);
}

// 十 in glyph units: a horizontal, then a vertical; outlines are plain bands around the medians.
CharacterStrokes shi() {
    const auto band = [](QPoint from, QPoint to) {
        Stroke s;
        s.median = {from, to};
        const QPoint across = from.y() == to.y() || std::abs(to.x() - from.x()) > std::abs(to.y() - from.y())
                                  ? QPoint(0, 30)
                                  : QPoint(30, 0);
        s.outline.commands = "MLLLZ";
        s.outline.points = {from - across, to - across, to + across, from + across};
        return s;
    };
    return {QStringLiteral("十"), {band({120, 420}, {900, 420}), band({510, 800}, {510, -60})}};
}

void WritingPageTest::writeStrokeData() {
    const std::optional<QByteArray> bytes = StrokeDataFile::toBytes({shi()});
    ASSERT_TRUE(bytes);
    dir.write(QStringLiteral("data/swf/strokes.dat"), *bytes);
}

void WritingPageTest::writeStroke(QPointF fromGlyph, QPointF toGlyph) {
    StrokeQuizPad* pad = page->quiz_sx;
    const QPoint from = pad->toWidget(fromGlyph).toPoint();
    const QPoint to = pad->toWidget(toGlyph).toPoint();
    QTest::mousePress(pad, Qt::LeftButton, {}, from);
    for (int i = 1; i <= 8; ++i)
        QTest::mouseMove(pad, from + (to - from) * i / 8 + QPoint(i % 2 ? 2 : -2, i % 3 - 1));
    QTest::mouseRelease(pad, Qt::LeftButton, {}, to);
}

// The learner writes 十 with the mouse: the horizontal is taken, the vertical written upwards three times
// is refused and then shown, the vertical written downwards ends the quiz with a result and the reading.
TEST_F(WritingPageTest, QuizTakesTheStrokesInOrderAndEndsWithTheResult) {
    writeStrokeData();
    state.texts.py = QStringLiteral(" 一yī 十shí 中zhōng ");
    QStringList spoken;
    PageContext context{&state, &system, &dialogs, &window};
    context.speakPinyin = [&](const QString& text) { spoken.append(text); };
    page = std::make_unique<WritingPage>(context, &window);
    page->ensureBuilt();
    page->resize(820, 640);
    page->show();
    clickItem(9);
    ASSERT_EQ(page->TntListBox4->currentItem()->text(), QStringLiteral("十"));
    EXPECT_FALSE(page->quiz_sx->isVisible());
    EXPECT_FALSE(page->CheckBox_outline->isEnabled());

    QTest::mouseClick(page->CheckBox_quiz, Qt::LeftButton);
    ASSERT_TRUE(page->quiz_sx->isVisible());
    EXPECT_EQ(page->quiz_sx->geometry(), page->image_sx->geometry());
    EXPECT_TRUE(page->CheckBox_outline->isEnabled());
    const auto& quiz = page->quiz_sx->quiz();
    ASSERT_TRUE(quiz);
    EXPECT_EQ(quiz->character().character, QStringLiteral("十"));
    EXPECT_EQ(page->quiz_sx->status(), QStringLiteral("Stroke 1 of 2"));

    writeStroke({130, 430}, {890, 410});
    EXPECT_EQ(quiz->current(), 1);
    EXPECT_EQ(page->quiz_sx->fadingCount(), 0);
    for (int miss = 1; miss <= 3; ++miss) {
        writeStroke({505, -50}, {515, 790});
        EXPECT_EQ(quiz->current(), 1) << miss;
        EXPECT_EQ(page->quiz_sx->fadingCount(), 1) << miss;
        QTRY_COMPARE(page->quiz_sx->fadingCount(), 0); // the refused stroke fades out
    }
    EXPECT_TRUE(quiz->hintDue());
    EXPECT_EQ(page->quiz_sx->status(), QStringLiteral("Stroke 2 of 2 — follow the hint"));
    EXPECT_TRUE(spoken.isEmpty());

    writeStroke({500, 790}, {515, -40});
    EXPECT_TRUE(quiz->finished());
    EXPECT_EQ(page->quiz_sx->status(), QStringLiteral("Done!"));
    EXPECT_EQ(page->quiz_sx->result(), QStringLiteral("Right first time: 1 of 2 strokes, hints: 1"));
    EXPECT_EQ(spoken, QStringList{QStringLiteral("shí")});

    // The quiz never drew on the pad itself; Clear starts the character again.
    for (int y = 0; y < page->image_sx->bitmap().height(); y += 7)
        for (int x = 0; x < page->image_sx->bitmap().width(); x += 7)
            ASSERT_EQ(page->image_sx->bitmap().pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    QTest::mouseClick(page->button_xxhz1, Qt::LeftButton);
    EXPECT_EQ(quiz->current(), 0);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(WritingPageTest, QuizWithoutStrokeDataSaysSoAndWritesNothing) {
    QTest::mouseClick(page->CheckBox_quiz, Qt::LeftButton);
    EXPECT_FALSE(page->quiz_sx->quiz());
    EXPECT_TRUE(page->quiz_sx->status().startsWith(QStringLiteral("No stroke data.\n")))
        << page->quiz_sx->status().toStdString();
    writeStroke({130, 430}, {890, 410});
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // With the file, a character it lacks is named, in the interface language.
    writeStrokeData();
    state.yy = QStringLiteral("2");
    page = std::make_unique<WritingPage>(PageContext{&state, &system, &dialogs, &window}, &window);
    page->ensureBuilt();
    page->show();
    QTest::mouseClick(page->CheckBox_quiz, Qt::LeftButton);
    EXPECT_FALSE(page->quiz_sx->quiz());
    EXPECT_EQ(page->quiz_sx->status(), QStringLiteral("“中”没有笔顺数据。"));
}

// Switching the quiz on and off again leaves the pad as it always was: drawing and saving give the
// recorded bytes.
TEST_F(WritingPageTest, QuizSwitchedOffLeavesThePadAsItWas) {
    writeStrokeData();
    clickItem(9);
    QTest::mouseClick(page->CheckBox_quiz, Qt::LeftButton);
    writeStroke({130, 430}, {890, 410});
    ASSERT_EQ(page->quiz_sx->quiz()->current(), 1);
    QTest::mouseClick(page->CheckBox_quiz, Qt::LeftButton);
    EXPECT_FALSE(page->quiz_sx->isVisible());
    EXPECT_FALSE(page->CheckBox_outline->isEnabled());
    drawAndSaveTheRecordedPad(*this, *page, dir, dialogs);
}

} // namespace
} // namespace zaruvi
