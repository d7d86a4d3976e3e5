#include "lessons/DialoguePage.h"

#include "kit/AccessibleNames.h"
#include "kit/Fonts.h"

#include "audio/CourseAudio.h"
#include "course_data/AppFolder.h"
#include "course_data/TextFiles.h"
#include "kit/Controls.h"
#include "lessons/DialogueFolders.h"
#include "lessons/LessonStyle.h"
#include "lessons/LessonText.h"
#include "lessons/NewWords.h"

#include <QKeyEvent>

namespace zaruvi {

namespace {

// The two views share one rectangle right of the list, under the tab strip.
const QRect kViewGeometry(171, 65, 601, 522);
const QRect kStripGeometry(171, 35, 240, 30);
constexpr int kIntervalMs = 500;
// Reading starts with sentence 1: the title is not read.
constexpr int kFirstReadPosition = 5;

const QString kRecordHint = QStringLiteral("Record");

} // namespace

void DialogueList::keyPressEvent(QKeyEvent* event) {
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before && currentRow() >= 0)
        Q_EMIT chosenByKey();
}

DialoguePage::DialoguePage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("dh"), QStringLiteral("imgdh"), parent) {
    // Category and dialogue names can be long for the column: a narrow face, and long names wrap.
    QFont names = Fonts::font(Fonts::kInterface, 9);
    names.setStretch(QFont::SemiCondensed);
    TntMllb = named(new QComboBox(this), QStringLiteral("TntMllb"));
    TntMllb->setFont(names);
    TntMllb->setGeometry(10, 8, 158, 24);
    TntMllb->addItems(DialogueFolders::categories());
    TntMllb->setCurrentIndex(0);
    nameByKind(TntMllb, QStringLiteral("dialogue_topics"), QStringLiteral("Topics"));
    connect(TntMllb, &QComboBox::activated, this, &DialoguePage::TntMllbChange);

    list_dh = named(new DialogueList(this), QStringLiteral("list_dh"));
    list_dh->setGeometry(10, 38, 158, 549);
    nameByKind(list_dh, QStringLiteral("dialogues"), QStringLiteral("Dialogues"));
    list_dh->setSelectionMode(QAbstractItemView::SingleSelection);
    list_dh->setFont(names);
    list_dh->setWordWrap(true);
    list_dh->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_dh->setStyleSheet(
        QStringLiteral("QListWidget { background: #fffdf6; border: 1px solid #8fb8b0; }"
                       "QListWidget::item:selected { background: #2a7268; color: white; }"));
    connect(list_dh, &QListWidget::itemClicked, this, &DialoguePage::list_dhClick);
    connect(list_dh, &DialogueList::chosenByKey, this, &DialoguePage::list_dhClick);

    TntImage17 = new ImageControl(this, QStringLiteral("TntImage17"));
    TntImage17->setGeometry(kStripGeometry);
    TntImage17->setPicture(QStringLiteral("dialog1"));
    TntDialog1 = new ImageControl(this, QStringLiteral("TntDialog1"));
    TntDialog1->setGeometry(kStripGeometry.x(), kStripGeometry.y(), kStripGeometry.width() / 2,
                            kStripGeometry.height());
    TntDialog2 = new ImageControl(this, QStringLiteral("TntDialog2"));
    TntDialog2->setGeometry(kStripGeometry.x() + kStripGeometry.width() / 2, kStripGeometry.y(),
                            kStripGeometry.width() / 2, kStripGeometry.height());
    for (ImageControl* tab : {TntDialog1, TntDialog2})
        tab->setCursor(Qt::PointingHandCursor);
    connect(TntDialog1, &ImageControl::clicked, this, &DialoguePage::TntDialog1Click);
    connect(TntDialog2, &ImageControl::clicked, this, &DialoguePage::TntDialog2Click);

    dh_nr = LessonStyle::view(this, QStringLiteral("dh_nr"), kViewGeometry);
    dh_sc = LessonStyle::view(this, QStringLiteral("dh_sc"), kViewGeometry);
    dh_sc->hide();
    // A tab and the view it shows share a name.
    nameByKind(TntDialog1, QStringLiteral("dialogue_text"), QStringLiteral("Dialogue"));
    nameByKind(dh_nr, QStringLiteral("dialogue_text"), QStringLiteral("Dialogue"));
    nameByKind(TntDialog2, QStringLiteral("new_words"), QStringLiteral("New words"));
    nameByKind(dh_sc, QStringLiteral("new_words"), QStringLiteral("New words"));

    dh_1 = LessonStyle::line(this, QStringLiteral("dh_1"), QRect(169, 64, 605, 1));
    dh_2 = LessonStyle::line(this, QStringLiteral("dh_2"), QRect(772, 64, 1, 525));
    dh_3 = LessonStyle::line(this, QStringLiteral("dh_3"), QRect(170, 587, 603, 1));
    dh_4 = LessonStyle::line(this, QStringLiteral("dh_4"), QRect(170, 65, 1, 520));

    Timer_duihua = new QTimer(this);
    Timer_duihua->setObjectName(QStringLiteral("Timer_duihua"));
    Timer_duihua->setInterval(kIntervalMs);
    connect(Timer_duihua, &QTimer::timeout, this, &DialoguePage::Timer_duihuaTimer);
}

