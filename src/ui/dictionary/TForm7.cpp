#include "dictionary/TForm7.h"

#include "dictionary/DictionaryFetch.h"
#include "dictionary/OfflineDictionary.h"
#include "kit/AccessibleNames.h"
#include "kit/Controls.h"
#include "kit/Skin.h"
#include "net/HttpClient.h"
#include "settings/OptionFile.h"

#include <QMouseEvent>
#include <QWindow>

namespace zaruvi {

namespace {
constexpr char16_t kFirstHan = 0x4E00;
constexpr char16_t kLastHan = 0x9FA5;
} // namespace

TForm7::TForm7(const PageContext& context, WordGrabberFactory makeGrabber)
    : QWidget(nullptr, Qt::Window | Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus)
    , m_context(context)
    , m_makeGrabber(std::move(makeGrabber)) {
    setObjectName(QStringLiteral("TForm7"));
    setWindowTitle(QStringLiteral("Get Word"));
    // The popup never ends the program, and the program ends with its main window.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    resize(kWidth, kHeight);
    move(-260, 0); // off the screen until the first capture

    Shape1 = named(new QFrame(this), QStringLiteral("Shape1"));
    Shape1->setStyleSheet(
        QStringLiteral("QFrame#Shape1 { border: 1px solid #87ceeb; background: transparent; }"));
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);

    Image1 = new ImageControl(this, QStringLiteral("Image1"));
    Image1->setGeometry(1, 1, 253, 24);
    Image1->setStretch(true);
    Image1->setPicture(QStringLiteral("getword_title"));
    connect(Image1, &ImageControl::pressed, this, [this](Qt::MouseButton button, QPoint) {
        if (button == Qt::LeftButton)
            startMove();
    });

    auto glyphButton = [this](const QString& name, const QString& picture, const QRect& geometry) {
        auto* b = named(new QToolButton(this), name);
        b->setGeometry(geometry);
        b->setIcon(QIcon(Skin::pixmap(picture)));
        b->setIconSize(geometry.size());
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(
            QStringLiteral("QToolButton { border: none; padding: 0; background: transparent; }"));
        return b;
    };
    sbtnVoice = glyphButton(QStringLiteral("sbtnVoice"), QStringLiteral("voice1"), QRect(213, 4, 17, 17));
    SpeedButton1 =
        glyphButton(QStringLiteral("SpeedButton1"), QStringLiteral("getword_close"), QRect(234, 4, 17, 17));
    nameByKind(Image1, QStringLiteral("title_bar"), windowTitle());
    nameByKind(sbtnVoice, QStringLiteral("getword_voice"), QStringLiteral("Read words aloud"));
    nameByKind(SpeedButton1, QStringLiteral("close"), QStringLiteral("Close"));

    lblPy = named(new QLabel(this), QStringLiteral("lblPy"));
    lblPy->setGeometry(1, 27, 253, 28);
    lblPy->setAlignment(Qt::AlignCenter);
    QFont pyFont;
    pyFont.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("Times New Roman")});
    pyFont.setPixelSize(20);
    lblPy->setFont(pyFont);
    lblPy->setStyleSheet(QStringLiteral("color: #1f5fa8;"));

    lblHz = named(new QLabel(this), QStringLiteral("lblHz"));
    lblHz->setGeometry(1, 54, 253, 44);
    lblHz->setAlignment(Qt::AlignCenter);
    QFont hzFont;
    hzFont.setFamilies({QStringLiteral("AR PL UKai CN"), QStringLiteral("WenQuanYi Micro Hei")});
    hzFont.setPixelSize(32);
    lblHz->setFont(hzFont);
    lblHz->setStyleSheet(QStringLiteral("color: #1d3b37;"));

    lblCidian = named(new QLabel(this), QStringLiteral("lblCidian"));
    lblCidian->setGeometry(8, 99, 239, 34);
    lblCidian->setWordWrap(true);
    lblCidian->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont wordFont;
    wordFont.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")});
    wordFont.setPixelSize(11);
    lblCidian->setFont(wordFont);
    lblCidian->setStyleSheet(QStringLiteral(
        "QLabel#lblCidian { color: #5b4a2f; background: #fbf3e4; border-radius: 4px; padding: 1px 4px; }"));

    Label1 = named(new QLabel(QStringLiteral("Explain"), this), QStringLiteral("Label1"));
    Label1->setGeometry(8, 135, 120, 15);
    Label1->setStyleSheet(QStringLiteral("color: #8c8c8c; font-size: 11px;"));
    Panel2 = named(new QFrame(this), QStringLiteral("Panel2"));
    Panel2->setGeometry(8, 151, 239, 2);
    Panel2->setStyleSheet(QStringLiteral("QFrame#Panel2 { background: #cfd8dc; border: none; }"));

    memo_jieshi = named(new QPlainTextEdit(this), QStringLiteral("memo_jieshi"));
    memo_jieshi->setGeometry(8, 155, 239, 60);
    QFont memoFont;
    memoFont.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("Times New Roman"),
                          QStringLiteral("WenQuanYi Micro Hei")});
    memoFont.setPixelSize(12);
    memo_jieshi->setFont(memoFont);
    memo_jieshi->setReadOnly(true);
    memo_jieshi->setFocusPolicy(Qt::NoFocus);
    memo_jieshi->setFrameShape(QFrame::NoFrame);
    memo_jieshi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    connect(sbtnVoice, &QToolButton::clicked, this, &TForm7::sbtnVoiceClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm7::SpeedButton1Click);
    FormCreate();
    Shape1->setGeometry(rect());
    Shape1->raise();
}

