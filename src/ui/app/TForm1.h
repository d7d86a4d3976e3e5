#pragma once

#include "app/MainState.h"
#include "app/MenuModel.h"
#include "course_data/SpeakPinyin.h"
#include "dictionary/OfflineDictionary.h"
#include "grabber/WordGrabber.h"
#include "kit/ImageControl.h"
#include "kit/PageContext.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QStackedWidget>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace zaruvi {

class InitialsPage;
class FinalsPage;
class SyllableTablePage;
class ExercisePage;
class ConversionPage;
class CharacterPage;
class HskPage;
class PictureCardPage;
class WritingPage;
class ReadingPage;
class DictionaryPage;
class LessonPage;
class DialoguePage;
class AccountPage;
class Page;
class MainMenu;
class Toolbar;
class WindowFrame;
class CourseSyllableVoice;
class AudioEngine;
class CourseAudio;
class RecordingPanel;
class CaptureSwitch;
class AnimationViewer;
class HttpClient;
class HelpWindow;

// The platform services the main window works with; the program passes the real ones, tests fakes.
struct Services {
    System* system = nullptr;
    Dialogs* dialogs = nullptr;
    AudioEngine* audio = nullptr;      // without one the window runs silent
    std::function<void()> closeSplash; // closes the splash window if it is still showing
    WordGrabberFactory grabber;        // screen-word capture; none captures nothing
};