void DialoguePage::enter() {
    if (list_dh->count() > 0)
        list_dhClick();
    else
        fill(true);
}

void DialoguePage::fill(bool reSort) {
    list_dh->clear();
    QStringList names = DialogueFolders::list(AppFolder::current(), TntMllb->currentText());
    if (reSort)
        names = DialogueFolders::inCodeUnitOrder(names);
    list_dh->addItems(names);
}

void DialoguePage::TntMllbChange() {
    fill(false);
    if (list_dh->count() == 0) {
        // No dialogue to show: empty views, nothing to read.
        clearDialogue();
        return;
    }
    list_dh->setCurrentRow(0);
    list_dhClick();
}

void DialoguePage::clearDialogue() {
    // A recording already playing plays to its end.
    Timer_duihua->stop();
    m_reader.forget();
    m_key.clear();
    m_textLines.clear();
    m_textLabels.clear();
    m_textSpeakers.clear();
    m_words.clear();
    m_wordPinyin.clear();
    dhld = nullptr;
    dh_Luyin = nullptr;
    LessonStyle::emptyContent(dh_nr);
    LessonStyle::emptyContent(dh_sc);
}

void DialoguePage::list_dhClick() {
    clearDialogue();
    const QListWidgetItem* item = list_dh->currentItem();
    if (!item)
        return;
    m_category = TntMllb->currentText();
    m_dialogue = item->text();
    m_key = DialogueFolders::key(m_category, m_dialogue);
    if (buildText() && buildNewWords())
        return;
    if (m_context.dialogs)
        m_context.dialogs->message(m_context.window, Dialogs::Icon::Error, QStringLiteral("Error"),
                                   QStringLiteral("File does not exist."), Dialogs::Buttons::YesNo);
}

bool DialoguePage::buildText() {
    QWidget* content = LessonStyle::newContent(dh_nr);
    // The buttons come first: they stay when the text cannot be read.
    dhld = LessonStyle::button(content, QStringLiteral("dhld"), QStringLiteral("img_qwld"),
                               ReadAloudRunner::kReadHint, 20, 20);
    connect(dhld, &ImageControl::clicked, this, &DialoguePage::dhldClick);
    dh_Luyin = LessonStyle::button(content, QStringLiteral("dh_Luyin"), QStringLiteral("imgHt"), kRecordHint,
                                   60, 20);
    connect(dh_Luyin, &ImageControl::clicked, this, &DialoguePage::img_LuyinClick);

    const DialogueFolders files(AppFolder::current(), m_category, m_dialogue);
    const std::optional<QStringList> lines = ReadLineList(files.text());
    if (!lines) {
        LessonStyle::install(dh_nr, content);
        return false;
    }
    m_textLines = LessonText::withPlainG(*lines);
    const QFont title = LessonStyle::font(LessonStyle::Face::Times, 14, true);
    const QFont titleChinese = LessonStyle::font(LessonStyle::Face::Song, 14, true);
    const QFont sentence = LessonStyle::font(LessonStyle::Face::Song, 12);
    const QFont companion = LessonStyle::font(LessonStyle::Face::Times, 13);
    for (int j = 1; j <= m_textLines.size(); ++j) {
        // The title has no recording: only the sentences after it react.
        const bool isSentence = j > 3 && LessonText::isSentenceLine(j);
        const QFont& font = j == 2 ? titleChinese : j <= 3 ? title : isSentence ? sentence : companion;
        ClickLabel* label =
            LessonStyle::label(content, LessonText::caption(j, m_textLines[j - 1]), font, isSentence);
        label->move(10, LessonText::lineTop(j));
        m_textLabels.append(label);
        if (isSentence) {
            connect(label, &ClickLabel::clicked, this, [this, j] { dhImageClick(j); });
            ImageControl* icon =
                LessonStyle::speaker(content, label->width() + 5, LessonText::lineTop(j) - 5);
            connect(icon, &ImageControl::clicked, this, [this, j] { dhImageClick(j); });
            m_textSpeakers.insert(j, icon);
        }
    }
    const int contentHeight = m_textLines.isEmpty() ? 0 : LessonText::lineTop(int(m_textLines.size())) + 40;
    const int visible = LessonStyle::visibleWidth(dh_nr, contentHeight);
    for (int j = 1; j <= std::min<int>(3, int(m_textLabels.size())); ++j) {
        ClickLabel* label = m_textLabels[j - 1];
        label->move(std::max(0, (visible - label->width()) / 2), label->y());
    }
    LessonStyle::install(dh_nr, content);
    return true;
}

