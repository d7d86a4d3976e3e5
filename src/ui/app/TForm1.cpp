#include "app/TForm1.h"

#include "app/Addresses.h"
#include "app/FrameRules.h"
#include "app/LanguageChoice.h"
#include "app/MainMenu.h"
#include "app/PinyinInventory.h"
#include "app/Toolbar.h"
#include "app/WindowFrame.h"
#include "app/WindowLayout.h"
#include "audio/CourseAudio.h"
#include "audio/CourseSyllableVoice.h"
#include "audio/NullAudioEngine.h"
#include "audio/RecordingPanel.h"
#include "characters/CharacterPage.h"
#include "characters/HskPage.h"
#include "characters/PictureCardPage.h"
#include "characters/ReadingPage.h"
#include "characters/WritingPage.h"
#include "course_data/AppFolder.h"
#include "dictionary/CaptureSwitch.h"
#include "dictionary/DictionaryPage.h"
#include "help/AccountPage.h"
#include "help/HelpWindow.h"
#include "help/Splash.h"
#include "help/Tsplash.h"
#include "kit/AccessibleNames.h"
#include "kit/LanguageCaptions.h"
#include "lessons/DialoguePage.h"
#include "lessons/LessonPage.h"
#include "net/HttpClient.h"
#include "pinyin/AnimationViewer.h"
#include "pinyin/ConversionPage.h"
#include "pinyin/ExercisePage.h"
#include "pinyin/FinalsPage.h"
#include "pinyin/InitialsPage.h"
#include "pinyin/SyllableTablePage.h"
#include "settings/IniFile.h"
#include "settings/OptionFile.h"
#include "settings/StartupUpdateCheck.h"
#include "settings/TAutoUpdate.h"
#include "settings/Toption.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QUrl>
#include <QWindow>

