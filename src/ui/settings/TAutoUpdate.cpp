#include "settings/TAutoUpdate.h"

#include "app/Addresses.h"
#include "course_data/AppFolder.h"
#include "course_data/TextFiles.h"
#include "kit/Controls.h"
#include "kit/LanguageCaptions.h"
#include "settings/DialogLanguage.h"
#include "settings/IniFile.h"
#include "settings/OptionFile.h"
#include "settings/UpdateCheck.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace zaruvi {

TAutoUpdate::TAutoUpdate(const PageContext& context, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_context(context) {
    setObjectName(QStringLiteral("TAutoUpdate"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Update"));
    setFixedSize(kWidth, kHeight);
    setStyleSheet(QStringLiteral(
        "QWidget#TAutoUpdate { background: #fbf8f1; }"
        "QLabel { color: #1d3b37; }"
        "QLabel:disabled { color: #9a9488; }"
        "QLabel#oldver, QLabel#newver { color: #174a44; font-weight: bold; }"
        "QPushButton { background: #fffdf8; color: #1d5a53; border: 1px solid #8fb8b0; border-radius: 5px;"
        " padding: 3px 10px; }"
        "QPushButton:hover { background: #e6efe9; }"
        "QPushButton:disabled { color: #9a9488; border-color: #d8cdb9; }"
        "QPushButton#btn_next { background: #2a7268; color: #fffdf8; border-color: #1d5a53; }"
        "QPushButton#btn_next:hover { background: #1d5a53; }"
        "QPushButton#btn_next:disabled { background: #8fb8b0; }"));

    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(13);
    setFont(font);

    Image1 = new ImageControl(this, QStringLiteral("Image1"));
    Image1->setGeometry(22, 24, 33, 33);
    Image1->setPicture(QStringLiteral("sj2"));

    lbl_bz1 = named(new QLabel(QStringLiteral("登录升级网站查找升级版本"), this), QStringLiteral("lbl_bz1"));
    lbl_bz1->setGeometry(72, 30, 300, 22);
    lbl_bz1->setEnabled(false);

    lbl_ver1 = named(new QLabel(QStringLiteral("当前版本："), this), QStringLiteral("lbl_ver1"));
    lbl_ver1->move(72, 92);
    oldver = withoutCaption(named(new QLabel(this), QStringLiteral("oldver")));
    lbl_ver2 = named(new QLabel(QStringLiteral("最新版本："), this), QStringLiteral("lbl_ver2"));
    lbl_ver2->move(72, 118);
    newver = withoutCaption(named(new QLabel(this), QStringLiteral("newver")));
    newver->hide();

    btn_next = named(new QPushButton(QStringLiteral("检测"), this), QStringLiteral("btn_next"));
    btn_next->setGeometry(kWidth - 222, kHeight - 48, 100, 28);
    btn_update3 = named(new QPushButton(QStringLiteral("取消"), this), QStringLiteral("btn_update3"));
    btn_update3->setGeometry(kWidth - 114, kHeight - 48, 100, 28);

    connect(btn_next, &QPushButton::clicked, this, &TAutoUpdate::btn_nextClick);
    connect(btn_update3, &QPushButton::clicked, this, &TAutoUpdate::btn_update3Click);
    FormCreate();
}

TAutoUpdate::~TAutoUpdate() {
    dropConnection();
}

void TAutoUpdate::FormCreate() {
    const IniFile options = OptionFile();
    const int systemLanguage = m_context.system ? m_context.system->defaultLanguageId() : 1033;
    // A value that is not a whole number, or one outside 0-4, leaves the designed captions.
    const std::optional<int> code = SettingNumber(
        options.read(QStringLiteral("language"), QStringLiteral("language"), QStringLiteral("3")));
    if (const std::optional<DialogLanguage> language =
            code ? DialogLanguage::forCode(*code, systemLanguage) : std::nullopt)
        ApplyLanguageFile(language->fileName);
    oldver->setText(options.read(QStringLiteral("Ver"), QStringLiteral("new"), QStringLiteral("4.51")));
    placeVersions();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

// A file that cannot be read leaves the designed captions and reports the failure as the platform would.
void TAutoUpdate::ApplyLanguageFile(const QString& name) {
    reportLanguageError(m_context.dialogs, this, applyLanguageFile(this, name));
}

// The version texts stand 5 pixels right of their captions, whatever length the captions have.
void TAutoUpdate::placeVersions() {
    // Both captions take the longer one's width, with a little room for a wider font, so the two version
    // texts line up.
    int captionWidth = 0;
    for (QLabel* l : {lbl_ver1, lbl_ver2}) {
        l->ensurePolished();
        captionWidth = std::max(captionWidth, l->sizeHint().width());
    }
    captionWidth = captionWidth * 110 / 100 + 1;
    for (QLabel* l : {lbl_ver1, lbl_ver2})
        l->resize(captionWidth, l->sizeHint().height());
    for (QLabel* l : {oldver, newver})
        l->adjustSize();
    oldver->move(lbl_ver1->x() + lbl_ver1->width() + 5, lbl_ver1->y());
    newver->move(lbl_ver2->x() + lbl_ver2->width() + 5, lbl_ver2->y());
}

void TAutoUpdate::btn_nextClick() {
    if (checking())
        return;
    Dialogs* dialogs = m_context.dialogs;
    if (m_context.system && !m_context.system->isInternetConnected()) {
        if (dialogs)
            dialogs->message(this, Dialogs::Icon::Information, UpdateCheck::kNoConnectionCaption,
                             UpdateCheck::kNoConnection);
        return;
    }
    if (!m_context.http) {
        updateTextArrived(HttpResult{});
        return;
    }
    // The dialog stays usable while the text arrives: Cancel or closing drops the connection.
    btn_next->setEnabled(false);
    HttpRequest request(QUrl(Addresses::current().updateText()));
    request.maxBytes = 1024 * 1024;
    m_get = m_context.http->get(request);
    connect(m_get, &HttpGet::finished, this, &TAutoUpdate::updateTextArrived);
}

void TAutoUpdate::updateTextArrived(const HttpResult& result) {
    m_get = nullptr;
    btn_next->setEnabled(true);
    Dialogs* dialogs = m_context.dialogs;
    const QString path = AppFolder::current().path(UpdateCheck::kFile);
    if (!result.ok() || !WriteLineList(path, {result.text()})) {
        if (dialogs)
            dialogs->message(this, Dialogs::Icon::Error, UpdateCheck::kDownloadFailedCaption,
                             UpdateCheck::kDownloadFailed);
        return;
    }
    IniFile info(path);
    const QString latest = info.read(UpdateCheck::kSection, UpdateCheck::kKey, QString());
    for (QLabel* l : {lbl_ver1, oldver, lbl_ver2, newver})
        l->show();
    newver->setText(latest);
    placeVersions();
    info.removeSection(UpdateCheck::kSection);

    const QString current = oldver->text();
    if (UpdateCheck::isNewer(latest, current)) {
        const Dialogs::Answer answer =
            dialogs ? dialogs->message(this, Dialogs::Icon::Question, UpdateCheck::kQuestionCaption,
                                       UpdateCheck::dialogQuestion(current, latest), Dialogs::Buttons::YesNo)
                    : Dialogs::Answer::No;
        if (answer == Dialogs::Answer::Yes) {
            hide();
            m_context.openAddress(Addresses::current().downloadPage());
        }
        close();
        return;
    }
    if (dialogs)
        dialogs->message(this, Dialogs::Icon::Information, UpdateCheck::kUpToDateCaption,
                         UpdateCheck::kUpToDate);
    close();
}

void TAutoUpdate::btn_update3Click() {
    close();
}

void TAutoUpdate::closeEvent(QCloseEvent* event) {
    dropConnection();
    QWidget::closeEvent(event);
}

// A light band behind the step line and a thin edge, in the colours of the main window.
void TAutoUpdate::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter p(this);
    p.fillRect(QRect(0, 0, width(), 76), QColor(0xe6, 0xef, 0xe9));
    p.fillRect(QRect(0, 76, width(), 1), QColor(0xd8, 0xcd, 0xb9));
    p.fillRect(QRect(0, 0, width(), 4), QColor(0x2a, 0x72, 0x68));
    p.setPen(QColor(0x8f, 0xb8, 0xb0));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TAutoUpdate::dropConnection() {
    if (HttpGet* get = m_get.data()) {
        m_get = nullptr;
        get->disconnect(this);
        get->abort();
    }
}

} // namespace zaruvi
