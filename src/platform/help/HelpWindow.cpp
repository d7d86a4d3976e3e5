#include "help/HelpWindow.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QSplitter>
#include <QStringDecoder>
#include <QStyle>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace zaruvi {

namespace {
const QString kScheme = QStringLiteral("chm");

QString topicOf(const QUrl& url) {
    QString path = url.path(QUrl::FullyDecoded);
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    return path;
}

QString missingPage(const QString& topic) {
    return QStringLiteral(
               "<html><body><h2>Page not found</h2><p>The help file has no page %1.</p></body></html>")
        .arg(topic.toHtmlEscaped());
}
} // namespace

HelpBrowser::HelpBrowser(std::shared_ptr<ChmArchive> archive, QWidget* parent)
    : QTextBrowser(parent)
    , m_archive(std::move(archive)) {
    setOpenLinks(false);
}

QUrl HelpBrowser::urlFor(const QString& topic) {
    QUrl url;
    url.setScheme(kScheme);
    const qsizetype hash = topic.indexOf(QLatin1Char('#'));
    QString path = hash < 0 ? topic : topic.left(hash);
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    url.setPath(path);
    if (hash >= 0)
        url.setFragment(topic.mid(hash + 1));
    return url;
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    QUrl url = name;
    if (url.isRelative())
        url = source().resolved(url);
    if (url.scheme() != kScheme)
        return {};
    const QString topic = topicOf(url);
    const std::optional<QByteArray> bytes = m_archive->read(topic);
    switch (type) {
    case QTextDocument::HtmlResource:
        if (!bytes)
            return missingPage(topic);
        return QString(QStringDecoder::decoderForHtml(*bytes).decode(*bytes));
    case QTextDocument::StyleSheetResource:
        return bytes ? QVariant(QString::fromUtf8(*bytes)) : QVariant();
    default:
        return bytes ? QVariant(*bytes) : QVariant();
    }
}

HelpWindow* HelpWindow::open(const QString& address, QWidget* caller,
                             std::function<void(const QUrl&)> openExternal) {
    const HelpIndex::Topic where = HelpIndex::splitTopic(address);
    std::unique_ptr<ChmArchive> archive = ChmArchive::open(where.file);
    if (!archive)
        return nullptr;
    auto* window = new HelpWindow(std::move(archive), caller, std::move(openExternal));
    QString topic = where.topic;
    if (topic.isEmpty())
        topic = window->m_home;
    window->showTopic(topic);
    window->show();
    return window;
}

