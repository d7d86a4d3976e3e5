#include "pinyin/ConversionPage.h"

#include "characters/CharacterTexts.h"
#include "course_data/TextFiles.h"
#include "kit/AccessibleNames.h"
#include "kit/Fonts.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTextCursor>
#include <QTimer>

namespace zaruvi {

namespace {
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int left, int top) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(left, top, 84, 28);
    return b;
}
QRadioButton* radio(QWidget* parent, const QString& name, const QString& caption, int left, int top) {
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(name);
    r->setGeometry(left, top, 120, 24);
    return r;
}
} // namespace

ConversionPage::ConversionPage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("pyzh"), QStringLiteral("img_zh"), parent) {}

void ConversionPage::build() {
    constexpr int kLeft = 20;
    constexpr int kWidth = 653;
    const QFont textFont = Fonts::font(Fonts::kSong, 12);

    TntMemo9 = new QPlainTextEdit(this);
    TntMemo9->setObjectName(QStringLiteral("TntMemo9"));
    nameByKind(TntMemo9, QStringLiteral("chinese_text"), QStringLiteral("Chinese text"));
    TntMemo9->setGeometry(kLeft, 10, kWidth, 86);
    TntMemo9->setFont(textFont);
    TntMemo9->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(TntMemo9, &QPlainTextEdit::textChanged, this, [this] { m_inputChanged = true; });

    TntProgressBar1 = new QProgressBar(this);
    TntProgressBar1->setObjectName(QStringLiteral("TntProgressBar1"));
    TntProgressBar1->setGeometry(kLeft, 99, kWidth, 6);
    TntProgressBar1->setTextVisible(false);
    TntProgressBar1->hide();

    radio_pyzh1 = radio(this, QStringLiteral("radio_pyzh1"), QStringLiteral("全拼"), kLeft, 110);
    radio_pyzh2 = radio(this, QStringLiteral("radio_pyzh2"), QStringLiteral("汉拼对照"), kLeft + 110, 110);
    radio_pyzh1->setChecked(true);
    button_pyzh1 = button(this, QStringLiteral("button_pyzh1"), QStringLiteral("转换"), kLeft + 300, 108);
    button_pyzh5 = button(this, QStringLiteral("button_pyzh5"), QStringLiteral("取消"), kLeft + 300, 108);
    button_pyzh5->hide();
    button_pyzh2 = button(this, QStringLiteral("button_pyzh2"), QStringLiteral("清除"), kLeft + 392, 108);
    button_pyzh3 = button(this, QStringLiteral("button_pyzh3"), QStringLiteral("打开"), kLeft + 484, 108);
    button_pyzh4 = button(this, QStringLiteral("button_pyzh4"), QStringLiteral("保存"), kLeft + 576, 108);
    connect(button_pyzh1, &QPushButton::clicked, this, [this] { button_pyzh1Click(); });
    connect(button_pyzh5, &QPushButton::clicked, this, [this] { button_pyzh5Click(); });
    connect(button_pyzh2, &QPushButton::clicked, this, [this] { button_pyzh2Click(); });
    connect(button_pyzh3, &QPushButton::clicked, this, [this] { button_pyzh3Click(); });
    connect(button_pyzh4, &QPushButton::clicked, this, [this] { button_pyzh4Click(); });

    TntMemo10 = new QPlainTextEdit(this);
    TntMemo10->setObjectName(QStringLiteral("TntMemo10"));
    nameByKind(TntMemo10, QStringLiteral("pinyin_text"), QStringLiteral("Pinyin text"));
    TntMemo10->setGeometry(kLeft, 142, kWidth, 374);
    TntMemo10->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The output font belongs to its own group of two, under the result; the window's layout keeps the
    // group and its two buttons at the bottom edge.
    auto* fonts = new QWidget(this);
    fonts->setObjectName(QStringLiteral("TntPanel13"));
    fonts->setGeometry(kLeft, 519, 300, 64);
    // The word-reading options sit in the right half of that group, so they keep to the bottom edge with
    // it; off at every start, never stored.
    chk_pyzh_words = new QCheckBox(QStringLiteral("按词注音"), fonts);
    chk_pyzh_words->setObjectName(QStringLiteral("chk_pyzh_words"));
    chk_pyzh_words->setGeometry(130, 6, 168, 24);
    chk_pyzh_words->setToolTip(QStringLiteral("按词注音：多音字和轻声按词读"));
    chk_pyzh_tones = new QCheckBox(QStringLiteral("一、不变调"), fonts);
    chk_pyzh_tones->setObjectName(QStringLiteral("chk_pyzh_tones"));
    chk_pyzh_tones->setGeometry(130, 35, 168, 24);
    chk_pyzh_tones->setToolTip(QStringLiteral("标出“一”“不”的变调"));
    chk_pyzh_tones->setEnabled(false);
    connect(chk_pyzh_words, &QCheckBox::clicked, this, [this] { chk_pyzh_wordsClick(); });
    TntRadioButton2 =
        radio(this, QStringLiteral("TntRadioButton2"), QStringLiteral("Chinese Font"), kLeft + 8, 527);
    TntRadioButton1 =
        radio(this, QStringLiteral("TntRadioButton1"), QStringLiteral("English Font"), kLeft + 8, 556);
    auto* fontGroup = new QButtonGroup(this);
    fontGroup->addButton(TntRadioButton1);
    fontGroup->addButton(TntRadioButton2);
    TntRadioButton1->setChecked(true);
    connect(TntRadioButton1, &QRadioButton::clicked, this, [this] { TntRadioButton1Click(); });
    connect(TntRadioButton2, &QRadioButton::clicked, this, [this] { TntRadioButton2Click(); });
    TntRadioButton1Click();
}

