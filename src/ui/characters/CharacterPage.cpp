#include "characters/CharacterPage.h"

#include "course_data/AppFolder.h"
#include "kit/AccessibleNames.h"
#include "kit/Controls.h"
#include "kit/Fonts.h"
#include "kit/LanguageCaptions.h"
#include "settings/IniFile.h"
#include "settings/OptionFile.h"

namespace zaruvi {

CharacterPage::CharacterPage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("dzxx"), QStringLiteral("img4"), parent)
    , m_study(
          0, [] {}, [](int) { return 0; }) {}

// The character, its facts and the study options; the texts are taken in here if they came earlier.
void CharacterPage::build() {
    const QFont cjk = Fonts::font(Fonts::kInterface);

    lbl_py = withoutCaption(named(new QLabel(this), QStringLiteral("lbl_py")));
    lbl_py->setGeometry(30, 18, 280, 44);
    lbl_py->setAlignment(Qt::AlignCenter);
    lbl_py->setFont(Fonts::pixelFont(Fonts::kTimesNewRoman, 32));
    lbl_py->setStyleSheet(QStringLiteral("color: #1f5fa8;"));

    lbl_hz = withoutCaption(named(new QLabel(this), QStringLiteral("lbl_hz")));
    lbl_hz->setGeometry(30, 62, 280, 260);
    lbl_hz->setAlignment(Qt::AlignCenter);
    // A regular-script face on a practice grid, the way characters are learnt.
    lbl_hz->setFont(Fonts::pixelFont(Fonts::kKai, 200));
    lbl_hz->setStyleSheet(QStringLiteral("background-image: url(:/skin/tianzige.svg); border: none;"));

    // The facts beside the character.
    const int captionLeft = 330, fieldLeft = 392, fieldWidth = 360;
    const QString captions[] = {QStringLiteral("拼音"), QStringLiteral("部首"), QStringLiteral("笔画"),
                                QStringLiteral("结构"), QStringLiteral("英语")};
    QLineEdit** fields[] = {&xx_py, &xx_bs, &xx_bh, &xx_jg, &xx_yy};
    const QString names[] = {QStringLiteral("xx_py"), QStringLiteral("xx_bs"), QStringLiteral("xx_bh"),
                             QStringLiteral("xx_jg"), QStringLiteral("xx_yy")};
    for (int i = 0; i < 5; ++i) {
        const int top = 22 + i * 40;
        QLabel* label = caption(this, QStringLiteral("caption_") + names[i], captions[i],
                                QRect(captionLeft, top, 52, 28));
        *fields[i] = named(new QLineEdit(this), names[i]);
        nameAfter(*fields[i], label);
        (*fields[i])->setGeometry(fieldLeft, top, fieldWidth, 28);
    }
    QLabel* wordsCaption = caption(this, QStringLiteral("caption_xx_zc"), QStringLiteral("组词"),
                                   QRect(captionLeft, 222, 52, 28));
    xx_zc = named(new QPlainTextEdit(this), QStringLiteral("xx_zc"));
    nameAfter(xx_zc, wordsCaption);
    xx_zc->setGeometry(fieldLeft, 222, fieldWidth, 100);
    for (QWidget* w : std::initializer_list<QWidget*>{xx_py, xx_bs, xx_bh, xx_jg, xx_yy, xx_zc}) {
        QFont f = cjk;
        f.setPixelSize(15);
        w->setFont(f);
    }

    dzxx_pre = named(new QPushButton(QStringLiteral("上一个"), this), QStringLiteral("dzxx_pre"));
    dzxx_pre->setGeometry(80, 340, 90, 32);
    dzxx_pre->setEnabled(false);
    dzxx_next = named(new QPushButton(QStringLiteral("下一个"), this), QStringLiteral("dzxx_next"));
    dzxx_next->setGeometry(180, 340, 90, 32);

    group_dzxx1 = named(new QGroupBox(QStringLiteral("学习顺序"), this), QStringLiteral("group_dzxx1"));
    group_dzxx1->setGeometry(30, 392, 170, 90);
    radio_dzxx1 =
        named(new QRadioButton(QStringLiteral("按顺序学习"), group_dzxx1), QStringLiteral("radio_dzxx1"));
    radio_dzxx1->setGeometry(14, 26, 150, 24);
    radio_dzxx1->setChecked(true);
    radio_dzxx2 =
        named(new QRadioButton(QStringLiteral("随机学习"), group_dzxx1), QStringLiteral("radio_dzxx2"));
    radio_dzxx2->setGeometry(14, 54, 150, 24);

    group_dzxx2 = named(new QGroupBox(QStringLiteral("学习方式"), this), QStringLiteral("group_dzxx2"));
    group_dzxx2->setGeometry(215, 392, 170, 90);
    radio_dzxx3 = named(new QRadioButton(QStringLiteral("手动"), group_dzxx2), QStringLiteral("radio_dzxx3"));
    radio_dzxx3->setGeometry(14, 26, 150, 24);
    radio_dzxx3->setChecked(true);
    radio_dzxx4 = named(new QRadioButton(QStringLiteral("自动"), group_dzxx2), QStringLiteral("radio_dzxx4"));
    radio_dzxx4->setGeometry(14, 54, 150, 24);

    check_dzxx1 = named(new QCheckBox(QStringLiteral("显示拼音"), this), QStringLiteral("check_dzxx1"));
    check_dzxx1->setGeometry(400, 410, 150, 24);
    check_dzxx1->setChecked(true);
    check_dzxx2 = named(new QCheckBox(QStringLiteral("自动朗读"), this), QStringLiteral("check_dzxx2"));
    check_dzxx2->setGeometry(400, 446, 150, 24);
    check_dzxx2->setChecked(true);

    group_dzxx3 = named(new QGroupBox(QStringLiteral("学习书签"), this), QStringLiteral("group_dzxx3"));
    group_dzxx3->setGeometry(560, 392, 192, 90);
    button_dzxx1 =
        named(new QPushButton(QStringLiteral("保存"), group_dzxx3), QStringLiteral("button_dzxx1"));
    button_dzxx1->setGeometry(14, 36, 78, 30);
    button_dzxx2 =
        named(new QPushButton(QStringLiteral("打开"), group_dzxx3), QStringLiteral("button_dzxx2"));
    button_dzxx2->setGeometry(100, 36, 78, 30);

    Timer4 = new QTimer(m_context.window ? static_cast<QObject*>(m_context.window) : this);
    Timer4->setObjectName(QStringLiteral("Timer4"));
    Timer4->setInterval(2000);

    connect(dzxx_next, &QPushButton::clicked, this, &CharacterPage::dzxx_nextClick);
    connect(dzxx_pre, &QPushButton::clicked, this, &CharacterPage::dzxx_preClick);
    connect(Timer4, &QTimer::timeout, this, &CharacterPage::Timer4Timer);
    connect(button_dzxx1, &QPushButton::clicked, this, &CharacterPage::button_dzxx1Click);
    connect(button_dzxx2, &QPushButton::clicked, this, &CharacterPage::button_dzxx2Click);
    connect(radio_dzxx1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_study.setOrder(CharacterStudy::Order::List);
    });
    connect(radio_dzxx2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_study.setOrder(CharacterStudy::Order::Random);
    });
    connect(radio_dzxx3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Timer4->stop();
    });
    connect(radio_dzxx4, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Timer4->start();
    });
    connect(check_dzxx1, &QCheckBox::toggled, lbl_py, &QLabel::setVisible);
    if (m_textsLoaded)
        takeTexts();
}

