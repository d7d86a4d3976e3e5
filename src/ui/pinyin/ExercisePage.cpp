#include "pinyin/ExercisePage.h"

#include "course_data/AppFolder.h"
#include "course_data/TextFiles.h"
#include "kit/AccessibleNames.h"
#include "kit/Choice.h"
#include "kit/Fonts.h"
#include "kit/LanguageCaptions.h"

#include <QButtonGroup>
#include <QFileInfo>

namespace zaruvi {

namespace {
const QString kMissingFile = QStringLiteral("文件不存在，建议你重新安装一次！");
} // namespace

ExercisePage::ExercisePage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("pylx"), QStringLiteral("img9"), parent) {
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    const auto modeButton = [this, group](const QString& name, const QString& caption, int left) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setCheckable(true);
        b->setGeometry(left, 18, 100, 30);
        b->setCursor(Qt::PointingHandCursor);
        group->addButton(b);
        return b;
    };
    btn_lx1 = modeButton(QStringLiteral("btn_lx1"), QStringLiteral("对比练习"), 160);
    btn_lx2 = modeButton(QStringLiteral("btn_lx2"), QStringLiteral("辨音练习"), 270);
    btn_lx3 = modeButton(QStringLiteral("btn_lx3"), QStringLiteral("多音字"), 380);
    connect(btn_lx1, &QPushButton::clicked, this, [this] { btn_lx1Click(); });
    connect(btn_lx2, &QPushButton::clicked, this, [this] { btn_lx2Click(); });
    connect(btn_lx3, &QPushButton::clicked, this, [this] { btn_lx3Click(); });
    btn_lx1->setChecked(true);
}

// The three exercise lists, shown by the mode buttons.
void ExercisePage::build() {
    TntListBox7 = list(this, QStringLiteral("TntListBox7"), ExerciseBoard::contrastItems());
    TntListBox9 = list(this, QStringLiteral("TntListBox9"), ExerciseBoard::discriminationItems());
    TntListBox10 = list(this, QStringLiteral("TntListBox10"), ExerciseBoard::polyphoneItems());
    // Each list is named by the mode button that shows it.
    nameAfter(TntListBox7, btn_lx1);
    nameAfter(TntListBox9, btn_lx2);
    nameAfter(TntListBox10, btn_lx3);
    TntListBox9->hide();
    TntListBox10->hide();
    onChoice(TntListBox7, this, [this] { TntListBox7Click(); });
    onChoice(TntListBox9, this, [this] { TntListBox9Click(); });
    onChoice(TntListBox10, this, [this] { TntListBox10Click(); });
    selectMode(btn_lx1);
}

QListWidget* ExercisePage::list(QWidget* parent, const QString& name, const QStringList& items) {
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    l->setGeometry(8, 18, 100, 411);
    l->addItems(items);
    l->setFont(Fonts::font(Fonts::kTimesNewRoman, 12));
    l->setStyleSheet(QStringLiteral("QListWidget { background: #fbfaf5; border: 1px solid #c9c2ad; }"
                                    "QListWidget::item:selected { background: #f3c969; color: black; }"));
    return l;
}

void ExercisePage::createBoard() {
    static constexpr int kColumnLeft[4] = {155, 248, 362, 470};
    for (int i = 0; i < 28; ++i) {
        const int left = kColumnLeft[i % 4];

        auto* hz = withoutCaption(new ClickLabel(this, QStringLiteral("lx_hz%1").arg(i)));
        hz->setGeometry(left, 56 * (i / 4) + 93, 110, 21);
        hz->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        hz->setFont(Fonts::font(Fonts::kSong, 16));
        hz->setStyleSheet(QStringLiteral("color: blue; background: transparent;"));
        hz->setCursor(Qt::PointingHandCursor);
        lx_hz.append(hz);

        auto* py = withoutCaption(new ClickLabel(this, QStringLiteral("lx_py%1").arg(i)));
        py->setGeometry(left, 56 * (i / 4) + 70, 110, 28);
        py->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        py->setFont(Fonts::font(Fonts::kTimesNewRoman, 14));
        py->setStyleSheet(QStringLiteral("background: transparent;"));
        py->setCursor(Qt::PointingHandCursor);
        lx_py.append(py);
    }
    for (int i = 0; i < 14; ++i) {
        auto* play = new ImageControl(this, QStringLiteral("lx_play%1").arg(i));
        play->setPicture(QStringLiteral("speaker"));
        nameByKind(play, QStringLiteral("speaker"), QStringLiteral("Play"));
        play->move(i % 2 == 0 ? 120 : 340, 56 * (i / 2) + 75);
        play->adjustSize();
        play->setCursor(Qt::PointingHandCursor);
        play->hide();
        connect(play, &ImageControl::clicked, this, [this, i] { speakerClick(i); });
        lx_play.append(play);
    }
}

