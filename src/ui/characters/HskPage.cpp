#include "characters/HskPage.h"

#include "kit/AccessibleNames.h"
#include "kit/Controls.h"
#include "kit/Fonts.h"

namespace zaruvi {

HskPage::HskPage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("hsk"), QStringLiteral("img6"), parent)
    , m_study(
          [system = context.system] {
              if (system)
                  system->randomize();
          },
          [system = context.system](int n) { return system ? system->random(n) : 0; }) {}

// The word, its fields and the options, with a sample word until the first step.
void HskPage::build() {
    const QFont cjk = Fonts::font(Fonts::kInterface);

    hsk_nr = named(new QTextEdit(this), QStringLiteral("hsk_nr"));
    nameByKind(hsk_nr, QStringLiteral("word"), QStringLiteral("Word"));
    hsk_nr->setGeometry(20, 20, 285, 120);
    QFont wordFont = cjk;
    wordFont.setPixelSize(48);
    hsk_nr->setFont(wordFont);
    hsk_nr->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hsk_nr->setFocusPolicy(Qt::ClickFocus);
    hsk_nr->setStyleSheet(QStringLiteral("QTextEdit { background: white; border: 1px solid #c8d3df; "
                                         "border-radius: 6px; padding-top: 18px; }"));

    QFont fieldFont = cjk;
    fieldFont.setPixelSize(15);
    label_hsk1 = caption(this, QStringLiteral("label_hsk1"), QStringLiteral("序号"), QRect(6, 160, 48, 28));
    hsk_xh = named(new QLineEdit(this), QStringLiteral("hsk_xh"));
    hsk_xh->setGeometry(60, 160, 245, 28);
    hsk_xh->setReadOnly(true);
    label_hsk2 = caption(this, QStringLiteral("label_hsk2"), QStringLiteral("拼音"), QRect(6, 200, 48, 28));
    hsk_py = named(new QLineEdit(this), QStringLiteral("hsk_py"));
    hsk_py->setGeometry(60, 200, 245, 28);
    label_hsk3 = caption(this, QStringLiteral("label_hsk3"), QStringLiteral("词性"), QRect(6, 240, 48, 28));
    hsk_cx = named(new QLineEdit(this), QStringLiteral("hsk_cx"));
    hsk_cx->setGeometry(60, 240, 245, 28);
    label_hsk4 = caption(this, QStringLiteral("label_hsk4"), QStringLiteral("英文"), QRect(6, 280, 48, 28));
    hsk_english = named(new QTextEdit(this), QStringLiteral("hsk_english"));
    hsk_english->setGeometry(60, 280, 245, 90);
    for (auto [field, label] : {std::pair<QWidget*, QLabel*>{hsk_xh, label_hsk1},
                                {hsk_py, label_hsk2},
                                {hsk_cx, label_hsk3},
                                {hsk_english, label_hsk4}})
        nameAfter(field, label);
    for (QWidget* w : std::initializer_list<QWidget*>{hsk_xh, hsk_py, hsk_cx, hsk_english})
        w->setFont(fieldFont);

    hsk_pre = named(new QPushButton(QStringLiteral("上一个"), this), QStringLiteral("hsk_pre"));
    hsk_pre->setGeometry(70, 390, 100, 32);
    hsk_pre->setEnabled(false);
    hsk_next = named(new QPushButton(QStringLiteral("下一个"), this), QStringLiteral("hsk_next"));
    hsk_next->setGeometry(190, 390, 100, 32);

    // The options on the right, inside a frame that follows the window's width.
    TntShape3 = named(new QFrame(this), QStringLiteral("TntShape3"));
    TntShape3->setGeometry(322, 12, 456, 370);
    TntShape3->setStyleSheet(
        QStringLiteral("QFrame#TntShape3 { border: 1px solid #c8d3df; border-radius: 6px; }"));
    const int groupLeft = 331, groupWidth = 438;
    group_hsk1 = named(new QGroupBox(QStringLiteral("学习顺序"), this), QStringLiteral("group_hsk1"));
    group_hsk1->setGeometry(groupLeft, 22, groupWidth, 70);
    radio_hsk1 =
        named(new QRadioButton(QStringLiteral("顺序显示"), group_hsk1), QStringLiteral("radio_hsk1"));
    radio_hsk1->setGeometry(20, 30, 150, 24);
    radio_hsk1->setChecked(true);
    radio_hsk2 =
        named(new QRadioButton(QStringLiteral("随机显示"), group_hsk1), QStringLiteral("radio_hsk2"));
    radio_hsk2->setGeometry(200, 30, 150, 24);

    group_hsk2 = named(new QGroupBox(QStringLiteral("朗读"), this), QStringLiteral("group_hsk2"));
    group_hsk2->setGeometry(groupLeft, 104, groupWidth, 70);
    check_hsk1 = named(new QCheckBox(QStringLiteral("自动朗读"), group_hsk2), QStringLiteral("check_hsk1"));
    check_hsk1->setGeometry(20, 30, 150, 24);
    check_hsk1->setChecked(true);

    group_hsk3 = named(new QGroupBox(QStringLiteral("学习方式"), this), QStringLiteral("group_hsk3"));
    group_hsk3->setGeometry(groupLeft, 186, groupWidth, 70);
    radio_hsk3 = named(new QRadioButton(QStringLiteral("手动"), group_hsk3), QStringLiteral("radio_hsk3"));
    radio_hsk3->setGeometry(20, 30, 150, 24);
    radio_hsk3->setChecked(true);
    radio_hsk4 = named(new QRadioButton(QStringLiteral("自动"), group_hsk3), QStringLiteral("radio_hsk4"));
    radio_hsk4->setGeometry(200, 30, 150, 24);

    group_hsk4 = named(new QGroupBox(QStringLiteral("显示"), this), QStringLiteral("group_hsk4"));
    group_hsk4->setGeometry(groupLeft, 268, groupWidth, 100);
    const QString shows[] = {QStringLiteral("序号"), QStringLiteral("拼音"), QStringLiteral("词性"),
                             QStringLiteral("英文")};
    QCheckBox** boxes[] = {&check_hsk2, &check_hsk3, &check_hsk4, &check_hsk5};
    QLabel* captions[] = {label_hsk1, label_hsk2, label_hsk3, label_hsk4};
    QWidget* fields[] = {hsk_xh, hsk_py, hsk_cx, hsk_english};
    for (int i = 0; i < 4; ++i) {
        QCheckBox* box = named(new QCheckBox(shows[i], group_hsk4), QStringLiteral("check_hsk%1").arg(i + 2));
        box->setGeometry(20 + (i % 2) * 180, 30 + (i / 2) * 30, 150, 24);
        box->setChecked(true);
        *boxes[i] = box;
        QLabel* label = captions[i];
        QWidget* field = fields[i];
        connect(box, &QCheckBox::toggled, this, [label, field](bool on) {
            label->setVisible(on);
            field->setVisible(on);
        });
    }

    Timer5 = new QTimer(m_context.window ? static_cast<QObject*>(m_context.window) : this);
    Timer5->setObjectName(QStringLiteral("Timer5"));
    Timer5->setInterval(2000);

    connect(hsk_next, &QPushButton::clicked, this, &HskPage::hsk_nextClick);
    connect(hsk_pre, &QPushButton::clicked, this, &HskPage::hsk_preClick);
    connect(Timer5, &QTimer::timeout, this, &HskPage::Timer5Timer);
    connect(radio_hsk1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_study.setOrder(HskStudy::Order::List);
    });
    connect(radio_hsk2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_study.setOrder(HskStudy::Order::Random);
    });
    connect(radio_hsk3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Timer5->stop();
    });
    connect(radio_hsk4, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Timer5->start();
    });

    // The sample entry shown until the first step.
    hsk_xh->setText(QStringLiteral("1"));
    setWord(QStringLiteral("学习"));
    hsk_py->setText(QStringLiteral("xué xí"));
    hsk_cx->setText(QStringLiteral("动、名 ( v. 、n. )"));
    hsk_english->setPlainText(QStringLiteral("learn; study"));
}

