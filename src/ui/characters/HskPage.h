#pragma once

#include "characters/HskVocabulary.h"
#include "kit/Page.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>

namespace zaruvi {

// The page `hsk` of the main window: the HSK word list one entry at a time.
class HskPage : public Page {
    Q_OBJECT
public:
    HskPage(const PageContext& context, QWidget* parent);

    // Indexes the cs text of the shared state; the page keeps showing its sample entry until a step.
    void loadTexts();

    const HskStudy& study() const { return m_study; }
    const HskVocabulary& vocabulary() const { return m_vocabulary; }

    // Places the four fields at `left` with `width`; their captions run from the page's edge to just
    // before them, so longer captions (English) get the room the language switch makes.
    void placeFields(int left, int width);

    void hsk_nextClick();
    void hsk_preClick();
    void Timer5Timer();

    QLabel* label_hsk1 = nullptr;
    QLineEdit* hsk_xh = nullptr;
    QTextEdit* hsk_nr = nullptr;
    QLabel* label_hsk2 = nullptr;
    QLineEdit* hsk_py = nullptr;
    QLabel* label_hsk3 = nullptr;
    QLineEdit* hsk_cx = nullptr;
    QLabel* label_hsk4 = nullptr;
    QTextEdit* hsk_english = nullptr;
    QPushButton* hsk_pre = nullptr;
    QPushButton* hsk_next = nullptr;
    QFrame* TntShape3 = nullptr;
    QGroupBox* group_hsk1 = nullptr; // order
    QRadioButton* radio_hsk1 = nullptr;
    QRadioButton* radio_hsk2 = nullptr;
    QGroupBox* group_hsk2 = nullptr; // reading aloud
    QCheckBox* check_hsk1 = nullptr;
    QGroupBox* group_hsk3 = nullptr; // manual or automatic
    QRadioButton* radio_hsk3 = nullptr;
    QRadioButton* radio_hsk4 = nullptr;
    QGroupBox* group_hsk4 = nullptr; // fields shown
    QCheckBox* check_hsk2 = nullptr;
    QCheckBox* check_hsk3 = nullptr;
    QCheckBox* check_hsk4 = nullptr;
    QCheckBox* check_hsk5 = nullptr;
    QTimer* Timer5 = nullptr; // owned by the main window: it keeps stepping while other pages are shown

protected:
    void build() override;

private:
    void showEntry();
    void setWord(const QString& word);

    HskVocabulary m_vocabulary;
    HskStudy m_study;
};

} // namespace zaruvi
