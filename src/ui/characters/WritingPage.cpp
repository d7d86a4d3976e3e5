#include "characters/WritingPage.h"

#include "characters/StrokeQuizPad.h"
#include "characters/WritingPad.h"
#include "characters/WritingRules.h"
#include "course_data/AppFolder.h"
#include "course_data/SafeWrite.h"
#include "course_data/TextFiles.h"
#include "kit/AccessibleNames.h"
#include "kit/Choice.h"
#include "kit/Controls.h"
#include "swf/SwfPlayer.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QPainter>
#include <QVBoxLayout>

namespace zaruvi {

namespace {

const QRect kComboBoxGeometry(24, 40, 160, 26);

// The colour box's standard colours, black first.
const struct {
    const char* name;
    QRgb rgb;
} kColors[] = {
    {"Black", 0x000000},  {"Maroon", 0x800000},  {"Green", 0x008000}, {"Olive", 0x808000},
    {"Navy", 0x000080},   {"Purple", 0x800080},  {"Teal", 0x008080},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0xFF0000},     {"Lime", 0x00FF00},  {"Yellow", 0xFFFF00},
    {"Blue", 0x0000FF},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0x00FFFF},  {"White", 0xFFFFFF},
};

} // namespace

WritingPage::WritingPage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("xxhz"), QStringLiteral("img5"), parent) {}

// The lesson list, the movie player and the writing pad with its pen controls.
void WritingPage::build() {
    TntComboBox1 = named(new QComboBox(this), "TntComboBox1");
    TntListBox4 = named(new QListWidget(this), "TntListBox4");
    Scrbox_xxhz = named(new QWidget(this), "Scrbox_xxhz");
    player = new SwfPlayer(Scrbox_xxhz);
    image_sx = named(new WritingPad(this), "image_sx");
    SpinEdit1 = named(new QSpinBox(this), "SpinEdit1");
    ColorBox1 = named(new QComboBox(this), "ColorBox1");
    button_xxhz1 = named(new QPushButton(QStringLiteral("清除"), this), "button_xxhz1");
    button_xxhz2 = named(new QPushButton(QStringLiteral("保存"), this), "button_xxhz2");
    label_size = named(new QLabel(QStringLiteral("大小"), this), "label_size");
    label_color = named(new QLabel(QStringLiteral("颜色"), this), "label_color");
    nameByKind(TntComboBox1, QStringLiteral("character_lists"), QStringLiteral("Character lists"));
    nameByKind(TntListBox4, QStringLiteral("characters"), QStringLiteral("Characters"));
    nameAfter(SpinEdit1, label_size);
    nameAfter(ColorBox1, label_color);
    CheckBox_quiz = named(new QCheckBox(QStringLiteral("笔顺测验"), this), "CheckBox_quiz");
    CheckBox_outline = named(new QCheckBox(QStringLiteral("显示轮廓"), this), "CheckBox_outline");
    quiz_sx = named(new StrokeQuizPad(this), "quiz_sx");
    auto* demo = named(new QLabel(QStringLiteral("书写演示"), this), QStringLiteral("label_demo"));
    demo->setGeometry(24, 12, 200, 22);
    auto* practice = named(new QLabel(QStringLiteral("书写练习"), this), QStringLiteral("label_practice"));
    practice->setGeometry(410, 12, 200, 22);

    TntComboBox1->setGeometry(kComboBoxGeometry);
    TntComboBox1->addItems({QStringLiteral("第一课"), QStringLiteral("第二课"), QStringLiteral("第三课"),
                            QStringLiteral("第四课"), QStringLiteral("第五课"), QStringLiteral("第六课"),
                            QStringLiteral("第七课"), QStringLiteral("第八课"), QStringLiteral("第九课"),
                            QStringLiteral("第十课")});
    TntComboBox1->setCurrentIndex(0);

    // Ten columns: items flow left to right in cells a tenth of the list's width.
    TntListBox4->setGeometry(24, 74, 360, 150);
    TntListBox4->setFlow(QListView::LeftToRight);
    TntListBox4->setWrapping(true);
    TntListBox4->setResizeMode(QListView::Adjust);
    TntListBox4->setUniformItemSizes(true);
    TntListBox4->setGridSize(QSize((360 - 20) / 10, 26));
    fillList(WritingRules::firstLessonItems());

    Scrbox_xxhz->setGeometry(24, 234, 360, 360);
    Scrbox_xxhz->setAutoFillBackground(true);
    auto* box = new QVBoxLayout(Scrbox_xxhz);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(player);
    player->setObjectName(QStringLiteral("player"));

    image_sx->setGeometry(410, 40, 360, 510);
    label_size->setGeometry(410, 564, 38, 24);
    SpinEdit1->setGeometry(450, 562, 52, 26);
    SpinEdit1->setRange(WritingRules::kMinPenWidth, WritingRules::kMaxPenWidth);
    SpinEdit1->setValue(WritingRules::kDefaultPenWidth);
    label_color->setGeometry(512, 564, 38, 24);
    ColorBox1->setGeometry(552, 562, 100, 26);
    for (const auto& c : kColors) {
        QPixmap swatch(12, 12);
        swatch.fill(QColor(c.rgb));
        ColorBox1->addItem(QIcon(swatch), QLatin1String(c.name), QColor(c.rgb));
    }
    ColorBox1->setCurrentIndex(0);
    button_xxhz1->setGeometry(660, 562, 52, 26);
    button_xxhz2->setGeometry(718, 562, 52, 26);
    CheckBox_quiz->setGeometry(410, 594, 110, 24);
    CheckBox_outline->setGeometry(526, 594, 110, 24);
    CheckBox_outline->setChecked(true);
    CheckBox_outline->setEnabled(false);
    quiz_sx->setGeometry(image_sx->geometry());
    quiz_sx->hide();

    // Only the learner's choice loads a lesson: replacing the item texts (language switch) does not.
    connect(TntComboBox1, &QComboBox::activated, this, &WritingPage::TntComboBox1Change);
    onChoice(TntListBox4, this, [this] { TntListBox4Click(); });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, &WritingPage::SpinEdit1Change);
    connect(ColorBox1, &QComboBox::currentIndexChanged, this, &WritingPage::ColorBox1Change);
    connect(button_xxhz1, &QPushButton::clicked, this, &WritingPage::button_xxhz1Click);
    connect(button_xxhz2, &QPushButton::clicked, this, &WritingPage::button_xxhz2Click);
    connect(CheckBox_quiz, &QCheckBox::clicked, this, &WritingPage::CheckBox_quizClick);
    connect(CheckBox_outline, &QCheckBox::clicked, this, &WritingPage::CheckBox_outlineClick);
    connect(quiz_sx, &StrokeQuizPad::finished, this, &WritingPage::quizFinished);
}

