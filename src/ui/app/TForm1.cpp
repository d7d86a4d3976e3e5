#include "app/TForm1.h"

#include "app/LanguageChoice.h"
#include "app/PinyinInventory.h"
#include "audio/CourseAudio.h"
#include "audio/FakeAudioEngine.h"
#include "audio/RecordingPanel.h"
#include "characters/CharacterPage.h"
#include "characters/HskPage.h"
#include "characters/PictureCardPage.h"
#include "characters/ReadingPage.h"
#include "characters/WritingPage.h"
#include "course_data/AppFolder.h"
#include "dictionary/DictionaryPage.h"
#include "help/AccountPage.h"
#include "lessons/DialoguePage.h"
#include "lessons/LessonPage.h"
#include "pinyin/ConversionPage.h"
#include "pinyin/ExercisePage.h"
#include "pinyin/FinalsPage.h"
#include "pinyin/InitialsPage.h"
#include "pinyin/SyllableTablePage.h"
#include "settings/IniFile.h"

#include <QGuiApplication>
#include <QScreen>

namespace zaruvi {

namespace {
constexpr int kLeftColumnWidth = 207; // the menu column
constexpr int kRightEdgeWidth = 30;
constexpr int kTitleBarHeight = 55;
constexpr int kBottomBarHeight = 58;

IniFile optionFile() { return IniFile(AppFolder::current().path(QStringLiteral("option.ini"))); }
} // namespace

TForm1::TForm1(const Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_services(services)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Zaruvi"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    resize(kDesignedWidth, kDesignedHeight);

    m_context.state = &m_state;
    m_context.system = m_services.system;
    m_context.dialogs = m_services.dialogs;
    m_context.window = this;
    if (!m_services.audio) {
        m_silentEngine = std::make_unique<FakeAudioEngine>();
        m_services.audio = m_silentEngine.get();
    }
    m_audio = new CourseAudio(m_services.audio, this);
    m_context.audio = m_audio;

    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    Notebook1->setGeometry(kLeftColumnWidth - 5, kTitleBarHeight,
                           kDesignedWidth - kLeftColumnWidth - kRightEdgeWidth + 5,
                           kDesignedHeight - kTitleBarHeight - kBottomBarHeight);

    // The pages, in the container's order.
    smxx = new InitialsPage(m_context, Notebook1);
    ymxx = new FinalsPage(m_context, Notebook1);
    dzxx = new CharacterPage(m_context, Notebook1);
    xxhz = new WritingPage(m_context, Notebook1);
    hsk = new HskPage(m_context, Notebook1);
    pyzh = new ConversionPage(m_context, Notebook1);
    kyyd = new ReadingPage(m_context, Notebook1);
    pylx = new ExercisePage(m_context, Notebook1);
    ktsz = new PictureCardPage(m_context, Notebook1);
    zd = new DictionaryPage(m_context, Notebook1);
    kecheng = new LessonPage(m_context, Notebook1);
    dh = new DialoguePage(m_context, Notebook1);
    account = new AccountPage(m_context, Notebook1);
    pd = new SyllableTablePage(m_context, Notebook1);
    for (Page* p : std::initializer_list<Page*>{smxx, ymxx, dzxx, xxhz, hsk, pyzh, kyyd, pylx, ktsz, zd, kecheng,
                                                dh, account, pd})
        Notebook1->addWidget(p);
    Notebook1->setCurrentWidget(smxx);

    TntLabel10 = new QLabel(QStringLiteral("Ver:"), this);
    TntLabel10->setObjectName(QStringLiteral("TntLabel10"));
    TntLabel10->setGeometry(24, kDesignedHeight - kBottomBarHeight - 40, 30, 18);
    lbl_ver = new QLabel(this);
    lbl_ver->setObjectName(QStringLiteral("lbl_ver"));
    lbl_ver->setGeometry(56, kDesignedHeight - kBottomBarHeight - 40, 80, 18);

    lbl_hint = new QLabel(QStringLiteral("Wellcome to use Zaruvi"), this);
    lbl_hint->setObjectName(QStringLiteral("lbl_hint"));
    lbl_hint->setGeometry(16, kDesignedHeight - 25, 320, 18);

    img_help = new ImageControl(this, QStringLiteral("img_help"));
    img_help->setGeometry(669, kDesignedHeight - 36, 36, 33);
    img_help->setCursor(Qt::PointingHandCursor);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("English"), QStringLiteral("简体中文"), QStringLiteral("繁體中文"),
                         QStringLiteral("日本語")});
    ComboBox1->setGeometry(kDesignedWidth - 195, 16, 100, 24);

    panel_ld = new RecordingPanel(m_audio, m_services.dialogs, this);
    panel_ld->move(300, 250);

    FormCreate();
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::step(const char* name) { m_log.append(QString::fromLatin1(name)); }

bool TForm1::selectPage(const QString& name)
{
    if (Page* p = page(name)) {
        Notebook1->setCurrentWidget(p);
        return true;
    }
    return false;
}

QString TForm1::currentPageName() const
{
    const QWidget* w = Notebook1->currentWidget();
    return w ? w->objectName() : QString();
}

Page* TForm1::page(const QString& name) const
{
    for (int i = 0; i < Notebook1->count(); ++i)
        if (Notebook1->widget(i)->objectName() == name)
            return static_cast<Page*>(Notebook1->widget(i));
    return nullptr;
}