HelpWindow::HelpWindow(std::shared_ptr<ChmArchive> archive, QWidget* caller,
                       std::function<void(const QUrl&)> openExternal)
    : QWidget(caller, Qt::Window)
    , m_archive(std::move(archive))
    , m_openExternal(std::move(openExternal)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    const QString title = m_archive->system().title;
    setWindowTitle(title.isEmpty() ? QStringLiteral("Zaruvi Help") : title);
    m_home = m_archive->system().defaultTopic;
    if (m_home.isEmpty())
        m_home = QStringLiteral("/welcome.htm");
    if (!m_home.startsWith(QLatin1Char('/')))
        m_home.prepend(QLatin1Char('/'));

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("helpBar"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 6, 8, 6);
    auto makeButton = [&](const char* name, const QString& text, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        barLayout->addWidget(b);
        return b;
    };
    backButton = makeButton("backButton", QStringLiteral("Back"), QStyle::SP_ArrowBack);
    forwardButton = makeButton("forwardButton", QStringLiteral("Forward"), QStyle::SP_ArrowForward);
    homeButton = makeButton("homeButton", QStringLiteral("Home"), QStyle::SP_DirHomeIcon);
    barLayout->addStretch(1);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    contents = new QTreeWidget(splitter);
    contents->setObjectName(QStringLiteral("contents"));
    contents->setHeaderHidden(true);
    contents->setRootIsDecorated(true);
    browser = new HelpBrowser(m_archive, splitter);
    browser->setObjectName(QStringLiteral("browser"));
    // Named for screen readers as the buttons above are captioned: in English, as the help is written.
    contents->setAccessibleName(QStringLiteral("Contents"));
    browser->setAccessibleName(QStringLiteral("Topic"));
    splitter->addWidget(contents);
    splitter->addWidget(browser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({280, 720});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(splitter, 1);

    setStyleSheet(QStringLiteral(
        "QWidget#helpBar { background: #1d5a53; }"
        "QWidget#helpBar QToolButton { color: #fffdf8; padding: 3px 8px; }"
        "QWidget#helpBar QToolButton:disabled { color: #8fb8b0; }"
        "QTreeWidget#contents { background: #fbf8f1; border: none; border-right: 1px solid #d8cdb9;"
        " padding-top: 6px; }"
        "QTreeWidget#contents::item { padding: 3px 2px; }"
        "QTreeWidget#contents::item:selected { background: #2a7268; color: #fffdf8; }"
        "QTextBrowser#browser { background: #fffdf8; border: none; }"));

    backButton->setEnabled(false);
    forwardButton->setEnabled(false);
    connect(browser, &QTextBrowser::backwardAvailable, backButton, &QWidget::setEnabled);
    connect(browser, &QTextBrowser::forwardAvailable, forwardButton, &QWidget::setEnabled);
    connect(backButton, &QToolButton::clicked, browser, &QTextBrowser::backward);
    connect(forwardButton, &QToolButton::clicked, browser, &QTextBrowser::forward);
    connect(homeButton, &QToolButton::clicked, this, [this] { showTopic(m_home); });
    connect(browser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    connect(browser, &QTextBrowser::sourceChanged, this, &HelpWindow::markCurrent);
    connect(contents, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const QString topic = item->data(0, Qt::UserRole).toString();
        if (!topic.isEmpty())
            showTopic(topic);
        else
            item->setExpanded(!item->isExpanded());
    });
    fillContents();
    resize(1000, 700);
    // Centred on the caller's screen, where the learner is looking.
    const QScreen* screen = caller && caller->screen() ? caller->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        move(area.x() + std::max(0, (area.width() - width()) / 2),
             area.y() + std::max(0, (area.height() - height()) / 2));
    }
}

void HelpWindow::fillContents() {
    QList<QTreeWidgetItem*> parents;
    for (const HelpIndex::Entry& e : m_archive->contents()) {
        const int depth = std::min<int>(e.depth, int(parents.size()));
        parents.resize(depth);
        auto* item = depth == 0 ? new QTreeWidgetItem(contents) : new QTreeWidgetItem(parents.last());
        item->setText(0, e.name.isEmpty() ? e.local : e.name);
        if (!e.local.isEmpty()) {
            QString topic = e.local;
            topic.replace(QLatin1Char('\\'), QLatin1Char('/'));
            if (!topic.startsWith(QLatin1Char('/')))
                topic.prepend(QLatin1Char('/'));
            item->setData(0, Qt::UserRole, topic);
        }
        parents.append(item);
    }
    contents->expandAll();
}

bool HelpWindow::showTopic(const QString& topic) {
    const QUrl url = HelpBrowser::urlFor(topic);
    const bool exists = m_archive->contains(topicOf(url));
    browser->setSource(url, QTextDocument::HtmlResource); // a missing page says so
    return exists;
}

QString HelpWindow::currentTopic() const {
    return topicOf(browser->source());
}

void HelpWindow::followLink(const QUrl& url) {
    if (url.scheme() == kScheme || url.isRelative()) {
        const QUrl target = url.isRelative() ? browser->source().resolved(url) : url;
        browser->setSource(target, QTextDocument::HtmlResource);
        return;
    }
    if (m_openExternal)
        m_openExternal(url);
}

QTreeWidgetItem* HelpWindow::itemFor(const QString& topic) const {
    for (QTreeWidgetItemIterator it(contents); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString().compare(topic, Qt::CaseInsensitive) == 0)
            return *it;
    return nullptr;
}

void HelpWindow::markCurrent(const QUrl& url) {
    QTreeWidgetItem* item = itemFor(topicOf(url));
    const QSignalBlocker block(contents);
    contents->setCurrentItem(item);
    if (!item)
        contents->clearSelection();
}

} // namespace zaruvi
