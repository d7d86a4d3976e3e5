#pragma once

#include "kit/ImageControl.h"
#include "kit/PageContext.h"
#include "net/HttpClient.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace zaruvi {

// The update dialog: fetches the update text from the vendor's site, shows the current and the newest
// version, and offers the download page when a newer one is published. It does not block the main
// window; a new one is made for every click on the update icon and deletes itself when closed.
class TAutoUpdate : public QWidget {
    Q_OBJECT
public:
    // Uses the context's system (connection test), dialogs, HTTP client and address opener.
    TAutoUpdate(const PageContext& context, QWidget* parent);
    ~TAutoUpdate() override;

    static constexpr int kWidth = 392;
    static constexpr int kHeight = 196;

    void FormCreate();
    void btn_nextClick();
    void btn_update3Click();

    // True while the update text is being fetched.
    bool checking() const { return !m_get.isNull(); }

    ImageControl* Image1 = nullptr;
    QLabel* lbl_bz1 = nullptr;
    QLabel* lbl_ver1 = nullptr;
    QLabel* oldver = nullptr;
    QLabel* lbl_ver2 = nullptr;
    QLabel* newver = nullptr;
    QPushButton* btn_next = nullptr;
    QPushButton* btn_update3 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Copies the captions of language/<name>.ini onto this dialog's controls.
    void ApplyLanguageFile(const QString& name);
    void placeVersions();
    void updateTextArrived(const HttpResult& result);
    void dropConnection();

    PageContext m_context;
    QPointer<HttpGet> m_get;
};

} // namespace zaruvi
