#pragma once

#include "kit/ImageControl.h"
#include "kit/Page.h"
#include "lessons/ReadAloudRunner.h"

#include <QComboBox>
#include <QFrame>
#include <QList>
#include <QListWidget>
#include <QMap>
#include <QScrollArea>
#include <QStringList>
#include <QTimer>

namespace zaruvi {

// The list of dialogues; choosing one with the keyboard acts like a click, as list boxes do.
class DialogueList : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;

Q_SIGNALS:
    void chosenByKey();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The page `dh` of the main window: everyday dialogues in eight categories, each in two views (the text,
// and its new words with Chinese, pinyin and English), spoken on a click and read aloud as a whole.
class DialoguePage : public Page {
    Q_OBJECT
public:
    DialoguePage(const PageContext& context, QWidget* parent);

    // TntImage4Click: rebuilds the chosen dialogue, or fills an empty list without building.
    void enter() override;

    void TntMllbChange();
    void list_dhClick();
    void TntDialog1Click();
    void TntDialog2Click();
    void dhImageClick(int line);     // a sentence label or its speaker
    void dhscImageClick(int number); // a word's Chinese label or its speaker, from 1
    void dhldClick();
    void img_LuyinClick();
    void Timer_duihuaTimer();

    QComboBox* TntMllb = nullptr;
    DialogueList* list_dh = nullptr;
    ImageControl* TntImage17 = nullptr; // the tab strip
    ImageControl* TntDialog1 = nullptr;
    ImageControl* TntDialog2 = nullptr;
    QScrollArea* dh_nr = nullptr; // text
    QScrollArea* dh_sc = nullptr; // new words
    QFrame* dh_1 = nullptr;
    QFrame* dh_2 = nullptr;
    QFrame* dh_3 = nullptr;
    QFrame* dh_4 = nullptr;
    QTimer* Timer_duihua = nullptr;
    // Created with each dialogue, in the text view.
    ImageControl* dhld = nullptr;     // read the whole dialogue aloud
    ImageControl* dh_Luyin = nullptr; // the recording panel

    // The current dialogue: category, a backslash and the dialogue's folder name.
    QString dialogueKey() const { return m_key; }
    const ReadAloud& readAloud() const { return m_reader.state(); }
    const QList<ClickLabel*>& textLabels() const { return m_textLabels; } // line j at j − 1
    const QMap<int, ImageControl*>& textSpeakers() const { return m_textSpeakers; }
    struct WordControls {
        QLabel* pinyin;
        ClickLabel* chinese;
        QLabel* english;
        ImageControl* speaker;
    };
    const QList<WordControls>& words() const { return m_words; } // word i at i − 1

private:
    void fill(bool reSort);
    void clearDialogue();
    bool buildText();
    bool buildNewWords();
    void showView(QWidget* view, const QString& strip);
    void play(const QString& path, const QString& pinyin);
    void markHeard(int line);
    QLabel* textLabel(int line) const;
    QString sentenceRecording(int sentence) const;

    QString m_category;
    QString m_dialogue;
    QString m_key;
    QStringList m_textLines;
    QList<ClickLabel*> m_textLabels;
    QMap<int, ImageControl*> m_textSpeakers;
    QList<WordControls> m_words;
    QStringList m_wordPinyin;
    ReadAloudRunner m_reader{m_context,
                             {[this](int line) { return textLabel(line); },
                              [this](int line) { markHeard(line); },
                              [this](int sentence) { return sentenceRecording(sentence); },
                              [this](const QString& path, const QString& pinyin) { play(path, pinyin); }}};
};

} // namespace zaruvi