namespace zaruvi {

namespace {
constexpr int kLeftColumnWidth = 207; // the menu column
constexpr int kRightEdgeWidth = 30;
constexpr int kTitleBarHeight = 55;
constexpr int kBottomBarHeight = 58;

// The layout rows work on the window's controls found by object name; a control not built is skipped.
class WidgetControls final : public WindowLayout::Controls {
public:
    explicit WidgetControls(QWidget* window) {
        for (QWidget* w : window->findChildren<QWidget*>())
            if (!w->objectName().isEmpty() && !m_widgets.contains(w->objectName()))
                m_widgets.insert(w->objectName(), w);
    }
    std::optional<int> get(const QString& name, WindowLayout::Field field) const override {
        const QWidget* w = m_widgets.value(name);
        if (!w)
            return std::nullopt;
        switch (field) {
        case WindowLayout::Field::Top:
            return w->y();
        case WindowLayout::Field::Left:
            return w->x();
        case WindowLayout::Field::Width:
            return w->width();
        case WindowLayout::Field::Height:
            return w->height();
        case WindowLayout::Field::Transparent:
            return w->testAttribute(Qt::WA_TranslucentBackground) ? 1 : 0;
        }
        return std::nullopt;
    }
    void set(const QString& name, WindowLayout::Field field, int value) override {
        QWidget* w = m_widgets.value(name);
        switch (field) {
        case WindowLayout::Field::Top:
            w->move(w->x(), value);
            break;
        case WindowLayout::Field::Left:
            w->move(value, w->y());
            break;
        case WindowLayout::Field::Width:
            w->resize(std::max(0, value), w->height());
            break;
        case WindowLayout::Field::Height:
            w->resize(w->width(), std::max(0, value));
            break;
        case WindowLayout::Field::Transparent:
            w->setAttribute(Qt::WA_TranslucentBackground, value != 0);
            w->setAutoFillBackground(value == 0);
            break;
        }
    }

private:
    QHash<QString, QWidget*> m_widgets;
};
} // namespace

TForm1::TForm1(const Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_services(services) {
    setUpWindow();
    connectServices();
    createPages();
    createBottomBar();
    createLanguageMenu();
    createFrameAndMenu();
    createRecordingPanel();
    FormCreate();
}

void TForm1::setUpWindow() {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Zaruvi"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    resize(FrameRules::kDesignedWidth, FrameRules::kDesignedHeight);
}

// The shared state and the window-wide operations the pages reach through their context.
void TForm1::connectServices() {
    m_context.state = &m_state;
    m_context.system = m_services.system;
    m_context.dialogs = m_services.dialogs;
    m_context.window = this;
    if (!m_services.audio) {
        m_silentEngine = std::make_unique<NullAudioEngine>();
        m_services.audio = m_silentEngine.get();
    }
    m_audio = new CourseAudio(m_services.audio, this);
    m_context.audio = m_audio;
    m_http = new HttpClient(this);
    m_context.http = m_http;
    scrbox_shenmu = new AnimationViewer(this);
    m_context.animationViewer = scrbox_shenmu;
    m_context.speakPinyin = [this](const QString& text) { SpeakPinyin(text); };
    m_context.pinyinPending = [this] { return !m_pendingSyllables.text.isEmpty(); };
    m_courseVoice = std::make_unique<CourseSyllableVoice>(m_audio, [this](int ms) {
        if (m_services.system)
            m_services.system->sleepMs(ms);
    });
    m_syllableVoice = m_courseVoice.get();
    m_playInterfaceSound = [this](const QString& path) { m_audio->playInterfaceSound(path); };
    m_context.playFile = [this](const QString& path) { m_audio->PlayFile(path); };
    m_context.stopPlayback = [this] { m_audio->stop(); };
    m_context.setModelPinyin = [this](const QString& pinyin) { m_audio->setModelPinyin(pinyin); };
    m_context.setModelRecording = [this](const QString& path) {
        m_audio->setModelPath(path);
        m_audio->SetModelRecording(path);
    };
    m_context.modelRecordingPath = [this] { return m_audio->modelPath(); };
    m_context.toggleRecordingPanel = [this] {
        if (panel_ld)
            panel_ld->setVisible(!panel_ld->isVisible());
    };
    // Read when a lookup first needs it, never at start-up.
    m_context.offlineDictionary = [this]() -> const OfflineDictionary* {
        if (m_offlineDictionaryThread) {
            m_offlineDictionaryThread->wait();
            takeOfflineDictionary();
        }
        if (!m_offlineDictionaryRead) {
            m_offlineDictionaryRead = true;
            m_offlineDictionary =
                OfflineDictionary::load(AppFolder::current().dataPath(QStringLiteral("dict/cedict.dat")));
        }
        return m_offlineDictionary ? &*m_offlineDictionary : nullptr;
    };
    // A cold read of the file takes a few hundred milliseconds: too long for the window to wait.
    m_context.offlineDictionaryLater = [this](QObject* receiver,
                                              std::function<void(const OfflineDictionary*)> done) {
        if (m_offlineDictionaryRead) {
            done(m_offlineDictionary ? &*m_offlineDictionary : nullptr);
            return;
        }
        m_offlineDictionaryWaiting.append({QPointer<QObject>(receiver), std::move(done)});
        if (m_offlineDictionaryThread)
            return;
        const QString path = AppFolder::current().dataPath(QStringLiteral("dict/cedict.dat"));
        auto result = std::make_shared<std::optional<OfflineDictionary>>();
        m_offlineDictionaryReading = result;
        m_offlineDictionaryThread =
            QThread::create([path, result] { *result = OfflineDictionary::load(path); });
        connect(m_offlineDictionaryThread, &QThread::finished, this, [this] { takeOfflineDictionary(); });
        m_offlineDictionaryThread->start();
    };
    // A missing browser or mail program is not reported.
    m_shellOpen = [](const QString& address) { QDesktopServices::openUrl(QUrl(address)); };
    m_context.openAddress = [this](const QString& address) {
        if (m_shellOpen)
            m_shellOpen(address);
    };
    m_runModal = [](QDialog& dialog) { dialog.exec(); };
}

// The page container with its pages, in the container's order.
void TForm1::createPages() {
    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    Notebook1->setGeometry(kLeftColumnWidth - 5, kTitleBarHeight,
                           FrameRules::kDesignedWidth - kLeftColumnWidth - kRightEdgeWidth + 5,
                           FrameRules::kDesignedHeight - kTitleBarHeight - kBottomBarHeight);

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
    for (Page* p : std::initializer_list<Page*>{smxx, ymxx, dzxx, xxhz, hsk, pyzh, kyyd, pylx, ktsz, zd,
                                                kecheng, dh, account, pd}) {
        Notebook1->addWidget(p);
        // A page builds most of its controls when first shown; the layout rows then place them. Before
        // the window is shown its first resize does that for every page built so far.
        connect(p, &Page::built, this, [this, p] {
            applyLanguageToPage(p);
            if (isVisible())
                FormResize();
        });
    }
    Notebook1->setCurrentWidget(smxx);
}

// The version line under the menu, the hint line, the help icon and the language chooser.
void TForm1::createBottomBar() {
    TntLabel10 = new QLabel(QStringLiteral("Ver:"), this);
    TntLabel10->setObjectName(QStringLiteral("TntLabel10"));
    lbl_ver = withoutCaption(new QLabel(this));
    lbl_ver->setObjectName(QStringLiteral("lbl_ver"));
    for (QLabel* l : {TntLabel10, lbl_ver}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(pal);
    }

    lbl_hint = new QLabel(QStringLiteral("Wellcome to use Zaruvi"), this);
    lbl_hint->setObjectName(QStringLiteral("lbl_hint"));
    lbl_hint->setGeometry(24, FrameRules::kDesignedHeight - 25, 300, 16);

    img_help = new ImageControl(this, QStringLiteral("img_help"));
    img_help->setGeometry(669, FrameRules::kDesignedHeight - 36, 36, 33);
    img_help->setCursor(Qt::PointingHandCursor);
    nameByKind(img_help, QStringLiteral("help"), QStringLiteral("Help"));

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    nameByKind(ComboBox1, QStringLiteral("language"), QStringLiteral("Interface language"));
    ComboBox1->addItems({QStringLiteral("English"), QStringLiteral("简体中文"), QStringLiteral("繁體中文"),
                         QStringLiteral("日本語")});
    ComboBox1->setGeometry(FrameRules::kDesignedWidth - 195, 16, 95, 24);
    ComboBox1->setStyleSheet(
        QStringLiteral("QComboBox#ComboBox1 { background: #fbf8f1; color: #1d3b37; border: 1px solid #8fb8b0;"
                       " border-radius: 5px; padding: 1px 6px; }"
                       "QComboBox#ComboBox1::drop-down { border: none; width: 16px; }"));
    // A learner's choice only: start-up sets the item in code without storing anything.
    connect(ComboBox1, &QComboBox::activated, this, &TForm1::TntComboBox2Change);
}

void TForm1::createLanguageMenu() {
    TntPopupMenu1 = new QMenu(this);
    TntPopupMenu1->setObjectName(QStringLiteral("TntPopupMenu1"));
    const struct {
        QAction** action;
        const char* name;
        const char* caption;
        bool (TForm1::*click)();
    } items[] = {
        {&menu_21, "menu_21", "chinese(gb)", &TForm1::menu_21Click},
        {&menu_22, "menu_22", "chinese(big5)", &TForm1::menu_22Click},
        {&menu_23, "menu_23", "english", &TForm1::menu_23Click},
        {&menu_24, "menu_24", "japanese", &TForm1::menu_24Click},
    };
    for (const auto& item : items) {
        auto* action = new QAction(QString::fromLatin1(item.caption), this);
        action->setObjectName(QString::fromLatin1(item.name));
        TntPopupMenu1->addAction(action);
        const auto click = item.click;
        connect(action, &QAction::triggered, this, [this, click] { (this->*click)(); });
        *item.action = action;
    }
}

// The drawn frame, the menu column and the toolbar, wired to the window's actions.
void TForm1::createFrameAndMenu() {
    frame = new WindowFrame(this, [this] { return isMaximized(); });
    connect(frame, &WindowFrame::toggleRequested, this, &TForm1::img_zdhClick);
    connect(frame, &WindowFrame::minimizeRequested, this, &TForm1::img_zhxMouseUp);
    connect(frame, &WindowFrame::closeRequested, this, &TForm1::img_closeMouseUp);
    connect(frame, &WindowFrame::dragRequested, this, &TForm1::Imgd11MouseDown);
    menu = new MainMenu(m_menuModel, this);
    connect(menu, &MainMenu::acted, this, &TForm1::runMenuSteps);
    connect(frame, &WindowFrame::titleBarMouseMoved, menu, &MainMenu::titleBarMouseMove);
    toolbar = new Toolbar(m_menuModel, this, img_help);
    connect(toolbar, &Toolbar::acted, this, &TForm1::runMenuSteps);
    connect(frame, &WindowFrame::bottomBarMouseMoved, toolbar, &Toolbar::Img21MouseMove);
    connect(toolbar, &Toolbar::clicked, this, &TForm1::toolbarClick);
    // The picture-card page's caption acts like the picture-card item.
    if (auto* tpmc = ktsz->findChild<ClickLabel*>(QStringLiteral("lbl_tpmc"))) {
        connect(tpmc, &ClickLabel::clicked, menu, [this] { menu->itemClick(QStringLiteral("Img_ktsz")); });
        connect(tpmc, &ClickLabel::mouseMoved, menu,
                [this] { menu->itemMouseMove(QStringLiteral("Img_ktsz")); });
    }
    capture =
        new CaptureSwitch(this, m_context, m_services.grabber, [this] { return ComboBox1->currentIndex(); });
    capture->imgQuci->raise();
    connect(ComboBox1, &QComboBox::currentIndexChanged, capture, &CaptureSwitch::updateName);
    capture->lblQuci->raise();
    // The version line sits on the menu column's cap, above the frame.
    TntLabel10->setGeometry(MainMenu::kColumnLeft + 40, menu->Image23->y() + 8, 34, 18);
    lbl_ver->setGeometry(MainMenu::kColumnLeft + 74, menu->Image23->y() + 8, 80, 18);
    TntLabel10->raise();
    lbl_ver->raise();
    lbl_hint->raise();
}

void TForm1::toolbarClick(const QString& name) {
    if (name == u"Img_sz")
        Img_szClick();
    else if (name == u"Img_sj")
        Img_sjClick();
    else if (name == u"Img_zy")
        Img_zyClick();
    else if (name == u"Img_email")
        Img_emailClick();
    else if (name == u"Img_about")
        Img_aboutClick();
    else if (name == u"img_help")
        img_helpClick();
}

// The recording panel floats over the pages, hidden until a page opens it.
void TForm1::createRecordingPanel() {
    panel_ld = new RecordingPanel(m_audio, m_services.dialogs, this);
    panel_ld->move(300, 250);
}

TForm1::~TForm1() {
    if (m_offlineDictionaryThread) {
        m_offlineDictionaryThread->wait();
        delete m_offlineDictionaryThread;
        m_offlineDictionaryThread = nullptr;
    }
    FormDestroy();
}

void TForm1::takeOfflineDictionary() {
    if (!m_offlineDictionaryThread)
        return;
    m_offlineDictionaryThread->deleteLater();
    m_offlineDictionaryThread = nullptr;
    if (!m_offlineDictionaryRead) {
        m_offlineDictionaryRead = true;
        m_offlineDictionary = std::move(*m_offlineDictionaryReading);
    }
    m_offlineDictionaryReading.reset();
    const OfflineDictionary* dictionary = m_offlineDictionary ? &*m_offlineDictionary : nullptr;
    const auto waiting = std::exchange(m_offlineDictionaryWaiting, {});
    for (const auto& [receiver, done] : waiting)
        if (receiver)
            done(dictionary);
}

void TForm1::step(const char* name) {
    m_log.append(QString::fromLatin1(name));
}

bool TForm1::selectPage(const QString& name) {
    if (Page* p = page(name)) {
        Notebook1->setCurrentWidget(p);
        return true;
    }
    return false;
}

QString TForm1::currentPageName() const {
    const QWidget* w = Notebook1->currentWidget();
    return w ? w->objectName() : QString();
}

Page* TForm1::page(const QString& name) const {
    for (int i = 0; i < Notebook1->count(); ++i)
        if (Notebook1->widget(i)->objectName() == name)
            return static_cast<Page*>(Notebook1->widget(i));
    return nullptr;
}

void TForm1::FormCreate() {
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
        static_cast<Page*>(Notebook1->widget(i))
            ->background()
            ->setGeometry(0, 0, width() - 220, Notebook1->height());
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
    dzxx->loadTexts();
    hsk->loadTexts();
    // 17.
    step("card lists");
    ktsz->loadLists();
    // 18.
    step("exercise board");
    pylx->createBoard();
    // 19.
    step("update setting");
    if (readOption(OptionFile(), Option::StartUpdate) != QLatin1String("0"))
        startupUpdateCheck();
    // 20.
    step("close splash");
    if (m_services.closeSplash)
        m_services.closeSplash();
}

void TForm1::readSettings() {
    step("settings");
    const IniFile ini = OptionFile();
    m_state.yy = readOption(ini, Option::Language);
    m_state.version = readOption(ini, Option::Version);
    lbl_ver->setText(m_state.version);
}

void TForm1::selectLanguage() {
    step("language");
    // A language file missing here is reported and start-up goes on with the designed captions.
    switchLanguageForCode(m_state.yy);
}

bool TForm1::switchLanguageForCode(const QString& code) {
    const int systemLanguage = m_services.system ? m_services.system->defaultLanguageId() : 1033;
    switch (LanguageChoice::forSetting(code, systemLanguage).menu) {
    case LanguageChoice::Menu::None:
        return true;
    case LanguageChoice::Menu::SimplifiedChinese21:
        return menu_21Click();
    case LanguageChoice::Menu::TraditionalChinese22:
        return menu_22Click();
    case LanguageChoice::Menu::English23:
        return menu_23Click();
    case LanguageChoice::Menu::Japanese24:
        return menu_24Click();
    }
    return true;
}

namespace {
QStringList englishLessonNames() {
    QStringList names;
    for (int i = 1; i <= 10; ++i)
        names.append(QStringLiteral("Lesson %1").arg(i));
    return names;
}
} // namespace

bool TForm1::ApplyLanguageFile(const QString& name) {
    const LanguageResult result = applyLanguageFile(this, name, MenuItems::Apply);
    reportLanguageError(m_services.dialogs, this, result);
    if (result.applied)
        m_languageName = name;
    return result.applied;
}

// A page builds most of its controls when first shown, after the language may have been switched
// several times: it takes the captions of the file in force and the switches' placements.
void TForm1::applyLanguageToPage(Page* page) {
    if (!m_languageName.isEmpty())
        applyLanguageFile(page, m_languageName);
    applyLanguagePlacements();
}

// The conversion page's first option, the HSK fields and the writing page's lesson names, on the pages
// built so far.
void TForm1::applyLanguagePlacements() {
    if (pyzh->isBuilt() && m_conversionRadioLeft >= 0)
        pyzh->radio_pyzh1->move(m_conversionRadioLeft, pyzh->radio_pyzh1->y());
    if (hsk->isBuilt() && m_hskFieldLeft >= 0)
        hsk->placeFields(m_hskFieldLeft, m_hskFieldWidth);
    if (xxhz->isBuilt() && m_englishLessonNames && xxhz->TntComboBox1->itemText(0) != u"Lesson 1") {
        xxhz->TntComboBox1->clear();
        xxhz->TntComboBox1->addItems(englishLessonNames());
        xxhz->TntComboBox1->setCurrentIndex(0);
    }
}

bool TForm1::menu_21Click() {
    step("menu_21");
    if (!ApplyLanguageFile(QStringLiteral("Simplified Chinese")))
        return false;
    ComboBox1->setCurrentIndex(1);
    m_conversionRadioLeft = 24;
    m_hskFieldLeft = 60;
    m_hskFieldWidth = 245;
    applyLanguagePlacements();
    return true;
}

bool TForm1::menu_22Click() {
    step("menu_22");
    if (!ApplyLanguageFile(QStringLiteral("Traditional Chinese")))
        return false;
    ComboBox1->setCurrentIndex(2);
    m_conversionRadioLeft = 24;
    m_hskFieldLeft = 60;
    m_hskFieldWidth = 245;
    applyLanguagePlacements();
    return true;
}

bool TForm1::menu_23Click() {
    step("menu_23");
    if (!ApplyLanguageFile(QStringLiteral("english")))
        return false;
    ComboBox1->setCurrentIndex(0);
    m_conversionRadioLeft = 2;
    m_hskFieldLeft = 128;
    m_hskFieldWidth = 176;
    // Only English renames the writing page's lessons, with the first chosen; later switches keep these
    // names.
    if (xxhz->isBuilt()) {
        xxhz->TntComboBox1->clear();
        xxhz->TntComboBox1->addItems(englishLessonNames());
        xxhz->TntComboBox1->setCurrentIndex(0);
    }
    m_englishLessonNames = true;
    applyLanguagePlacements();
    return true;
}

bool TForm1::menu_24Click() {
    step("menu_24");
    if (!ApplyLanguageFile(QStringLiteral("Japanese")))
        return false;
    ComboBox1->setCurrentIndex(3);
    return true;
}

void TForm1::TntComboBox2Change(int index) {
    static const char* const codes[] = {"3", "2", "4", "1"};
    // A switch rather than a table of member-function pointers: GCC's bounds check misreads an indexed
    // member-function pointer call on a class with several bases and stops the sanitized build.
    bool applied = false;
    switch (index) {
    case 0:
        applied = menu_23Click();
        break;
    case 1:
        applied = menu_21Click();
        break;
    case 2:
        applied = menu_22Click();
        break;
    case 3:
        applied = menu_24Click();
        break;
    default:
        return;
    }
    if (!applied)
        return;
    IniFile ini = OptionFile();
    QString error;
    if (!writeOption(ini, Option::Language, QString::fromLatin1(codes[index]), &error) && m_services.dialogs)
        m_services.dialogs->message(this, Dialogs::Icon::Error, QString(),
                                    FileWriteErrorText(ini.path(), error));
}

void TForm1::createEnvelopePictures() {
    step("envelope pictures");
    m_audio->createEnvelopePictures();
}

void TForm1::checkAudioVersion() {
    step("audio version");
    const AudioEngine::Version built = m_services.audio->builtVersion();
    const AudioEngine::Version running = m_services.audio->runningVersion();
    if ((built.major != running.major || built.minor != running.minor) && m_services.dialogs)
        m_services.dialogs->message(this, Dialogs::Icon::Error, QString(),
                                    QStringLiteral("An incorrect version of BASS.DLL was loaded"));
}

void TForm1::startPlayback() {
    step("playback");
    if (!m_services.audio->initOutput() && m_services.dialogs)
        m_services.dialogs->message(this, Dialogs::Icon::Error, QString(),
                                    QStringLiteral("Can not start default sound device!"),
                                    Dialogs::Buttons::Ok);
}

void TForm1::startRecording() {
    step("recording");
    m_services.audio->initCapture();
}

void TForm1::createRecordingBuffer() {
    step("recording buffer");
    m_audio->createRecordingBuffer();
}

void TForm1::fillRecordingInputs() {
    step("recording inputs");
    panel_ld->fillInputs();
}
void TForm1::startupUpdateCheck() {
    step("update check");
    StartupUpdateCheck::run(*m_http, m_services.dialogs, this, lbl_ver->text(), m_context.openAddress);
}

void TForm1::FormDestroy() {
    if (m_destroyed)
        return;
    m_destroyed = true;
    if (capture)
        capture->switchOff();
    closeLookupThread();
    freeRecordingBuffer();
    releaseRecording();
    releasePlayback();
    stopAudio();
}

void TForm1::closeLookupThread() {
    step("close lookup thread");
}
void TForm1::freeRecordingBuffer() {
    step("free recording buffer");
    m_audio->freeRecordingBuffer();
}

void TForm1::releaseRecording() {
    step("release recording");
    m_services.audio->freeCapture();
}

void TForm1::releasePlayback() {
    step("release playback");
    m_services.audio->freeOutput();
}

void TForm1::stopAudio() {
    step("stop audio");
    m_services.audio->shutdown();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm1::FormResize() {
    WidgetControls controls(this);
    WindowLayout::apply(controls, width(), height(), m_state.menuLevel);
    // The rows size the viewer for the designed page; while it shows, it keeps covering exactly the
    // description and examples of the page it lies on.
    if (scrbox_shenmu && scrbox_shenmu->isVisible())
        scrbox_shenmu->refit();
    if (menu)
        menu->placePanels();
}

void TForm1::setInterfaceSoundPlayer(std::function<void(const QString&)> play) {
    m_playInterfaceSound = std::move(play);
}

void TForm1::setSyllableVoice(SyllableVoice* voice) {
    m_syllableVoice = voice ? voice : m_courseVoice.get();
}

void TForm1::setShellOpen(std::function<void(const QString&)> open) {
    m_shellOpen = std::move(open);
}

void TForm1::SpeakPinyin(const QString& text) {
    zaruvi::SpeakPinyin(text, *m_syllableVoice, m_pendingSyllables);
}

void TForm1::runMenuSteps(const MenuModel::Result& result) {
    menu->refresh();
    toolbar->refresh();
    if (result.hint)
        lbl_hint->setText(*result.hint);
    for (const MenuModel::Step& s : result.steps) {
        switch (s.kind) {
        case MenuModel::Step::PlaySound:
            if (m_playInterfaceSound)
                m_playInterfaceSound(AppFolder::current().path(s.arg));
            break;
        case MenuModel::Step::SelectPage:
            selectPage(s.arg);
            break;
        case MenuModel::Step::FocusInitialsGrid:
            smxx->TntStringGrid1->setFocus();
            break;
        case MenuModel::Step::Enter:
            enterPage(s.arg);
            break;
        case MenuModel::Step::SelectFirstDialogue:
            selectFirstDialogue();
            break;
        case MenuModel::Step::EmptyAnimationViewer:
            emptyAnimationViewer();
            break;
        }
    }
}

void TForm1::enterPage(const QString& name) {
    if (Page* p = page(name))
        p->ensureBuilt();
    if (name == u"online") {
        if (m_shellOpen)
            m_shellOpen(Addresses::current().webAddress());
    } else if (name == u"smxx") {
        smxx->TntStringGrid1->setFocus();
        smxx->TntStringGrid1Click();
        QCoreApplication::processEvents();
    } else if (name == u"ymxx") {
        ymxx->TntStringGrid2->setFocus();
        ymxx->TntStringGrid2Click();
    } else if (Page* p = page(name)) {
        p->enter();
    }
}

// The animation viewer is emptied whenever another part of the course is chosen.
void TForm1::emptyAnimationViewer() {
    scrbox_shenmu->empty();
}

void TForm1::selectFirstDialogue() {
    auto* list = dh->findChild<QListWidget*>(QStringLiteral("list_dh"));
    if (!list || list->count() == 0)
        return;
    list->setCurrentRow(0);
    Q_EMIT list->itemClicked(list->item(0));
}

QRect TForm1::screenArea() const {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, FrameRules::kDesignedWidth, FrameRules::kDesignedHeight);
}

void TForm1::img_zdhClick() {
    if (isMaximized()) {
        frame->img_zdh->setPicture(QStringLiteral("ZDH3"));
        setWindowState(windowState() & ~Qt::WindowMaximized);
        setGeometry(FrameRules::restoredGeometry(screenArea()));
    } else {
        frame->img_zdh->setPicture(QStringLiteral("ZDH2"));
        // Without a window manager a maximize request does nothing, so take the screen as well.
        setGeometry(screenArea());
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void TForm1::img_zhxMouseUp() {
    setWindowState(windowState() | Qt::WindowMinimized);
}

void TForm1::img_closeMouseUp() {
    if (!m_services.dialogs)
        return;
    const int language = m_services.system ? m_services.system->defaultLanguageId() : 1033;
    const Dialogs::Answer answer =
        m_services.dialogs->message(this, Dialogs::Icon::Question, FrameRules::kQuitCaption,
                                    FrameRules::quitQuestion(language), Dialogs::Buttons::YesNo);
    if (answer == Dialogs::Answer::Yes)
        close();
}

void TForm1::Imgd11MouseDown() {
    frame->Imgd11->releaseMouse();
    if (QWindow* w = windowHandle())
        w->startSystemMove();
}

void TForm1::Img_szClick() {
    OptionsHost host;
    host.system = m_services.system;
    host.dialogs = m_services.dialogs;
    host.switchLanguage = [this](const QString& code) { return switchLanguageForCode(code); };
    host.setLanguageCode = [this](const QString& code) { m_state.yy = code; };
    host.setDictionaryLine = [this](const QString& text) {
        if (auto* line = findChild<QLabel*>(QStringLiteral("lblZidian")))
            line->setText(text);
    };
    // A fresh dialog each time, so it shows the settings as stored.
    Toption dialog(host, this);
    m_runModal(dialog);
}

void TForm1::setModalRunner(std::function<void(QDialog&)> run) {
    m_runModal = std::move(run);
}

void TForm1::Img_sjClick() {
    auto* dialog = new TAutoUpdate(m_context, this);
    dialog->show();
}

void TForm1::Img_aboutClick() {
    auto* splash = new Tsplash(this);
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    splash->move(Splash::position(s ? s->geometry().size()
                                    : QSize(FrameRules::kDesignedWidth, FrameRules::kDesignedHeight)));
    splash->showModal();
}

HelpWindow* TForm1::helpWindow() const {
    return m_help.data();
}

// The help file's welcome topic in the help window; without a help file nothing happens.
void TForm1::img_helpClick() {
    const QString topic = QStringLiteral("/welcome.htm");
    if (m_help) {
        m_help->showTopic(topic);
        m_help->show();
        m_help->raise();
        m_help->activateWindow();
        return;
    }
    m_help =
        HelpWindow::open(AppFolder::current().path(QStringLiteral("help.chm")) + QStringLiteral("::") + topic,
                         this, [this](const QUrl& url) { m_context.openAddress(url.toString()); });
}

void TForm1::Img_zyClick() {
    if (m_shellOpen)
        m_shellOpen(Addresses::current().webAddress());
}

void TForm1::Img_emailClick() {
    if (m_shellOpen)
        m_shellOpen(Addresses::current().supportMailto());
}

} // namespace zaruvi
