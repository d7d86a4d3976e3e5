#include "settings/Toption.h"

#include "dialogs/Dialogs.h"
#include "kit/Controls.h"
#include "kit/LanguageCaptions.h"
#include "kit/Skin.h"
#include "settings/DialogLanguage.h"
#include "settings/LanguageFile.h"
#include "system/System.h"

namespace zaruvi {

namespace {

const QString kButtonStyle = QStringLiteral(
    "QPushButton { background: #fbf8f1; color: #1d3b37; border: 1px solid #8fb8b0; border-radius: 5px;"
    " padding: 3px 6px; }"
    "QPushButton:hover { background: #eef5f2; border-color: #2a7268; }"
    "QPushButton:pressed { background: #dcebe6; }");

QRadioButton* radio(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* r = named(new QRadioButton(text, parent), QString::fromLatin1(name));
    r->setGeometry(geometry);
    return r;
}

QCheckBox* check(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* c = named(new QCheckBox(text, parent), QString::fromLatin1(name));
    c->setGeometry(geometry);
    return c;
}

QGroupBox* group(QWidget* parent, const char* name, const QString& title, const QRect& geometry) {
    auto* g = named(new QGroupBox(title, parent), QString::fromLatin1(name));
    g->setGeometry(geometry);
    return g;
}

QPushButton* flatButton(QWidget* parent, const char* name, const QString& text, const QString& picture,
                        const QRect& geometry) {
    auto* b = named(new QPushButton(text, parent), QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setFlat(true);
    b->setIcon(QIcon(Skin::pixmap(picture)));
    b->setIconSize(QSize(16, 16));
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(kButtonStyle);
    return b;
}

} // namespace

const QStringList& Toption::TntListBox2() {
    static const QStringList items{
        QStringLiteral("设置"),   QStringLiteral("設置"),   QStringLiteral("Option"),
        QStringLiteral("第一课"), QStringLiteral("第二课"), QStringLiteral("第三课"),
        QStringLiteral("第四课"), QStringLiteral("第五课"), QStringLiteral("第六课"),
        QStringLiteral("第七课"), QStringLiteral("第八课"), QStringLiteral("第九课"),
        QStringLiteral("第十课"), QStringLiteral("第一課"), QStringLiteral("第二課"),
        QStringLiteral("第三課"), QStringLiteral("第四課"), QStringLiteral("第五課"),
        QStringLiteral("第六課"), QStringLiteral("第七課"), QStringLiteral("第八課"),
        QStringLiteral("第九課"), QStringLiteral("第十課"),
    };
    return items;
}

Toption::Toption(OptionsHost host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
    , m_host(std::move(host)) {
    buildControls();
    FormCreate();
}

void Toption::buildControls() {
    setObjectName(QStringLiteral("option"));
    setWindowTitle(QStringLiteral("Option"));
    setModal(true);
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xfb, 0xf8, 0xf1));
    setPalette(pal);

    // The top band: the program's icon and its title picture.
    img_band = new ImageControl(this, QStringLiteral("img_band"));
    img_band->setStretch(true);
    img_band->setPicture(QStringLiteral("option_band"));
    img_band->setGeometry(0, 0, kWidth, 60);
    img_icon = new ImageControl(this, QStringLiteral("img_icon"));
    img_icon->setPicture(QStringLiteral("option_icon"));
    img_icon->setGeometry(14, 11, 37, 37);
    img_title = new ImageControl(this, QStringLiteral("img_title"));
    img_title->setPicture(QStringLiteral("option_title"));
    img_title->setGeometry(62, 11, 160, 40);

    // The interface language, in two columns.
    group_option3 = group(this, "group_option3", QStringLiteral("界面语言"), QRect(12, 70, 355, 110));
    radio_option2 = radio(group_option3, "radio_option2", QStringLiteral("自动识别"), QRect(16, 24, 160, 22));
    radio_option4 =
        radio(group_option3, "radio_option4", QStringLiteral("简体中文"), QRect(186, 24, 160, 22));
    radio_option6 = radio(group_option3, "radio_option6", QStringLiteral("繁體中文"), QRect(16, 52, 160, 22));
    radio_option5 = radio(group_option3, "radio_option5", QStringLiteral("English"), QRect(186, 52, 160, 22));
    radio_option3 = radio(group_option3, "radio_option3", QStringLiteral("日本語"), QRect(16, 80, 160, 22));
    radio_option2->setChecked(true);

    group_option2 = group(this, "group_option2", QStringLiteral("检测新版本"), QRect(12, 190, 355, 56));
    chk_update =
        check(group_option2, "chk_update", QStringLiteral("启动时自动检测最新版本"), QRect(16, 24, 330, 22));

    group_dict = group(this, "group_dict", QStringLiteral("字典"), QRect(12, 256, 355, 82));
    radio_dict1 = radio(group_dict, "radio_dict1", QStringLiteral("使用译典通字典"), QRect(16, 24, 330, 22));
    radio_dict2 = radio(group_dict, "radio_dict2", QStringLiteral("使用Google字典"), QRect(16, 50, 330, 22));
    radio_dict1->setChecked(true);

    group_getword = group(this, "group_getword", QStringLiteral("屏幕取词"), QRect(12, 348, 355, 56));
    chkSousuo =
        check(group_getword, "chkSousuo", QStringLiteral("取词时自动搜索解释"), QRect(16, 24, 330, 22));
    chkSousuo->setChecked(true);

