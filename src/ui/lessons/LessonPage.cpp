#include "lessons/LessonPage.h"

#include "audio/CourseAudio.h"
#include "course_data/AppFolder.h"
#include "course_data/TextFiles.h"
#include "kit/AccessibleNames.h"
#include "kit/Controls.h"
#include "kit/Fonts.h"
#include "lessons/LessonFiles.h"
#include "lessons/LessonStyle.h"
#include "lessons/LessonText.h"
#include "lessons/NewWords.h"
#include "swf/SwfPlayer.h"

#include <QFileInfo>

namespace zaruvi {

namespace {

// The four views share one rectangle under the tab strip; the frame lines run along its edges.
const QRect kViewGeometry(18, 64, 757, 524);
const QRect kStripGeometry(18, 34, 475, 30);
constexpr int kTabWidth = 475 / 4;
constexpr int kIntervalMs = 200;

const QString kRecordHint = QStringLiteral("Record");

// Writing items: two per row, rows 200 px apart; the movie's top is 25 px above its caption's.
constexpr int kWritingTop = 20;
constexpr int kWritingRow = 200;
constexpr int kMovieAboveCaption = 25;

} // namespace

LessonPage::LessonPage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("kecheng"), QStringLiteral("Img10"), parent) {
    TntImage9 = new ImageControl(this, QStringLiteral("TntImage9"));
    TntImage9->setGeometry(kStripGeometry);
    TntImage9->setPicture(QStringLiteral("class1"));
    // Transparent click areas over the strip, one per tab.
    const struct {
        ImageControl** tab;
        const char* name;
        void (LessonPage::*click)();
    } tabs[] = {
        {&Img_kw, "Img_kw", &LessonPage::Img_kwClick},
        {&Img_bj, "Img_bj", &LessonPage::Img_bjClick},
        {&Img_sc, "Img_sc", &LessonPage::Img_scClick},
        {&Img_write, "Img_write", &LessonPage::Img_writeClick},
    };
    for (int i = 0; i < 4; ++i) {
        auto* tab = new ImageControl(this, QString::fromLatin1(tabs[i].name));
        tab->setGeometry(kStripGeometry.x() + i * kTabWidth, kStripGeometry.y(), kTabWidth,
                         kStripGeometry.height());
        tab->setCursor(Qt::PointingHandCursor);
        connect(tab, &ImageControl::clicked, this, tabs[i].click);
        *tabs[i].tab = tab;
    }

    Cmb_selectlesson = named(new QComboBox(this), QStringLiteral("Cmb_selectlesson"));
    // Above the tab strip: the layout moves it left as the window narrows.
    Cmb_selectlesson->setGeometry(594, 4, 181, 26);
    Cmb_selectlesson->addItems(LessonFiles::titles());
    Cmb_selectlesson->setCurrentIndex(0);
    nameByKind(Cmb_selectlesson, QStringLiteral("lesson"), QStringLiteral("Lesson"));
    Cmb_selectlesson->setMaxVisibleItems(20);
    Cmb_selectlesson->setFont(LessonStyle::font(LessonStyle::Face::Song, 10));
    connect(Cmb_selectlesson, &QComboBox::activated, this, &LessonPage::Cmb_selectlessonChange);

    TntScrollBox1 = LessonStyle::view(this, QStringLiteral("TntScrollBox1"), kViewGeometry);
    Memo_bj = named(new QPlainTextEdit(this), QStringLiteral("Memo_bj"));
    Memo_bj->setGeometry(kViewGeometry);
    Memo_bj->setReadOnly(true);
    Memo_bj->setFrameShape(QFrame::NoFrame);
    // The notes mix English, Chinese and pinyin in running text: a proportional face for all three.
    Memo_bj->setFont(Fonts::font(Fonts::kInterface, 11));
    Memo_bj->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #fffdf6; padding: 8px; }"));
    ScrollBox_sc = LessonStyle::view(this, QStringLiteral("ScrollBox_sc"), kViewGeometry);
    Tntbox_write = LessonStyle::view(this, QStringLiteral("Tntbox_write"), kViewGeometry);
    Memo_bj->hide();
    ScrollBox_sc->hide();
    // A tab and the view it shows share a name.
    const struct {
        QWidget* tab;
        QWidget* view;
        const char* kind;
        const char* name;
    } tabViews[] = {{Img_kw, TntScrollBox1, "lesson_text", "Text"},
                    {Img_bj, Memo_bj, "lesson_notes", "Notes"},
                    {Img_sc, ScrollBox_sc, "new_words", "New words"},
                    {Img_write, Tntbox_write, "lesson_writing", "Writing"}};
    for (const auto& n : tabViews)
        for (QWidget* w : {n.tab, n.view})
            nameByKind(w, QString::fromLatin1(n.kind), QString::fromLatin1(n.name));
    Tntbox_write->hide();

    Shape4 = LessonStyle::line(this, QStringLiteral("Shape4"), QRect(17, 64, 1, 524));
    Shape5 = LessonStyle::line(this, QStringLiteral("Shape5"), QRect(776, 64, 1, 524));
    Shape6 = LessonStyle::line(this, QStringLiteral("Shape6"), QRect(17, 588, 759, 1));
    Shape7 = LessonStyle::line(this, QStringLiteral("Shape7"), QRect(493, 63, 284, 1));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kIntervalMs);
    connect(Timer1, &QTimer::timeout, this, &LessonPage::Timer1Timer);
}