TForm7::~TForm7() {
    releaseGrabber();
}

// The popup's own state: the py text, and the two dictionary options as they are now.
void TForm7::FormCreate() {
    if (m_context.state) {
        StartupTexts py;
        py.py = m_context.state->texts.py;
        m_py = CharacterTexts(py);
    }
    const IniFile ini = OptionFile();
    m_autosearch = readOption(ini, Option::DictAutoSearch);
    m_service = serviceForSetting(readOption(ini, Option::DictSelect));
}

void TForm7::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TForm7::FormShow() {
    m_grabber = m_makeGrabber ? m_makeGrabber() : std::make_unique<NullWordGrabber>();
    m_grabber->start([this](const WordCapture& capture) { GrabSink(capture); });
}

void TForm7::releaseGrabber() {
    if (m_grabber)
        m_grabber->stop();
    m_grabber.reset();
    ++m_generation; // a lookup still on its way writes nothing
    if (m_get)
        m_get->abort();
}

void TForm7::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (Shape1)
        Shape1->setGeometry(rect());
}

void TForm7::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        startMove();
    QWidget::mousePressEvent(event);
}

void TForm7::startMove() {
    Image1->releaseMouse();
    if (QWindow* w = windowHandle())
        w->startSystemMove();
}

void TForm7::sbtnVoiceClick() {
    sbtnVoiceNumGlyphs = sbtnVoiceNumGlyphs == 1 ? 2 : 1;
    sbtnVoice->setIcon(
        QIcon(Skin::pixmap(sbtnVoiceNumGlyphs == 1 ? QStringLiteral("voice1") : QStringLiteral("voice2"))));
}

void TForm7::SpeedButton1Click() {
    releaseGrabber();
    Q_EMIT closedByButton();
    close();
}

QString TForm7::offlineWord(const QString& text, int index) const {
    const OfflineDictionary* dictionary = m_context.offlineDictionary();
    if (!dictionary)
        return {};
    const qsizetype length = dictionary->longestAt(text, index);
    if (length == 0)
        return {};
    const QList<int> entries = dictionary->entriesFor(QStringView(text).mid(index, length));
    return entries.isEmpty() ? QString() : offlineLine(dictionary->entry(entries.front()));
}

void TForm7::GrabSink(const WordCapture& capture) {
    if (capture.index < 0 || capture.index >= capture.text.size())
        return;
    const QChar c = capture.text[capture.index];
    if (c.unicode() < kFirstHan || c.unicode() > kLastHan)
        return;
    lblHz->clear();
    lblPy->clear();
    resize(width(), 223);
    show();
    lblHz->setText(QString(c));
    move(capture.position);
    raise();
    const QString pinyin = m_py.pinyin(c);
    lblPy->setText(pinyin);
    lblCidian->setText(offlineWord(capture.text, capture.index));
    if (sbtnVoiceNumGlyphs == 1)
        m_context.speakPinyin(pinyin);
    if (m_autosearch == QLatin1String("0"))
        return;
    if (!m_context.system || !m_context.system->isInternetConnected()) {
        memo_jieshi->setPlainText(QStringLiteral("Please connect to the network!"));
        return;
    }
    if (c == m_lastLookedUp)
        return;
    m_lastLookedUp = c;
    memo_jieshi->setPlainText(QStringLiteral("Searching……"));
    lookUp(c);
}

void TForm7::lookUp(QChar character) {
    const int generation = ++m_generation;
    if (m_get)
        m_get->abort();
    if (!m_context.http) {
        memo_jieshi->setPlainText(QStringLiteral("Network error."));
        return;
    }
    const DictionaryService service = m_service;
    DictionaryRequest request{service, LookupDirection::ChineseEnglish, QString(character), m_timeoutMs};
    m_get = fetchDictionaryPage(
        *m_context.http, request, this, [this, generation, service](std::optional<QString> page) {
            if (generation != m_generation)
                return;
            m_get = nullptr;
            if (!page) {
                memo_jieshi->setPlainText(QStringLiteral("Network error."));
                return;
            }
            memo_jieshi->setPlainText(
                popupExplanation(service, *page).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        });
}

} // namespace zaruvi