void TForm1::FormCreate()
{
    // 1. The restored bounds are centred on the desktop.
    step("centre");
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    // 2-7. Sound and recording.
    createEnvelopePictures();
    checkAudioVersion();
    startPlayback();
    startRecording();
    createRecordingBuffer();
    fillRecordingInputs();
    // 8-9. Settings and interface language.
    readSettings();
    selectLanguage();
    // 10.
    step("help picture");
    img_help->setPicture(QStringLiteral("help1"));
    // 11.
    step("state");
    m_state.characterPosition = 1;
    m_state.hoverCode = QStringLiteral("0");
    m_state.menuLevel = QStringLiteral("1");
    // 12.
    step("page backgrounds");
    for (int i = 0; i < Notebook1->count(); ++i)
        static_cast<Page*>(Notebook1->widget(i))->background()->setGeometry(0, 0, width() - 220, Notebook1->height());
    // 13-15. The pinyin grids; the initials page shows its first initial.
    step("initials grid");
    smxx->TntStringGrid1->fill(PinyinInventory::initials());
    smxx->TntStringGrid1Click();
    step("syllable grid");
    pd->StringGrid1->fill(PinyinInventory::syllableTable());
    step("finals grid");
    ymxx->TntStringGrid2->fill(PinyinInventory::finals());
    // 16.
    step("start-up texts");
    m_state.texts = StartupTexts::read(AppFolder::current());
    // 17.
    step("card lists");
    ktsz->loadLists();
    // 18.
    step("exercise board");
    pylx->createBoard();
    // 19.
    step("update setting");
    if (optionFile().read(QStringLiteral("start"), QStringLiteral("update"), QStringLiteral("0")) !=
        QLatin1String("0"))
        startupUpdateCheck();
    // 20.
    step("close splash");
    if (m_services.closeSplash)
        m_services.closeSplash();
}

void TForm1::readSettings()
{
    step("settings");
    const IniFile ini = optionFile();
    m_state.yy = ini.read(QStringLiteral("language"), QStringLiteral("language"), QStringLiteral("3"));
    m_state.version = ini.read(QStringLiteral("Version"), QStringLiteral("Version"), QStringLiteral("4.51"));
    lbl_ver->setText(m_state.version);
}

void TForm1::selectLanguage()
{
    step("language");
    const int systemLanguage = m_services.system ? m_services.system->defaultLanguageId() : 1033;
    const LanguageChoice choice = LanguageChoice::forSetting(m_state.yy, systemLanguage);
    switch (choice.menu) {
    case LanguageChoice::Menu::None: return;
    case LanguageChoice::Menu::SimplifiedChinese21: menu_21Click(); break;
    case LanguageChoice::Menu::TraditionalChinese22: menu_22Click(); break;
    case LanguageChoice::Menu::English23: menu_23Click(); break;
    case LanguageChoice::Menu::Japanese24: menu_24Click(); break;
    }
    ComboBox1->setCurrentIndex(choice.comboIndex);
}

void TForm1::menu_21Click() { step("menu_21"); }
void TForm1::menu_22Click() { step("menu_22"); }
void TForm1::menu_23Click() { step("menu_23"); }
void TForm1::menu_24Click() { step("menu_24"); }

void TForm1::createEnvelopePictures()
{
    step("envelope pictures");
    m_audio->createEnvelopePictures();
}

void TForm1::checkAudioVersion()
{
    step("audio version");
    const AudioEngine::Version built = m_services.audio->builtVersion();
    const AudioEngine::Version running = m_services.audio->runningVersion();
    if ((built.major != running.major || built.minor != running.minor) && m_services.dialogs)
        m_services.dialogs->message(this, Dialogs::Icon::Error, QString(),
                                    QStringLiteral("An incorrect version of BASS.DLL was loaded"));
}

void TForm1::startPlayback()
{
    step("playback");
    if (!m_services.audio->initOutput() && m_services.dialogs)
        m_services.dialogs->message(this, Dialogs::Icon::Error, QString(),
                                    QStringLiteral("Can not start default sound device!"), Dialogs::Buttons::Ok);
}

void TForm1::startRecording()
{
    step("recording");
    m_services.audio->initCapture();
}

void TForm1::createRecordingBuffer()
{
    step("recording buffer");
    m_audio->createRecordingBuffer();
}

void TForm1::fillRecordingInputs()
{
    step("recording inputs");
    panel_ld->fillInputs();
}
void TForm1::startupUpdateCheck() { step("update check"); }

void TForm1::FormDestroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    closeLookupThread();
    freeRecordingBuffer();
    releaseRecording();
    releasePlayback();
    stopAudio();
}

void TForm1::closeLookupThread() { step("close lookup thread"); }
void TForm1::freeRecordingBuffer()
{
    step("free recording buffer");
    m_audio->freeRecordingBuffer();
}

void TForm1::releaseRecording()
{
    step("release recording");
    m_services.audio->freeCapture();
}

void TForm1::releasePlayback()
{
    step("release playback");
    m_services.audio->freeOutput();
}

void TForm1::stopAudio()
{
    step("stop audio");
    m_services.audio->shutdown();
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm1::FormResize()
{
    const int w = width();
    const int h = height();
    Notebook1->setGeometry(kLeftColumnWidth - 5, kTitleBarHeight, w - kLeftColumnWidth - kRightEdgeWidth + 5,
                           h - kTitleBarHeight - kBottomBarHeight);
    const int backgroundWidth = Notebook1->width() + 5;
    for (int i = 0; i < Notebook1->count(); ++i)
        static_cast<Page*>(Notebook1->widget(i))->background()->setGeometry(0, 0, backgroundWidth, Notebook1->height());
    img_help->move(669, h - 36);
    lbl_hint->move(lbl_hint->x(), h - 25);
    ComboBox1->move(w - 195, ComboBox1->y());
}

} // namespace zaruvi