bool DialoguePage::buildNewWords() {
    const DialogueFolders files(AppFolder::current(), m_category, m_dialogue);
    const std::optional<QStringList> lines = ReadLineList(files.newWords());
    if (!lines)
        return false;
    QWidget* content = LessonStyle::newContent(dh_sc);
    const QFont latin = LessonStyle::font(LessonStyle::Face::Times, 9);
    const QFont chinese = LessonStyle::font(LessonStyle::Face::Song, 9);
    for (int i = 1; i <= lines->size(); ++i) {
        const NewWords::DialogueWord w = NewWords::splitDialogueWord(lines->at(i - 1));
        const int y = 60 + 70 * (i - 1);
        QLabel* pinyin = LessonStyle::label(content, QStringLiteral("PinYin:   ") + w.pinyin, latin, false);
        pinyin->move(10, y - 20);
        ClickLabel* chineseLabel =
            LessonStyle::label(content, QStringLiteral("中文:   ") + w.chinese, chinese, true);
        chineseLabel->move(10, y);
        QLabel* english =
            LessonStyle::label(content, QStringLiteral("English:   ") + w.english, latin, false);
        english->move(10, y + 15);
        ImageControl* icon = LessonStyle::speaker(content, chineseLabel->width() + 30, y - 3);
        connect(chineseLabel, &ClickLabel::clicked, this, [this, i] { dhscImageClick(i); });
        connect(icon, &ImageControl::clicked, this, [this, i] { dhscImageClick(i); });
        m_words.append({pinyin, chineseLabel, english, icon});
        m_wordPinyin.append(w.pinyin);
    }
    LessonStyle::install(dh_sc, content);
    return true;
}

void DialoguePage::showView(QWidget* view, const QString& strip) {
    TntImage17->setPicture(strip);
    (view == dh_nr ? dh_sc : dh_nr)->hide();
    view->show();
}

void DialoguePage::TntDialog1Click() {
    showView(dh_nr, QStringLiteral("dialog1"));
}

void DialoguePage::TntDialog2Click() {
    showView(dh_sc, QStringLiteral("dialog2"));
}

void DialoguePage::play(const QString& path, const QString& pinyin) {
    m_context.playFile(path);
    m_context.setModelPinyin(pinyin);
}

QLabel* DialoguePage::textLabel(int line) const {
    return line >= 1 && line <= m_textLabels.size() ? m_textLabels[line - 1] : nullptr;
}

QString DialoguePage::sentenceRecording(int sentence) const {
    return DialogueFolders(AppFolder::current(), m_category, m_dialogue).sentenceRecording(sentence);
}

void DialoguePage::markHeard(int line) {
    if (QLabel* label = textLabel(line))
        LessonStyle::setColour(label, LessonStyle::kHeard);
}

void DialoguePage::dhImageClick(int line) {
    const std::optional<int> k = LessonText::sentenceNumber(line);
    if (!k || *k < 1 || m_key.isEmpty())
        return;
    markHeard(line);
    play(sentenceRecording(*k), LessonText::sentencePinyin(m_textLines, line));
}

void DialoguePage::dhscImageClick(int number) {
    if (number < 1 || number > m_words.size())
        return;
    LessonStyle::setColour(m_words[number - 1].chinese, LessonStyle::kHeard);
    play(DialogueFolders(AppFolder::current(), m_category, m_dialogue).wordRecording(number),
         m_wordPinyin[number - 1]);
}

void DialoguePage::img_LuyinClick() {
    m_context.toggleRecordingPanel();
}

void DialoguePage::dhldClick() {
    // The text is read again: the read-aloud keeps its own copy.
    m_reader.press(
        dhld, Timer_duihua,
        [this] {
            const DialogueFolders files(AppFolder::current(), m_category, m_dialogue);
            return LessonText::withPlainG(ReadLineList(files.text()).value_or(QStringList()));
        },
        kFirstReadPosition);
}

void DialoguePage::Timer_duihuaTimer() {
    m_reader.tick(dhld, Timer_duihua);
}

} // namespace zaruvi