void CharacterPage::loadTexts() {
    m_textsLoaded = true;
    if (isBuilt())
        takeTexts();
}

void CharacterPage::takeTexts() {
    if (!m_context.state)
        return;
    m_texts = CharacterTexts(m_context.state->texts);
    System* system = m_context.system;
    m_study = CharacterStudy(
        m_texts.listLength(),
        [system] {
            if (system)
                system->randomize();
        },
        [system](int n) { return system ? system->random(n) : 0; });
    m_study.setOrder(radio_dzxx2->isChecked() ? CharacterStudy::Order::Random : CharacterStudy::Order::List);
    showCharacter();
    showSoundAndPinyin(false);
    updateButtons();
}

void CharacterPage::showCharacter() {
    if (m_context.state)
        m_context.state->characterPosition = m_study.position();
    const QChar c = m_texts.characterAt(m_study.position());
    lbl_hz->setText(c.isNull() ? QString() : QString(c));
    xx_py->setText(c.isNull() ? QString() : m_texts.readings(c));
    const CharacterFacts facts = c.isNull() ? CharacterFacts() : m_texts.facts(c).value_or(CharacterFacts());
    xx_bs->setText(facts.radical);
    xx_bh->setText(facts.strokes);
    xx_jg->setText(facts.structure);
    xx_yy->setText(facts.gloss);
    xx_zc->setPlainText(facts.words);
    // setText leaves the cursor at the end, which scrolls a long field to its end: a gloss leads with
    // its main sense, so each field shows from its start.
    for (QLineEdit* field : {xx_py, xx_bs, xx_bh, xx_jg, xx_yy})
        field->setCursorPosition(0);
}