// The main window: a borderless window holding the menu, the frame and the page container.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(const Services& services, QWidget* parent = nullptr);
    ~TForm1() override;

    MainState& state() { return m_state; }
    const MainState& state() const { return m_state; }

    // Selects a page of the container by its name; false when there is no such page.
    bool selectPage(const QString& name);
    QString currentPageName() const;
    Page* page(const QString& name) const;

    // The names of the start-up and shutdown steps in the order they ran.
    const QStringList& lifecycleLog() const { return m_log; }

    void FormCreate();
    void FormDestroy();
    void FormResize();

    // Controls of the window itself.
    QStackedWidget* Notebook1 = nullptr;
    QLabel* lbl_ver = nullptr;
    QLabel* TntLabel10 = nullptr;
    QLabel* lbl_hint = nullptr;
    ImageControl* img_help = nullptr;
    QComboBox* ComboBox1 = nullptr;
    // The language switches: a popup menu attached to nothing and never shown; its items belong to the
    // window, as every control does.
    QMenu* TntPopupMenu1 = nullptr;
    QAction* menu_21 = nullptr; // Simplified Chinese
    QAction* menu_22 = nullptr; // Traditional Chinese
    QAction* menu_23 = nullptr; // English
    QAction* menu_24 = nullptr; // Japanese

    InitialsPage* smxx = nullptr;
    FinalsPage* ymxx = nullptr;
    CharacterPage* dzxx = nullptr;
    WritingPage* xxhz = nullptr;
    HskPage* hsk = nullptr;
    ConversionPage* pyzh = nullptr;
    ReadingPage* kyyd = nullptr;
    ExercisePage* pylx = nullptr;
    PictureCardPage* ktsz = nullptr;
    DictionaryPage* zd = nullptr;
    LessonPage* kecheng = nullptr;
    DialoguePage* dh = nullptr;
    AccountPage* account = nullptr;
    SyllableTablePage* pd = nullptr;

    // The screen-capture switch `imgQuci` with its label `lblQuci`, and the capture popup it opens.
    CaptureSwitch* capture = nullptr;
    HttpClient* http() const { return m_http; }

    // The menu, the toolbar and the drawn frame (their controls are children of this window).
    MainMenu* menu = nullptr;
    Toolbar* toolbar = nullptr;
    WindowFrame* frame = nullptr;
    MenuModel& menuModel() { return m_menuModel; }

    // Speaks a tone-marked pinyin text syllable by syllable; blocks between syllables.
    void SpeakPinyin(const QString& text);
    const PendingSyllables& pendingSyllables() const { return m_pendingSyllables; }

    // Seams to the outside. The interface sound player receives the full path of a click sound
    // (<program folder>/data/mp3/sound1.wav or sound2.wav); connect it to the audio engine's
    // interface-sound channel, which may overlap a course recording. The syllable
    // voice plays SpeakPinyin's recordings; connect it to the course playback stream (the default one
    // is silent). The shell opens web and mailto addresses (default: the desktop's handler).
    void setInterfaceSoundPlayer(std::function<void(const QString& path)> play);
    void setSyllableVoice(SyllableVoice* voice);
    void setShellOpen(std::function<void(const QString& address)> open);

    // Frame actions.
    void img_zdhClick();
    void img_zhxMouseUp();
    void img_closeMouseUp();
    void Imgd11MouseDown();

    // Toolbar clicks; the options window is opened by its own part.
    void Img_szClick();
    void Img_sjClick();
    void Img_zyClick();
    void Img_emailClick();
    void Img_aboutClick();
    void img_helpClick();
    // The help window while it is open.
    HelpWindow* helpWindow() const;
    // The recording panel, floating over the pages.
    RecordingPanel* panel_ld = nullptr;
    // The animation viewer, laid over the initials or finals page while it shows a lesson.
    AnimationViewer* scrbox_shenmu = nullptr;
    CourseAudio* audio() const { return m_audio; }

    // Language switches run by the start-up choice, the language chooser and the Options dialog. Each
    // returns false when its language file could not be read; the error has been shown and nothing changed.
    bool menu_21Click();
    bool menu_22Click();
    bool menu_23Click();
    bool menu_24Click();
    // The language chooser's change: switches and stores the choice; the language code stays.
    void TntComboBox2Change(int index);
    // Copies the named language file's captions onto this window's controls and menu items.
    bool ApplyLanguageFile(const QString& name);
    // Switches by a language code the way start-up and the Options dialog do (0 follows the system).
    bool switchLanguageForCode(const QString& code);

    // Runs a modal dialog (the Options dialog); tests answer it instead of waiting.
    void setModalRunner(std::function<void(QDialog& dialog)> run);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void step(const char* name);

    // Construction, in order.
    void setUpWindow();
    void connectServices();
    void createPages();
    void createBottomBar();
    void createLanguageMenu();
    void createFrameAndMenu();
    void createRecordingPanel();
    void toolbarClick(const QString& name);

    // Start-up steps carried out by the audio, recording, language and update parts of the program.
    void createEnvelopePictures();
    void checkAudioVersion();
    void startPlayback();
    void startRecording();
    void createRecordingBuffer();
    void fillRecordingInputs();
    void readSettings();
    void selectLanguage();
    void startupUpdateCheck();

    // Shutdown steps.
    void closeLookupThread();
    void freeRecordingBuffer();
    void releaseRecording();
    void releasePlayback();
    void stopAudio();

    void runMenuSteps(const MenuModel::Result& result);
    void enterPage(const QString& name);
    void emptyAnimationViewer();
    void selectFirstDialogue();
    QRect screenArea() const;

    Services m_services;
    HttpClient* m_http = nullptr;
    std::optional<OfflineDictionary> m_offlineDictionary;
    bool m_offlineDictionaryRead = false;
    std::unique_ptr<AudioEngine> m_silentEngine;
    CourseAudio* m_audio = nullptr;
    MainState m_state;
    MenuModel m_menuModel{m_state};
    PendingSyllables m_pendingSyllables;
    std::unique_ptr<CourseSyllableVoice> m_courseVoice;
    SyllableVoice* m_syllableVoice = nullptr;
    std::function<void(const QString&)> m_playInterfaceSound;
    std::function<void(const QString&)> m_shellOpen;
    QPointer<HelpWindow> m_help;
    std::function<void(QDialog&)> m_runModal;
    PageContext m_context;
    QStringList m_log;

    // What the last language switch did, so a page built later looks as if it had been there: the
    // file whose captions it takes, and the placements and lesson names the switches change.
    void applyLanguageToPage(Page* page);
    void applyLanguagePlacements();
    QString m_languageName;
    int m_conversionRadioLeft = -1;
    int m_hskFieldLeft = -1;
    int m_hskFieldWidth = -1;
    bool m_englishLessonNames = false;
    bool m_destroyed = false;
};

} // namespace zaruvi
