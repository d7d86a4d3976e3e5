#pragma once

#include "dictionary/OnlineDictionary.h"
#include "kit/Page.h"
#include "net/HttpClient.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBrowser>
#include <QToolButton>

#include <optional>

class QMovie;

namespace zaruvi {

class HttpGet;

// The page `zd` of the main window: a word looked up on the online dictionary chosen in the options, and
// at once in the offline dictionary in a panel beside the online entry. The online lookup runs without
// blocking the window; a search started while another runs replaces it (only the latest one shows).
class DictionaryPage : public Page {
    Q_OBJECT
public:
    DictionaryPage(const PageContext& context, QWidget* parent);

    void searchClick();
    void chinesewordKeyPress(); // Enter in the word box

    // How long a lookup waits for its page before the memo reads "Network error.".
    void setLookupTimeoutMs(int ms) { m_timeoutMs = ms; }
    bool lookupRunning() const { return m_get != nullptr; }

    QFrame* Shape3 = nullptr;
    QLineEdit* chineseword = nullptr;
    QComboBox* cmbLeibie = nullptr;
    QToolButton* search = nullptr;
    QLabel* lblPinyin = nullptr;
    QPlainTextEdit* memo_jieshi = nullptr;
    QLabel* Image29 = nullptr; // the busy animation
    QLabel* lblZidian = nullptr;
    // The offline dictionary beside the online entry.
    QFrame* pnlOffline = nullptr;
    QLabel* lblOffline = nullptr;
    QTextBrowser* memo_offline = nullptr;
    QLabel* lblCedict = nullptr;

private:
    void startLookup(const QString& word, LookupDirection direction);
    void lookupFinished(int generation, const std::optional<QString>& page, DictionaryService service,
                        LookupDirection direction, const QString& word);
    void showBusy(bool busy);
    void showOffline(const QString& word);

    QMovie* m_busy = nullptr;
    QPointer<HttpGet> m_get;
    int m_generation = 0;
    int m_timeoutMs = 15000;
};

// The offline entries of a search as the panel shows them (HTML).
QString offlineHtml(const class OfflineDictionary& dictionary, const struct OfflineResult& result);

} // namespace zaruvi