void CharacterPage::showSoundAndPinyin(bool stepped) {
    const QChar c = m_texts.characterAt(m_study.position());
    // Playing never fails with an error (a missing recording is silent), so there is no message to give.
    if (stepped && check_dzxx2->isChecked() && !c.isNull()) {
        const QString name = m_texts.soundName(c);
        if (!name.isEmpty()) {
            m_context.playFile(
                AppFolder::current().dataPath(QStringLiteral("mp3/") + name + QStringLiteral(".mp3")));
            // The recording's name is its numbered syllable (yi1).
            m_context.setModelPinyin(name);
        }
    }
    lbl_py->setText(c.isNull() ? QString() : m_texts.pinyin(c));
    if (xx_py->text().isEmpty()) {
        xx_py->setText(lbl_py->text());
        xx_py->setCursorPosition(0);
    }
}

void CharacterPage::updateButtons() {
    dzxx_pre->setEnabled(m_study.previousEnabled());
    dzxx_next->setEnabled(m_study.nextEnabled());
}

void CharacterPage::dzxx_nextClick() {
    if (!m_study.next()) {
        updateButtons();
        return;
    }
    showCharacter();
    updateButtons();
    showSoundAndPinyin(true);
}

void CharacterPage::dzxx_preClick() {
    m_study.previous();
    updateButtons();
    showCharacter();
    showSoundAndPinyin(true);
}

void CharacterPage::Timer4Timer() {
    // Once the last character is shown the ticks do nothing, so automatic stepping never runs past it.
    if (dzxx_next->isEnabled())
        dzxx_nextClick();
}

void CharacterPage::button_dzxx1Click() {
    QString error;
    IniFile options = OptionFile();
    if (!writeOption(options, Option::Bookmark, m_study.bookmark(), &error) && m_context.dialogs)
        m_context.dialogs->message(m_context.window, Dialogs::Icon::Error, QString(), error);
}

void CharacterPage::button_dzxx2Click() {
    const OptionKey& bookmark = optionKey(Option::Bookmark);
    const std::optional<QString> stored = OptionFile().value(bookmark.section, bookmark.key);
    switch (m_study.openBookmark(stored)) {
    case CharacterStudy::BookmarkResult::Invalid:
        if (m_context.dialogs)
            m_context.dialogs->message(
                m_context.window, Dialogs::Icon::Error, QString(),
                QStringLiteral("'%1' is not a valid integer value").arg(stored.value_or(QString())));
        break;
    case CharacterStudy::BookmarkResult::NotMoved:
        updateButtons();
        break;
    case CharacterStudy::BookmarkResult::Moved:
        showCharacter();
        updateButtons();
        showSoundAndPinyin(true);
        break;
    }
}

} // namespace zaruvi