void LessonPage::enter() {
    Cmb_selectlessonChange();
}

void LessonPage::Cmb_selectlessonChange() {
    buildLesson(Cmb_selectlesson->currentIndex() + 1);
}

void LessonPage::buildLesson(int number) {
    // A recording already playing plays to its end.
    Timer1->stop();
    m_reader.forget();
    m_lesson = number;
    m_textLines.clear();
    m_wordLines.clear();
    m_textLabels.clear();
    m_textSpeakers.clear();
    m_wordLabels.clear();
    m_restLabels.clear();
    m_wordSpeakers.clear();
    m_writingCaptions.clear();
    m_writingPlayers.clear();
    qwld = nullptr;
    img_Luyin = nullptr;
    LessonStyle::emptyContent(TntScrollBox1);
    LessonStyle::emptyContent(ScrollBox_sc);
    LessonStyle::emptyContent(Tntbox_write);
    // The notes of the lesson before must not stay when this lesson's cannot be read.
    Memo_bj->clear();

    // In file order; the first file that cannot be read ends the building, and what was built stays.
    if (buildText() && buildNotes() && buildNewWords() && buildWriting())
        return;
    if (m_context.dialogs)
        m_context.dialogs->message(m_context.window, Dialogs::Icon::Error, QStringLiteral("Error"),
                                   QStringLiteral("File does not exist."), Dialogs::Buttons::YesNo);
}

bool LessonPage::buildText() {
    const LessonFiles files(AppFolder::current(), m_lesson);
    const std::optional<QStringList> lines = ReadLineList(files.text());
    if (!lines)
        return false;
    m_textLines = *lines;
    QWidget* content = LessonStyle::newContent(TntScrollBox1);
    const QFont title = LessonStyle::font(LessonStyle::Face::Times, 14, true);
    const QFont titleChinese = LessonStyle::font(LessonStyle::Face::Song, 14, true);
    const QFont sentence = LessonStyle::font(LessonStyle::Face::Song, 12);
    const QFont companion = LessonStyle::font(LessonStyle::Face::Times, 13);
    for (int j = 1; j <= m_textLines.size(); ++j) {
        const std::optional<int> k = LessonText::sentenceNumber(j);
        const QFont& font = j == 2 ? titleChinese : j <= 3 ? title : k ? sentence : companion;
        ClickLabel* label =
            LessonStyle::label(content, LessonText::caption(j, m_textLines[j - 1]), font, k.has_value());
        label->move(10, LessonText::lineTop(j));
        connect(label, &ClickLabel::clicked, this, [this, j] { ctlLabelClick(j); });
        m_textLabels.append(label);
        if (k && j > 3) {
            ImageControl* icon =
                LessonStyle::speaker(content, label->width() + 5, LessonText::lineTop(j) - 5);
            connect(icon, &ImageControl::clicked, this, [this, j] { myImageClick(j); });
            m_textSpeakers.insert(j, icon);
        }
    }
    // The title group is centred in the visible width, which the finished text decides.
    const int contentHeight = m_textLines.isEmpty() ? 0 : LessonText::lineTop(int(m_textLines.size())) + 40;
    const int visible = LessonStyle::visibleWidth(TntScrollBox1, contentHeight);
    for (int j = 1; j <= std::min<int>(3, int(m_textLabels.size())); ++j) {
        ClickLabel* label = m_textLabels[j - 1];
        label->move(std::max(0, (visible - label->width()) / 2), label->y());
        if (j == 2) {
            ImageControl* icon = LessonStyle::speaker(content, label->x() + label->width(), label->y() - 1);
            connect(icon, &ImageControl::clicked, this, [this] { myImageClick(2); });
            m_textSpeakers.insert(2, icon);
        }
    }
    qwld = LessonStyle::button(content, QStringLiteral("qwld"), QStringLiteral("img_qwld"),
                               ReadAloudRunner::kReadHint, 20, 20);
    connect(qwld, &ImageControl::clicked, this, &LessonPage::qwldClick);
    img_Luyin = LessonStyle::button(content, QStringLiteral("img_Luyin"), QStringLiteral("imgHt"),
                                    kRecordHint, 50, 20);
    connect(img_Luyin, &ImageControl::clicked, this, &LessonPage::img_LuyinClick);
    LessonStyle::install(TntScrollBox1, content);
    return true;
}