QString ConversionPage::inputText() const {
    QString text = TntMemo9->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

const PinyinConverter& ConversionPage::converter() {
    // The index is built once for the py text in memory, and again only if that text is replaced.
    const QString py = m_context.state ? m_context.state->texts.py : QString();
    if (py.constData() != m_converterSource || py.size() != m_converterSize) {
        m_converter = PinyinConverter(py);
        m_converterSource = py.constData();
        m_converterSize = py.size();
        m_words.reset();
    }
    return m_converter;
}

void ConversionPage::chk_pyzh_wordsClick() {
    chk_pyzh_tones->setEnabled(chk_pyzh_words->isChecked());
    if (chk_pyzh_words->isChecked())
        requestDictionary();
}

void ConversionPage::requestDictionary() {
    if (m_dictionaryAsked)
        return;
    m_dictionaryAsked = true;
    auto arrived = [this](const OfflineDictionary* dictionary) {
        m_dictionary = dictionary;
        m_dictionaryReady = true;
        m_words.reset();
    };
    if (m_context.offlineDictionaryLater)
        m_context.offlineDictionaryLater(this, arrived);
    else
        arrived(m_context.offlineDictionary ? m_context.offlineDictionary() : nullptr);
}

const WordPinyin* ConversionPage::wordConverter() {
    const PinyinConverter& characters = converter();
    if (!m_dictionaryReady)
        return nullptr;
    if (!m_words)
        m_words = std::make_unique<WordPinyin>(characters, m_dictionary);
    return m_words.get();
}

bool ConversionPage::showOutput(const QString& result) {
    QString shown = result;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    TntMemo10->clear();
    // A long result goes in by pieces, with pending messages handled between them, so showing it does
    // not hold the window up either.
    constexpr qsizetype kPiece = 128 * 1024;
    QPointer<ConversionPage> self(this);
    QTextCursor cursor(TntMemo10->document());
    for (qsizetype at = 0; at < shown.size(); at += kPiece) {
        if (at > 0) {
            QCoreApplication::processEvents();
            if (!self)
                return false;
        }
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(shown.mid(at, kPiece));
    }
    return true;
}

void ConversionPage::button_pyzh1Click() {
    if (m_converting)
        return;
    button_pyzh5->show();
    button_pyzh1->hide();
    m_cancel = false;
    TntMemo10->clear();
    QString input = inputText();
    m_inputChanged = false;
    const qsizetype total = input.size();
    TntProgressBar1->setMaximum(static_cast<int>(std::min<qsizetype>(total, INT_MAX)));
    TntProgressBar1->setValue(0);
    TntProgressBar1->show();
    const PinyinConverter& conv = converter();
    m_converting = true;
    if (chk_pyzh_words->isChecked())
        requestDictionary();

    QString result;
    result.reserve(total * 3);
    QPointer<ConversionPage> self(this);
    QElapsedTimer clock;
    // Pending messages are handled before each round; whatever they change (the input, the mode, the
    // cancel flag) is seen from the next character on, as when they are handled before every character.
    qsizetype i = 0;
    while (i < total) {
        if (m_cancel) {
            TntProgressBar1->hide();
            if (showOutput(result))
                m_converting = false;
            return;
        }
        QCoreApplication::processEvents();
        if (!self)
            return;
        if (m_inputChanged) {
            input = inputText();
            m_inputChanged = false;
        }
        TntProgressBar1->setValue(static_cast<int>(std::min<qsizetype>(i + 1, INT_MAX)));
        const auto mode = radio_pyzh2->isChecked() ? PinyinConverter::Mode::CharactersWithPinyin
                                                   : PinyinConverter::Mode::PinyinOnly;
        // Word readings wait for their dictionary; Cancel and the window keep working meanwhile.
        if (chk_pyzh_words->isChecked() && !m_dictionaryReady) {
            QEventLoop pause; // handles what comes for 20 ms, then looks again
            QTimer::singleShot(20, &pause, &QEventLoop::quit);
            pause.exec();
            if (!self)
                return;
            continue;
        }
        const WordPinyin* words = chk_pyzh_words->isChecked() ? wordConverter() : nullptr;
        const bool toneChanges = chk_pyzh_tones->isChecked();
        const qsizetype end = std::min(total, i + m_stepSize);
        clock.start();
        while (i < end) {
            const qsizetype next = std::min(end, i + 256);
            // A surrogate pair is one character, so a round may end one unit further; word readings go
            // on to the end of a run of Chinese characters.
            if (words)
                i = std::max(words->convert(input, i, next, mode, toneChanges, result), next);
            else
                i = std::max(conv.convert(input, i, next, mode, result), next);
            if (clock.elapsed() >= 20)
                break;
        }
    }
    if (!showOutput(ReplaceScriptG(result)))
        return;
    m_converting = false;
    TntProgressBar1->hide();
    button_pyzh5->hide();
    button_pyzh1->show();
}

void ConversionPage::button_pyzh5Click() {
    m_cancel = true;
    button_pyzh1->show();
    button_pyzh5->hide();
}

void ConversionPage::button_pyzh2Click() {
    TntMemo9->clear();
    TntMemo10->clear();
}

void ConversionPage::button_pyzh3Click() {
    if (!m_context.dialogs)
        return;
    const QString path = m_context.dialogs->openFile(m_context.window, QStringLiteral("Open"),
                                                     QStringLiteral("Text files (*.txt);;All files (*)"));
    if (path.isEmpty())
        return;
    const auto lines = ReadLearnerLineList(path);
    if (!lines) {
        m_context.dialogs->message(m_context.window, Dialogs::Icon::None, QString(),
                                   QStringLiteral("Can not open ") + path + QStringLiteral(" file!"));
        return;
    }
    TntMemo9->setPlainText(lines->join(QLatin1Char('\n')));
}

void ConversionPage::button_pyzh4Click() {
    if (!m_context.dialogs)
        return;
    const QString path = m_context.dialogs->saveFile(m_context.window, QStringLiteral("Save"),
                                                     QStringLiteral("Text files (*.txt);;All files (*)"));
    if (path.isEmpty())
        return;
    if (!WriteLineList(path, SplitLines(TntMemo10->toPlainText())))
        m_context.dialogs->message(m_context.window, Dialogs::Icon::None, QString(),
                                   QStringLiteral("Can not save ") + path + QStringLiteral(" file!"));
}

void ConversionPage::TntRadioButton1Click() {
    TntMemo10->setFont(Fonts::font(Fonts::kTimesNewRoman, 14));
}

void ConversionPage::TntRadioButton2Click() {
    TntMemo10->setFont(Fonts::font(Fonts::kSong, 12));
}

} // namespace zaruvi
