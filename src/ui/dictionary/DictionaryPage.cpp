#include "dictionary/DictionaryPage.h"

#include "dictionary/DictionaryFetch.h"
#include "dictionary/OfflineDictionary.h"
#include "kit/AccessibleNames.h"
#include "kit/Controls.h"
#include "kit/LanguageCaptions.h"
#include "kit/Skin.h"
#include "net/HttpClient.h"
#include "settings/OptionFile.h"

#include <QMovie>
#include <QVBoxLayout>

namespace zaruvi {

namespace {

QFont cjkFont(int pixelSize) {
    QFont f;
    // Latin first: the CJK face lacks some tone-marked vowels.
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei"),
                   QStringLiteral("Noto Sans CJK SC")});
    f.setPixelSize(pixelSize);
    return f;
}

QString shown(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

QString offlineHtml(const OfflineDictionary& dictionary, const OfflineResult& result) {
    QList<int> entries;
    for (const OfflineDictionary::Word& w : result.words)
        entries += w.entries;
    entries += result.matches;
    QString html;
    for (const int index : entries) {
        const OfflineEntry e = dictionary.entry(index);
        html +=
            QStringLiteral("<p style=\"margin:0 0 9px 0\"><span style=\"font-size:19px; color:#1d3b37\">") +
            e.simplified.toHtmlEscaped() + QStringLiteral("</span>");
        if (e.traditional != e.simplified)
            html += QStringLiteral(" <span style=\"font-size:15px; color:#8a8170\">") +
                    e.traditional.toHtmlEscaped() + QStringLiteral("</span>");
        html += QStringLiteral("&nbsp;&nbsp;<span style=\"font-size:15px; color:#1f5fa8\">") +
                e.pinyin.toHtmlEscaped() + QStringLiteral("</span>");
        for (qsizetype i = 0; i < e.definitions.size(); ++i)
            html += QStringLiteral("<br/><span style=\"color:#8a8170\">%1.</span> ").arg(i + 1) +
                    readableSense(e.definitions[i]).toHtmlEscaped();
        html += QStringLiteral("</p>");
    }
    return html;
}

DictionaryPage::DictionaryPage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("zd"), QStringLiteral("img11"), parent) {
    Shape3 = named(new QFrame(this), QStringLiteral("Shape3"));
    Shape3->setGeometry(10, 10, 761, 529);
    Shape3->setStyleSheet(QStringLiteral(
        "QFrame#Shape3 { background: #ffffff; border: 1px solid #c8d3df; border-radius: 8px; }"));

    chineseword = named(new QLineEdit(this), QStringLiteral("chineseword"));
    chineseword->setGeometry(28, 28, 280, 38);
    nameByKind(chineseword, QStringLiteral("word"), QStringLiteral("Word"));
    chineseword->setFont(cjkFont(19));

    cmbLeibie = named(new QComboBox(this), QStringLiteral("cmbLeibie"));
    cmbLeibie->addItems({QStringLiteral("Chinese->English"), QStringLiteral("English->Chinese")});
    cmbLeibie->setGeometry(318, 30, 160, 34);
    nameByKind(cmbLeibie, QStringLiteral("direction"), QStringLiteral("Direction"));

    search = named(new QToolButton(this), QStringLiteral("search"));
    nameByKind(search, QStringLiteral("search"), QStringLiteral("Search"));
    search->setGeometry(488, 28, 38, 38);
    search->setIcon(QIcon(Skin::pixmap(QStringLiteral("search"))));
    search->setIconSize(QSize(38, 38));
    search->setAutoRaise(true);
    search->setCursor(Qt::PointingHandCursor);
    search->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));

    lblPinyin = withoutCaption(named(new QLabel(this), QStringLiteral("lblPinyin")));
    lblPinyin->setGeometry(538, 26, 186, 42);
    QFont pinyinFont;
    pinyinFont.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("Times New Roman")});
    pinyinFont.setPixelSize(24);
    lblPinyin->setFont(pinyinFont);
    lblPinyin->setStyleSheet(QStringLiteral("color: #1f5fa8;"));

    Image29 = withoutCaption(named(new QLabel(this), QStringLiteral("Image29")));
    Image29->setGeometry(728, 31, 32, 32);
    Image29->hide();

    memo_jieshi = named(new QPlainTextEdit(this), QStringLiteral("memo_jieshi"));
    memo_jieshi->setGeometry(28, 80, 731, 409);
    nameByKind(memo_jieshi, QStringLiteral("explanation"), QStringLiteral("Explanation"));
    memo_jieshi->setFont(cjkFont(19));
    memo_jieshi->setReadOnly(true);

    lblZidian = withoutCaption(
        named(new QLabel(QStringLiteral("Search with Dr.eye"), this), QStringLiteral("lblZidian")));
    lblZidian->setGeometry(28, 497, 300, 20);
    lblZidian->setStyleSheet(QStringLiteral("color: #6b7f7a;"));

    // The offline panel: its width is its own, the memo gives up that much room (layout rows).
    pnlOffline = named(new QFrame(this), QStringLiteral("pnlOffline"));
    pnlOffline->setGeometry(449, 80, 310, 409);
    pnlOffline->setStyleSheet(QStringLiteral(
        "QFrame#pnlOffline { background: #fbf8f1; border: 1px solid #d8cdb9; border-radius: 6px; }"));
    auto* layout = new QVBoxLayout(pnlOffline);
    layout->setContentsMargins(10, 6, 6, 6);
    layout->setSpacing(4);
    lblOffline = named(new QLabel(QStringLiteral("离线词典"), pnlOffline), QStringLiteral("lblOffline"));
    lblOffline->setStyleSheet(QStringLiteral("color: #2a7268; font-weight: bold;"));
    memo_offline = named(new QTextBrowser(pnlOffline), QStringLiteral("memo_offline"));
    nameAfter(memo_offline, lblOffline);
    memo_offline->setFont(cjkFont(14));
    memo_offline->setFrameShape(QFrame::NoFrame);
    memo_offline->setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
    memo_offline->setOpenLinks(false);
    lblCedict = withoutCaption(named(new QLabel(pnlOffline), QStringLiteral("lblCedict")));
    lblCedict->setStyleSheet(QStringLiteral("color: #8a8170; font-size: 10px;"));
    lblCedict->setWordWrap(true);
    layout->addWidget(lblOffline);
    layout->addWidget(memo_offline, 1);
    layout->addWidget(lblCedict);
    layout->activate();

    connect(search, &QToolButton::clicked, this, &DictionaryPage::searchClick);
    connect(chineseword, &QLineEdit::returnPressed, this, &DictionaryPage::chinesewordKeyPress);
}

