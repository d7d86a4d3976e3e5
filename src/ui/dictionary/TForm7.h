#pragma once

#include "characters/CharacterTexts.h"
#include "dictionary/OnlineDictionary.h"
#include "grabber/WordGrabber.h"
#include "kit/ImageControl.h"
#include "kit/PageContext.h"
#include "net/HttpClient.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <memory>
#include <optional>

namespace zaruvi {

class HttpGet;

// The word-capture popup ("Get Word"): a small window of its own, on top of every other, that shows the
// Chinese character under the pointer anywhere on the screen with its pinyin, the longest offline
// dictionary word that starts there, and (when the options ask for it) the online dictionary's
// explanation. It is created off the screen and comes into view at the first captured character; it
// never takes the focus from the program being read. It does not keep the program alive.
class TForm7 : public QWidget {
    Q_OBJECT
public:
    // `makeGrabber` gives the capture facility, started when the popup is first shown.
    TForm7(const PageContext& context, WordGrabberFactory makeGrabber);
    ~TForm7() override;

    static constexpr int kWidth = 255;
    static constexpr int kHeight = 220;

    // The capture sink: the text under the pointer, the index of the character pointed at, and where to
    // show the popup.
    void GrabSink(const WordCapture& capture);
    void sbtnVoiceClick();
    void SpeedButton1Click();
    // Stops capture; no capture reaches the popup afterwards.
    void releaseGrabber();
    WordGrabber* grabber() const { return m_grabber.get(); }

    // How long an online lookup waits before the memo reads "Network error.".
    void setLookupTimeoutMs(int ms) { m_timeoutMs = ms; }
    bool lookupRunning() const { return m_get != nullptr; }

    QFrame* Shape1 = nullptr;
    ImageControl* Image1 = nullptr;
    QToolButton* sbtnVoice = nullptr;
    int sbtnVoiceNumGlyphs = 1; // 1 voice on, 2 voice off
    QToolButton* SpeedButton1 = nullptr;
    QLabel* lblPy = nullptr;
    QLabel* lblHz = nullptr;
    QLabel* lblCidian = nullptr; // the offline dictionary's word
    QLabel* Label1 = nullptr;
    QFrame* Panel2 = nullptr;
    QPlainTextEdit* memo_jieshi = nullptr;

Q_SIGNALS:
    // The close button was pressed: capture is off.
    void closedByButton();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void startMove();
    void lookUp(QChar character);
    QString offlineWord(const QString& text, int index) const;

    PageContext m_context;
    WordGrabberFactory m_makeGrabber;
    std::unique_ptr<WordGrabber> m_grabber;
    bool m_shown = false;
    CharacterTexts m_py;
    QString m_autosearch;
    DictionaryService m_service = DictionaryService::Dreye;
    QChar m_lastLookedUp;
    QPointer<HttpGet> m_get;
    int m_generation = 0;
    int m_timeoutMs = 15000;
};

} // namespace zaruvi