void WritingPage::fillList(const QStringList& items) {
    for (const QString& text : items) {
        auto* item = new QListWidgetItem(text, TntListBox4);
        item->setTextAlignment(Qt::AlignCenter);
    }
}

void WritingPage::setMovie(const QString& dataRelative) {
    // A missing file is handed over all the same: the player then shows an empty stage.
    player->setMovie(AppFolder::current().dataPath(dataRelative));
    player->show();
}

void WritingPage::enter() {
    ensureBuilt();
    setMovie(WritingRules::entryMoviePath());
    image_sx->setPen(WritingPad::solidPen(Qt::black, WritingRules::kDefaultPenWidth));
    quiz_sx->setLanguageCode(m_context.state->yy);
    TntComboBox1->setGeometry(kComboBoxGeometry);
}

void WritingPage::TntComboBox1Change() {
    TntListBox4->clear();
    const QString path = AppFolder::current().dataPath(QStringLiteral("swf/xxhz.txt"));
    const WritingRules::Lesson lesson =
        WritingRules::lesson(ReadLineList(path), TntComboBox1->currentIndex(), path);
    if (!lesson.items) {
        m_context.dialogs->message(m_context.window, Dialogs::Icon::Error, QString(), lesson.error);
        return;
    }
    fillList(*lesson.items);
}

void WritingPage::TntListBox4Click() {
    const QListWidgetItem* item = TntListBox4->currentItem();
    if (!item || !item->isSelected())
        return;
    const QString name =
        WritingRules::movieName(m_context.state->texts.ws, item->text(), TntComboBox1->currentIndex());
    setMovie(WritingRules::moviePath(name));
    if (CheckBox_quiz->isChecked())
        startQuiz();
}

void WritingPage::SpinEdit1Change() {
    image_sx->setPenWidth(SpinEdit1->value());
}

void WritingPage::ColorBox1Change() {
    image_sx->setPenColor(ColorBox1->currentData().value<QColor>());
}

void WritingPage::button_xxhz1Click() {
    image_sx->clear();
    if (CheckBox_quiz->isChecked())
        quiz_sx->restart();
}

void WritingPage::CheckBox_quizClick() {
    const bool on = CheckBox_quiz->isChecked();
    CheckBox_outline->setEnabled(on);
    if (!on) {
        quiz_sx->hide();
        return;
    }
    startQuiz();
    quiz_sx->setGeometry(image_sx->geometry());
    quiz_sx->show();
    quiz_sx->raise();
}

void WritingPage::CheckBox_outlineClick() {
    quiz_sx->setOutlineShown(CheckBox_outline->isChecked());
}

// The quiz takes the chosen character, or 中 of the movie shown on entering the page.
void WritingPage::startQuiz() {
    if (!m_strokeDataRead) {
        m_strokeDataRead = true;
        const QString path = AppFolder::current().dataPath(StrokeDataFile::relativePath());
        m_strokeData = StrokeDataFile::read(path, &m_strokeDataError);
        if (!m_strokeData)
            m_strokeDataError = QDir::toNativeSeparators(path) + QStringLiteral(": ") + m_strokeDataError;
    }
    const QListWidgetItem* item = TntListBox4->currentItem();
    const QString character = item && item->isSelected() ? item->text() : QStringLiteral("中");
    const QString& language = m_context.state->yy;
    quiz_sx->setLanguageCode(language);
    if (!m_strokeData) {
        quiz_sx->start(std::nullopt, StrokeQuizMessage(language, StrokeQuizText::NoData) +
                                         QStringLiteral("\n") + m_strokeDataError);
        return;
    }
    const std::optional<CharacterStrokes> strokes = m_strokeData->find(character);
    quiz_sx->start(strokes, StrokeQuizMessage(language, StrokeQuizText::NoCharacter).arg(character));
}

void WritingPage::quizFinished() {
    if (!m_texts)
        m_texts.emplace(m_context.state->texts);
    const QString pinyin = m_texts->pinyin(quiz_sx->quiz()->character().character);
    if (!pinyin.isEmpty())
        m_context.speakPinyin(pinyin);
}

void WritingPage::button_xxhz2Click() {
    const QString chosen = m_context.dialogs->saveFile(m_context.window, QStringLiteral("Save As"),
                                                       QStringLiteral("*.bmp"), QDir::currentPath());
    if (chosen.isEmpty())
        return;
    const QString path = WritingRules::bitmapFileName(chosen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    if (!QImageWriter(&buffer, "bmp").write(image_sx->bitmap()) || !WriteFileSafely(path, bytes, &error))
        m_context.dialogs->message(
            m_context.window, Dialogs::Icon::Error, QString(),
            QStringLiteral("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(path), error));
}

} // namespace zaruvi
