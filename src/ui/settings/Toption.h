#pragma once

#include "kit/ImageControl.h"
#include "settings/OptionFile.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include <functional>

namespace zaruvi {

class Dialogs;
class System;

// What the Options dialog changes in the main window.
struct OptionsHost {
    System* system = nullptr;
    Dialogs* dialogs = nullptr;
    // Switches the main window's captions to a language code ("0" … "4") the way its language menu
    // items do; false when the language file could not be read (the window has reported it).
    std::function<bool(const QString& code)> switchLanguage = [](const QString&) { return true; };
    // The main window's language code (the hint line follows it).
    std::function<void(const QString& code)> setLanguageCode = [](const QString&) {};
    // The dictionary page's line naming the service used.
    std::function<void(const QString& text)> setDictionaryLine = [](const QString&) {};
};

// The Options dialog: interface language, the start-up update check, the online dictionary and the
// capture popup's automatic lookup. Built afresh, from option.ini, each time it is opened.
class Toption : public QDialog {
    Q_OBJECT
public:
    explicit Toption(OptionsHost host, QWidget* parent = nullptr);

    static constexpr int kWidth = 379;
    static constexpr int kHeight = 450;

    // The dialog's caption, by the caption item its language picks: "设置", "設置", "Option".
    static const QStringList& TntListBox2();

    QGroupBox* group_option3 = nullptr;
    QRadioButton* radio_option2 = nullptr; // follow the system, "0"
    QRadioButton* radio_option4 = nullptr; // Simplified Chinese, "2"
    QRadioButton* radio_option6 = nullptr; // Traditional Chinese, "4"
    QRadioButton* radio_option5 = nullptr; // English, "3"
    QRadioButton* radio_option3 = nullptr; // Japanese, "1"
    QGroupBox* group_option2 = nullptr;
    QCheckBox* chk_update = nullptr;
    QGroupBox* group_dict = nullptr;
    QRadioButton* radio_dict1 = nullptr;
    QRadioButton* radio_dict2 = nullptr;
    QGroupBox* group_getword = nullptr;
    QCheckBox* chkSousuo = nullptr;
    QPushButton* button_option1 = nullptr; // OK
    QPushButton* button_reg2 = nullptr;    // Cancel
    QLabel* TntLabel4 = nullptr;           // maker's mark
    ImageControl* img_band = nullptr;
    ImageControl* img_icon = nullptr;
    ImageControl* img_title = nullptr;

    void button_option1Click();
    void button_reg2Click();

private:
    void buildControls();
    void FormCreate();
    // The creation steps; each returns false on an error, which ends the sequence.
    bool checkDesignLanguage();
    bool applyLanguage();
    bool showLanguage();
    bool showUpdate();
    bool showDictionary();
    bool showAutoSearch();
    QString checkedLanguageCode() const;
    bool write(Option option, const QString& value);

    OptionsHost m_host;
};

} // namespace zaruvi