    TntLabel4 =
        withoutCaption(named(new QLabel(QStringLiteral("VANTRO"), this), QStringLiteral("TntLabel4")));
    TntLabel4->setGeometry(16, 414, 120, 24);
    QFont mark = TntLabel4->font();
    mark.setBold(true);
    mark.setItalic(true);
    TntLabel4->setFont(mark);
    TntLabel4->setEnabled(false);

    button_option1 = flatButton(this, "button_option1", QStringLiteral("确定"), QStringLiteral("btn_ok"),
                                QRect(143, 410, 108, 30));
    button_reg2 = flatButton(this, "button_reg2", QStringLiteral("取消"), QStringLiteral("btn_cancel"),
                             QRect(259, 410, 108, 30));
    button_option1->setDefault(true);
    connect(button_option1, &QPushButton::clicked, this, &Toption::button_option1Click);
    connect(button_reg2, &QPushButton::clicked, this, &Toption::button_reg2Click);
}

// The creation steps run in order; the first error ends them and is reported once.
void Toption::FormCreate() {
    const bool ok = checkDesignLanguage() && applyLanguage() && showLanguage() && showUpdate() &&
                    showDictionary() && showAutoSearch();
    if (!ok && m_host.dialogs)
        m_host.dialogs->message(this, Dialogs::Icon::None, QString(), QStringLiteral("Has an error!"));
}

bool Toption::checkDesignLanguage() {
    return LanguageFile::load(AppFolder::current(), QStringLiteral("Simplified Chinese")).file.has_value();
}

bool Toption::applyLanguage() {
    const std::optional<int> code =
        SettingNumber(readOption(OptionFile(), Option::Language, QStringLiteral("0")));
    if (!code)
        return false;
    const int system = m_host.system ? m_host.system->defaultLanguageId() : 1033;
    const std::optional<DialogLanguage> language = DialogLanguage::forCode(*code, system);
    if (!language)
        return true;
    if (!applyLanguageFile(this, language->fileName).applied)
        return false;
    setWindowTitle(TntListBox2().at(language->captionItem));
    return true;
}

bool Toption::showLanguage() {
    const std::optional<int> code =
        SettingNumber(readOption(OptionFile(), Option::Language, QStringLiteral("0")));
    if (!code)
        return false;
    QRadioButton* const byCode[] = {radio_option2, radio_option3, radio_option4, radio_option5,
                                    radio_option6};
    if (*code >= 0 && *code <= 4)
        byCode[*code]->setChecked(true);
    return true;
}

bool Toption::showUpdate() {
    const std::optional<int> update = SettingNumber(readOption(OptionFile(), Option::StartUpdate));
    if (!update)
        return false;
    if (*update == 0 || *update == 1)
        chk_update->setChecked(*update == 1);
    return true;
}

bool Toption::showDictionary() {
    const std::optional<int> select = SettingNumber(readOption(OptionFile(), Option::DictSelect));
    if (!select)
        return false;
    if (*select == 1)
        radio_dict1->setChecked(true);
    else if (*select == 2)
        radio_dict2->setChecked(true);
    return true;
}

bool Toption::showAutoSearch() {
    const std::optional<int> autoSearch = SettingNumber(readOption(OptionFile(), Option::DictAutoSearch));
    if (!autoSearch)
        return false;
    if (*autoSearch == 0 || *autoSearch == 1)
        chkSousuo->setChecked(*autoSearch == 1);
    return true;
}

QString Toption::checkedLanguageCode() const {
    if (radio_option3->isChecked())
        return QStringLiteral("1");
    if (radio_option4->isChecked())
        return QStringLiteral("2");
    if (radio_option5->isChecked())
        return QStringLiteral("3");
    if (radio_option6->isChecked())
        return QStringLiteral("4");
    return QStringLiteral("0");
}

// A setting that cannot be written is reported and ends the OK action; the dialog stays open.
bool Toption::write(Option option, const QString& value) {
    IniFile ini = OptionFile();
    QString error;
    if (writeOption(ini, option, value, &error))
        return true;
    if (m_host.dialogs)
        m_host.dialogs->message(this, Dialogs::Icon::Error, QString(), FileWriteErrorText(ini.path(), error));
    return false;
}

void Toption::button_option1Click() {
    if (!write(Option::StartUpdate, chk_update->isChecked() ? QStringLiteral("1") : QStringLiteral("0")))
        return;
    const bool drEye = radio_dict1->isChecked();
    if (!write(Option::DictSelect, drEye ? QStringLiteral("1") : QStringLiteral("2")))
        return;
    m_host.setDictionaryLine(drEye ? QStringLiteral("Search with Dr.eye")
                                   : QStringLiteral("Search with google"));
    if (!write(Option::DictAutoSearch, chkSousuo->isChecked() ? QStringLiteral("1") : QStringLiteral("0")))
        return;
    const QString code = checkedLanguageCode();
    // Applied again even when unchanged, so the main window always shows the chosen language.
    if (!m_host.switchLanguage(code))
        return;
    m_host.setLanguageCode(code);
    if (!write(Option::Language, code))
        return;
    accept();
}

void Toption::button_reg2Click() {
    reject();
}

} // namespace zaruvi