bool LessonPage::buildNotes() {
    const std::optional<QStringList> lines =
        ReadLineList(LessonFiles(AppFolder::current(), m_lesson).notes());
    if (!lines)
        return false;
    Memo_bj->setPlainText(lines->join(u'\n'));
    return true;
}

bool LessonPage::buildNewWords() {
    const std::optional<QStringList> lines =
        ReadLineList(LessonFiles(AppFolder::current(), m_lesson).newWords());
    if (!lines)
        return false;
    m_wordLines = *lines;
    QWidget* content = LessonStyle::newContent(ScrollBox_sc);
    const QFont wordFont = LessonStyle::font(LessonStyle::Face::Song, 12);
    const QFont restFont = LessonStyle::font(LessonStyle::Face::Times, 12);
    for (int i = 0; i < m_wordLines.size(); ++i) {
        const NewWords::LessonWord w = NewWords::splitLessonWord(m_wordLines[i]);
        const int top = 10 + 30 * i;
        ClickLabel* word = LessonStyle::label(content, w.word, wordFont, NewWords::isNumbered(w.word));
        word->move(10, top);
        ClickLabel* rest = LessonStyle::label(content, w.rest, restFont, true);
        rest->move(word->width() + 20, top);
        ImageControl* icon = LessonStyle::speaker(content, word->width() + rest->width() + 30, top - 3);
        connect(word, &ClickLabel::clicked, this, [this, word, i] { scLabelClick(word, i); });
        connect(rest, &ClickLabel::clicked, this, [this, i] { pyLabelClick(i); });
        connect(icon, &ImageControl::clicked, this, [this, i] { scImageClick(i); });
        m_wordLabels.append(word);
        m_restLabels.append(rest);
        m_wordSpeakers.append(icon);
    }
    LessonStyle::install(ScrollBox_sc, content);
    return true;
}

bool LessonPage::buildWriting() {
    const LessonFiles files(AppFolder::current(), m_lesson);
    const std::optional<QStringList> lines = ReadLineList(files.writing());
    if (!lines)
        return false;
    QWidget* content = LessonStyle::newContent(Tntbox_write);
    const QFont captionFont = LessonStyle::font(LessonStyle::Face::Song, 15);
    for (int i = 0; i < lines->size(); ++i) {
        const NewWords::WritingItem item = NewWords::splitWritingItem(lines->at(i));
        const bool left = i % 2 == 0;
        // The row's top is the movie's, so the first row's movie lies wholly inside the view.
        const int movieTop = kWritingTop + kWritingRow * (i / 2);
        ClickLabel* caption =
            LessonStyle::label(content, item.caption, captionFont, NewWords::isNumbered(item.caption));
        caption->move(left ? 50 : 350, movieTop + kMovieAboveCaption);
        auto* player = new SwfPlayer(content);
        player->setGeometry(left ? 80 : 380, movieTop, kPlayerWidth, kPlayerHeight);
        player->setMovie(files.movie(item.movieName));
        // The caption stands in front of the movie's margin.
        caption->raise();
        connect(caption, &ClickLabel::clicked, this, [this, caption, i] { scLabelClick(caption, i); });
        m_writingCaptions.append(caption);
        m_writingPlayers.append(player);
    }
    LessonStyle::install(Tntbox_write, content);
    return true;
}