void HskPage::loadTexts() {
    if (m_context.state)
        m_vocabulary = HskVocabulary(m_context.state->texts.cs);
}

void HskPage::setWord(const QString& word) {
    hsk_nr->setPlainText(word);
    hsk_nr->setAlignment(Qt::AlignCenter);
}

void HskPage::showEntry() {
    hsk_pre->setEnabled(m_study.previousEnabled());
    hsk_next->setEnabled(m_study.nextEnabled());
    const HskEntry e = m_vocabulary.entry(m_study.position());
    hsk_xh->setText(e.number);
    setWord(e.word);
    hsk_py->setText(e.pinyin);
    hsk_english->setPlainText(e.english);
    hsk_cx->setText(e.partOfSpeech);
    if (check_hsk1->isChecked())
        m_context.speakPinyin(hsk_py->text());
}

void HskPage::placeFields(int left, int width) {
    QLabel* const captions[] = {label_hsk1, label_hsk2, label_hsk3, label_hsk4};
    QWidget* const fields[] = {hsk_xh, hsk_py, hsk_cx, hsk_english};
    for (int i = 0; i < 4; ++i) {
        fields[i]->setGeometry(left, fields[i]->y(), width, fields[i]->height());
        QLabel* c = captions[i];
        c->setGeometry(c->x(), c->y(), std::max(0, left - 6 - c->x()), c->height());
    }
}

void HskPage::hsk_nextClick() {
    m_study.next();
    showEntry();
}

void HskPage::hsk_preClick() {
    m_study.previous();
    showEntry();
}

void HskPage::Timer5Timer() {
    // A reading that still has syllables to speak is not interrupted.
    if (m_context.pinyinPending())
        return;
    hsk_nextClick();
}

} // namespace zaruvi
