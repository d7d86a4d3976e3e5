#pragma once

#include "kit/ImageControl.h"
#include "kit/Page.h"
#include "lessons/ReadAloudRunner.h"

#include <QComboBox>
#include <QFrame>
#include <QList>
#include <QMap>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStringList>
#include <QTimer>

namespace zaruvi {

class SwfPlayer;

// The page `kecheng` of the main window: one of the 54 lessons in four views (text, notes, new words,
// writing), with every sentence and word spoken on a click and the text read aloud as a whole.
class LessonPage : public Page {
    Q_OBJECT
public:
    LessonPage(const PageContext& context, QWidget* parent);

    // Rebuilds the chosen lesson; the visible view stays.
    void enter() override;

    void Cmb_selectlessonChange();
    void Img_kwClick();
    void Img_bjClick();
    void Img_scClick();
    void Img_writeClick();
    void ctlLabelClick(int line); // a line of the text, from 1
    void myImageClick(int line);  // the speaker beside a sentence
    void scLabelClick(QLabel* label, int index);
    void pyLabelClick(int index);
    void scImageClick(int index);
    void qwldClick();
    void img_LuyinClick();
    void Timer1Timer();

    QComboBox* Cmb_selectlesson = nullptr;
    ImageControl* TntImage9 = nullptr; // the tab strip
    ImageControl* Img_kw = nullptr;
    ImageControl* Img_bj = nullptr;
    ImageControl* Img_sc = nullptr;
    ImageControl* Img_write = nullptr;
    QScrollArea* TntScrollBox1 = nullptr; // text
    QPlainTextEdit* Memo_bj = nullptr;    // notes
    QScrollArea* ScrollBox_sc = nullptr;  // new words
    QScrollArea* Tntbox_write = nullptr;  // writing
    QFrame* Shape4 = nullptr;
    QFrame* Shape5 = nullptr;
    QFrame* Shape6 = nullptr;
    QFrame* Shape7 = nullptr;
    QTimer* Timer1 = nullptr;
    // Created with each lesson, in the text view.
    ImageControl* qwld = nullptr;      // read the whole text aloud
    ImageControl* img_Luyin = nullptr; // the recording panel

    int lessonNumber() const { return m_lesson; }
    const ReadAloud& readAloud() const { return m_reader.state(); }
    // The controls of the lesson on show.
    const QList<ClickLabel*>& textLabels() const { return m_textLabels; }           // line j at j − 1
    const QMap<int, ImageControl*>& textSpeakers() const { return m_textSpeakers; } // by line
    const QList<ClickLabel*>& wordLabels() const { return m_wordLabels; }
    const QList<ClickLabel*>& restLabels() const { return m_restLabels; }
    const QList<ImageControl*>& wordSpeakers() const { return m_wordSpeakers; }
    const QList<ClickLabel*>& writingCaptions() const { return m_writingCaptions; }
    const QList<SwfPlayer*>& writingPlayers() const { return m_writingPlayers; }

    // Wider than high: the square stage is shown centred, so a caption 30 px left of the player, up to
    // 50 px wide, stays clear of the movie.
    static constexpr int kPlayerWidth = 210;
    static constexpr int kPlayerHeight = 170;

private:
    void buildLesson(int number);
    bool buildText();
    bool buildNotes();
    bool buildNewWords();
    bool buildWriting();
    void showView(QWidget* view, const QString& strip);
    void play(const QString& path, const QString& pinyin);
    void markHeard(int line);
    QLabel* textLabel(int line) const;
    QString sentenceRecording(int sentence) const;
    QString wordPinyin(int index) const;

    int m_lesson = 1;
    QStringList m_textLines; // as built
    QStringList m_wordLines; // as built
    QList<ClickLabel*> m_textLabels;
    QMap<int, ImageControl*> m_textSpeakers;
    QList<ClickLabel*> m_wordLabels;
    QList<ClickLabel*> m_restLabels;
    QList<ImageControl*> m_wordSpeakers;
    QList<ClickLabel*> m_writingCaptions;
    QList<SwfPlayer*> m_writingPlayers;
    ReadAloudRunner m_reader{m_context,
                             {[this](int line) { return textLabel(line); },
                              [this](int line) { markHeard(line); },
                              [this](int sentence) { return sentenceRecording(sentence); },
                              [this](const QString& path, const QString& pinyin) { play(path, pinyin); }}};
};

} // namespace zaruvi