void LessonPage::showView(QWidget* view, const QString& strip) {
    TntImage9->setPicture(strip);
    // Hide first, so the players of the writing view stop before another view shows.
    for (QWidget* v : std::initializer_list<QWidget*>{TntScrollBox1, Memo_bj, ScrollBox_sc, Tntbox_write})
        if (v != view)
            v->hide();
    view->show();
}

void LessonPage::Img_kwClick() {
    showView(TntScrollBox1, QStringLiteral("class1"));
}

void LessonPage::Img_bjClick() {
    showView(Memo_bj, QStringLiteral("class2"));
}

void LessonPage::Img_scClick() {
    showView(ScrollBox_sc, QStringLiteral("class3"));
}

void LessonPage::Img_writeClick() {
    showView(Tntbox_write, QStringLiteral("class4"));
}

void LessonPage::play(const QString& path, const QString& pinyin) {
    m_context.playFile(path);
    m_context.setModelPinyin(pinyin);
}

QLabel* LessonPage::textLabel(int line) const {
    return line >= 1 && line <= m_textLabels.size() ? m_textLabels[line - 1] : nullptr;
}

QString LessonPage::sentenceRecording(int sentence) const {
    return LessonFiles(AppFolder::current(), m_lesson).sentenceRecording(sentence);
}

void LessonPage::markHeard(int line) {
    if (QLabel* label = textLabel(line))
        LessonStyle::setColour(label, LessonStyle::kHeard);
}

QString LessonPage::wordPinyin(int index) const {
    if (index < 0 || index >= m_wordLines.size())
        return {};
    return NewWords::lessonWordPinyin(NewWords::splitLessonWord(m_wordLines[index]).rest);
}

void LessonPage::ctlLabelClick(int line) {
    const std::optional<int> k = LessonText::sentenceNumber(line);
    QLabel* label = textLabel(line);
    if (!k || !label)
        return;
    LessonStyle::setColour(label, LessonStyle::kHeard);
    const QString path = sentenceRecording(*k);
    if (QFileInfo(path).isFile()) {
        play(path, LessonText::sentencePinyin(m_textLines, line));
    } else if (m_context.dialogs) {
        m_context.dialogs->message(m_context.window, Dialogs::Icon::Error, QStringLiteral("Error"),
                                   QStringLiteral("File does not exist."), Dialogs::Buttons::YesNo);
    }
}

void LessonPage::myImageClick(int line) {
    const std::optional<int> k = LessonText::sentenceNumber(line);
    if (!k)
        return;
    markHeard(line);
    play(sentenceRecording(*k), LessonText::sentencePinyin(m_textLines, line));
}

void LessonPage::scLabelClick(QLabel* label, int index) {
    if (!NewWords::isNumbered(label->text()))
        return;
    LessonStyle::setColour(label, LessonStyle::kHeard);
    play(LessonFiles(AppFolder::current(), m_lesson).wordRecording(index), wordPinyin(index));
}

void LessonPage::pyLabelClick(int index) {
    scImageClick(index);
}

void LessonPage::scImageClick(int index) {
    if (index < 0 || index >= m_wordLabels.size())
        return;
    LessonStyle::setColour(m_wordLabels[index], LessonStyle::kHeard);
    play(LessonFiles(AppFolder::current(), m_lesson).wordRecording(index), wordPinyin(index));
}

void LessonPage::img_LuyinClick() {
    m_context.toggleRecordingPanel();
}

void LessonPage::qwldClick() {
    // The text is read again: the read-aloud keeps its own copy.
    m_reader.press(
        qwld, Timer1,
        [this] {
            return ReadLineList(LessonFiles(AppFolder::current(), m_lesson).text()).value_or(QStringList());
        },
        0);
}

void LessonPage::Timer1Timer() {
    m_reader.tick(qwld, Timer1);
}

} // namespace zaruvi
