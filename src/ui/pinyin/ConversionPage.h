#pragma once

#include "kit/Page.h"
#include "pinyin/PinyinConverter.h"
#include "pinyin/WordPinyin.h"

#include <QCheckBox>

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace zaruvi {

// The page `pyzh` of the main window: any Chinese text to tone-marked pinyin.
class ConversionPage : public Page {
    Q_OBJECT
public:
    ConversionPage(const PageContext& context, QWidget* parent);

    QPlainTextEdit* TntMemo9 = nullptr;  // input
    QPlainTextEdit* TntMemo10 = nullptr; // output
    QRadioButton* radio_pyzh1 = nullptr;
    QRadioButton* radio_pyzh2 = nullptr;
    QPushButton* button_pyzh1 = nullptr; // convert
    QPushButton* button_pyzh5 = nullptr; // cancel
    QPushButton* button_pyzh2 = nullptr; // clear
    QPushButton* button_pyzh3 = nullptr; // open
    QPushButton* button_pyzh4 = nullptr; // save
    QProgressBar* TntProgressBar1 = nullptr;
    QRadioButton* TntRadioButton1 = nullptr;
    QRadioButton* TntRadioButton2 = nullptr;
    // Word-aware readings (off at start, not kept), and with them the spoken tones of 一 and 不.
    QCheckBox* chk_pyzh_words = nullptr;
    QCheckBox* chk_pyzh_tones = nullptr;

    void button_pyzh1Click();
    void button_pyzh5Click();
    void button_pyzh2Click();
    void button_pyzh3Click();
    void button_pyzh4Click();
    void TntRadioButton1Click();
    void TntRadioButton2Click();
    void chk_pyzh_wordsClick();

    // True once the dictionary for word readings has been read (or found missing).
    bool wordsReady() const { return m_dictionaryReady; }

    bool converting() const { return m_converting; }
    // How many characters are converted between two rounds of pending messages (at most; a round also
    // comes after 20 ms).
    void setStepSize(qsizetype characters) { m_stepSize = std::max<qsizetype>(1, characters); }

protected:
    void build() override;

private:
    QString inputText() const;
    const PinyinConverter& converter();
    // False when the page went away meanwhile.
    bool showOutput(const QString& result);
    // Asks for the offline dictionary once; it arrives later when it has to be read.
    void requestDictionary();
    const WordPinyin* wordConverter();

    bool m_cancel = false;
    bool m_converting = false;
    bool m_inputChanged = false;
    qsizetype m_stepSize = 4096;
    PinyinConverter m_converter;
    const QChar* m_converterSource = nullptr;
    qsizetype m_converterSize = -1;
    bool m_dictionaryAsked = false;
    bool m_dictionaryReady = false;
    const OfflineDictionary* m_dictionary = nullptr;
    std::unique_ptr<WordPinyin> m_words;
};

} // namespace zaruvi