void ExercisePage::selectMode(QPushButton* button) {
    for (QPushButton* b : {btn_lx1, btn_lx2, btn_lx3}) {
        b->setChecked(b == button);
        b->setStyleSheet(b == button ? QStringLiteral("QPushButton { color: red; font-weight: bold; }")
                                     : QStringLiteral("QPushButton { color: palette(window-text); }"));
    }
    TntListBox7->setVisible(button == btn_lx1);
    TntListBox9->setVisible(button == btn_lx2);
    TntListBox10->setVisible(button == btn_lx3);
}

void ExercisePage::enter() {
    for (QPushButton* b : {btn_lx1, btn_lx2, btn_lx3})
        b->update();
    if (!readLines(ExerciseBoard::contrastFile(ExerciseBoard::contrastItems().first()))) {
        missingFile();
        return;
    }
    showWordPairs();
    if (btn_lx1->isChecked()) {
        TntListBox7->setFocus();
        const QSignalBlocker block(TntListBox7);
        TntListBox7->setCurrentRow(0);
    }
}

void ExercisePage::btn_lx1Click() {
    selectMode(btn_lx1);
    {
        const QSignalBlocker block(TntListBox7);
        TntListBox7->setCurrentRow(0);
    }
    TntListBox7Click();
}

void ExercisePage::btn_lx2Click() {
    selectMode(btn_lx2);
    {
        const QSignalBlocker block(TntListBox9);
        TntListBox9->setCurrentRow(0);
    }
    TntListBox9Click();
}

void ExercisePage::btn_lx3Click() {
    selectMode(btn_lx3);
    {
        const QSignalBlocker block(TntListBox10);
        TntListBox10->setCurrentRow(0);
    }
    TntListBox10Click();
}

bool ExercisePage::readLines(const QString& relative) {
    const QString path = AppFolder::current().path(relative);
    if (!QFileInfo::exists(path))
        return false;
    // A file that exists but cannot be read shows as empty, like an empty file.
    TntListBox8 = ReadLineList(path).value_or(QStringList());
    return true;
}

void ExercisePage::missingFile() {
    if (m_context.dialogs)
        m_context.dialogs->message(m_context.window, Dialogs::Icon::None, QString(), kMissingFile);
}

void ExercisePage::TntListBox7Click() {
    // With no item selected, the file read last is shown again.
    if (const QListWidgetItem* item = TntListBox7->currentItem())
        if (!readLines(ExerciseBoard::contrastFile(item->text())))
            return missingFile();
    showWordPairs();
}

void ExercisePage::TntListBox9Click() {
    if (const QListWidgetItem* item = TntListBox9->currentItem())
        if (!readLines(ExerciseBoard::discriminationFile(item->text())))
            return missingFile();
    showWordPairs();
}

void ExercisePage::TntListBox10Click() {
    if (!readLines(ExerciseBoard::polyphoneFile()))
        return missingFile();
    const int row = TntListBox10->currentRow();
    showPolyphone(row >= 0 && row < TntListBox8.size() ? TntListBox8[row] : QString());
}

void ExercisePage::show(const ExerciseBoard& board) {
    for (int i = 0; i < lx_hz.size() && i < ExerciseBoard::kLabels; ++i) {
        lx_hz[i]->setText(board.hz[i]);
        lx_py[i]->setText(board.py[i]);
    }
    for (int k = 0; k < lx_play.size() && k < ExerciseBoard::kSpeakers; ++k)
        lx_play[k]->setVisible(board.speakers[k]);
}

void ExercisePage::showWordPairs() {
    show(ExerciseBoard::wordPairs(TntListBox8));
}

void ExercisePage::showPolyphone(const QString& line) {
    show(ExerciseBoard());
    const auto board = ExerciseBoard::polyphone(line);
    if (!board) {
        // The board stays empty; the line's first character is not a number of readings.
        if (m_context.dialogs)
            m_context.dialogs->message(m_context.window, Dialogs::Icon::Error, QString(),
                                       QStringLiteral("'%1' is not a valid integer value").arg(line.left(1)));
        return;
    }
    show(*board);
}

void ExercisePage::speakerClick(int index) {
    QStringList py;
    for (const ClickLabel* label : lx_py)
        py.append(label->text());
    m_context.speakPinyin(ExerciseBoard::speakerText(index, btn_lx3->isChecked(), py));
}

} // namespace zaruvi
