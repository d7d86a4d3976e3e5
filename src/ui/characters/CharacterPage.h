#pragma once

#include "characters/CharacterStudy.h"
#include "characters/CharacterTexts.h"
#include "kit/Page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace zaruvi {

// The page `dzxx` of the main window: the common characters one at a time.
class CharacterPage : public Page {
    Q_OBJECT
public:
    CharacterPage(const PageContext& context, QWidget* parent);

    // Takes the start-up texts of the shared state and shows the first character, silently (when the page
    // is built, if it is not yet).
    void loadTexts();

    const CharacterStudy& study() const { return m_study; }
    const CharacterTexts& texts() const { return m_texts; }

    void dzxx_nextClick();
    void dzxx_preClick();
    void Timer4Timer();
    void button_dzxx1Click(); // save the bookmark
    void button_dzxx2Click(); // open the bookmark

    QLabel* lbl_hz = nullptr;
    QLabel* lbl_py = nullptr;
    QLineEdit* xx_py = nullptr;
    QLineEdit* xx_bs = nullptr;
    QLineEdit* xx_bh = nullptr;
    QLineEdit* xx_jg = nullptr;
    QLineEdit* xx_yy = nullptr;
    QPlainTextEdit* xx_zc = nullptr;
    QPushButton* dzxx_pre = nullptr;
    QPushButton* dzxx_next = nullptr;
    QGroupBox* group_dzxx1 = nullptr; // study order
    QRadioButton* radio_dzxx1 = nullptr;
    QRadioButton* radio_dzxx2 = nullptr;
    QGroupBox* group_dzxx2 = nullptr; // manual or automatic
    QRadioButton* radio_dzxx3 = nullptr;
    QRadioButton* radio_dzxx4 = nullptr;
    QCheckBox* check_dzxx1 = nullptr;
    QCheckBox* check_dzxx2 = nullptr;
    QGroupBox* group_dzxx3 = nullptr; // bookmark
    QPushButton* button_dzxx1 = nullptr;
    QPushButton* button_dzxx2 = nullptr;
    QTimer* Timer4 = nullptr; // owned by the main window: it keeps stepping while other pages are shown

protected:
    void build() override;

private:
    // Indexes the start-up texts and shows the character at the position.
    void takeTexts();
    bool m_textsLoaded = false;
    // The character, readings and facts of the current position.
    void showCharacter();
    // The recording (after a step, when reading aloud is on) and the pinyin.
    void showSoundAndPinyin(bool stepped);
    void updateButtons();

    CharacterTexts m_texts;
    CharacterStudy m_study;
};

} // namespace zaruvi