void DictionaryPage::chinesewordKeyPress() {
    search->click();
}

void DictionaryPage::searchClick() {
    const QString word = chineseword->text();
    if (word.isEmpty()) {
        if (m_context.dialogs)
            m_context.dialogs->message(m_context.window, Dialogs::Icon::Information, QString(),
                                       QStringLiteral("Please input a word."), Dialogs::Buttons::Ok);
        return;
    }
    const LookupDirection direction =
        directionFor(word, LookupDirection(std::max(0, cmbLeibie->currentIndex())));
    cmbLeibie->setCurrentIndex(int(direction));
    lblPinyin->clear();
    memo_jieshi->clear();
    showOffline(word);
    if (!m_context.http) {
        if (m_context.dialogs)
            m_context.dialogs->message(m_context.window, Dialogs::Icon::Error, QStringLiteral("Error"),
                                       QStringLiteral("Error"), Dialogs::Buttons::Ok);
        return;
    }
    startLookup(word, direction);
}

void DictionaryPage::startLookup(const QString& word, LookupDirection direction) {
    // Only the latest lookup may write into the page.
    const int generation = ++m_generation;
    if (m_get)
        m_get->abort();
    showBusy(true);
    const DictionaryService service = serviceForSetting(readOption(OptionFile(), Option::DictSelect));
    lblZidian->setText(serviceCaption(service));
    DictionaryRequest request{service, direction, word, m_timeoutMs};
    m_get = fetchDictionaryPage(*m_context.http, request, this,
                                [this, generation, service, direction, word](std::optional<QString> page) {
                                    lookupFinished(generation, page, service, direction, word);
                                });
}

void DictionaryPage::lookupFinished(int generation, const std::optional<QString>& page,
                                    DictionaryService service, LookupDirection direction,
                                    const QString& word) {
    if (generation != m_generation)
        return;
    m_get = nullptr;
    if (!page) {
        showBusy(false);
        memo_jieshi->setPlainText(QStringLiteral("Network error."));
        return;
    }
    const DictionaryEntry entry = extractEntry(service, direction, *page, word);
    if (entry.hasPinyin) {
        lblPinyin->setText(entry.pinyin);
        lblPinyin->repaint();
    }
    memo_jieshi->setPlainText(shown(entry.explanation));
    showBusy(false);
    if (memo_jieshi->toPlainText().trimmed().isEmpty())
        memo_jieshi->setPlainText(lblPinyin->text());
}

void DictionaryPage::showBusy(bool busy) {
    if (!m_busy) {
        m_busy = new QMovie(QStringLiteral(":/skin/Image29.gif"), QByteArray(), this);
        Image29->setMovie(m_busy);
    }
    if (busy) {
        m_busy->setSpeed(500);
        m_busy->start();
        Image29->show();
        Image29->raise();
    } else {
        m_busy->stop();
        Image29->hide();
    }
}

void DictionaryPage::showOffline(const QString& word) {
    const OfflineDictionary* dictionary = m_context.offlineDictionary();
    if (!dictionary) {
        memo_offline->setPlainText(QStringLiteral("—"));
        lblCedict->clear();
        return;
    }
    const OfflineResult result = lookupOffline(*dictionary, word);
    memo_offline->setHtml(result.isEmpty() ? QStringLiteral("<p style=\"color:#8a8170\">—</p>")
                                           : offlineHtml(*dictionary, result));
    lblCedict->setText(dictionary->about());
}

} // namespace zaruvi
