#include "help/HelpWindow.h"
#include "help/ChmArchive.h"
#include "support/TempFolder.h"

#include <QRegularExpression>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace zaruvi;
using zaruvi::test::TempFolder;

namespace {
const QString kHelpFile = QStringLiteral(ZARUVI_HELP_FILE);

QString folderOf(const QString& topic) {
    return topic.left(topic.lastIndexOf(QLatin1Char('/')) + 1);
}

// "/pages/../help.css" -> "/help.css"
QString normalised(const QString& path) {
    QStringList out;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == u"..")
            out.removeLast();
        else if (part != u".")
            out.append(part);
    }
    return QLatin1Char('/') + out.join(QLatin1Char('/'));
}
} // namespace

TEST(HelpFile, HasItsTopicsContentsAndDefaultTopic) {
    const auto chm = ChmArchive::open(kHelpFile);
    ASSERT_NE(chm, nullptr) << kHelpFile.toStdString();
    EXPECT_EQ(chm->system().defaultTopic, u"welcome.htm"_qs);
    EXPECT_EQ(chm->system().title, u"Zaruvi Help"_qs);
    EXPECT_EQ(chm->contentsFile(), u"/toc.hhc"_qs);
    QStringList topics;
    for (const HelpIndex::Entry& e : chm->contents())
        if (!e.local.isEmpty())
            topics << e.local;
    // The welcome page, one topic per page of the program, and the four general topics.
    for (const char* page : {"smxx", "ymxx", "pd", "ktsz", "dzxx", "pyzh", "xxhz", "hsk", "dh", "kecheng",
                             "pylx", "zd", "kyyd", "account"})
        EXPECT_TRUE(topics.contains(u"pages/"_qs + QString::fromLatin1(page) + u".htm"_qs)) << page;
    for (const char* topic :
         {"welcome.htm", "window.htm", "voice.htm", "data.htm", "problems.htm", "settings.htm"})
        EXPECT_TRUE(topics.contains(QString::fromLatin1(topic))) << topic;
    for (const QString& t : topics)
        EXPECT_TRUE(chm->contains(t)) << t.toStdString();
}

TEST(HelpFile, EveryLinkAndPictureInsideResolves) {
    const auto chm = ChmArchive::open(kHelpFile);
    ASSERT_NE(chm, nullptr);
    const QRegularExpression reference(QStringLiteral(R"((?:href|src)\s*=\s*"([^"]+)\")"),
                                       QRegularExpression::CaseInsensitiveOption);
    int pages = 0, references = 0;
    for (const QString& file : chm->files()) {
        if (!file.endsWith(u".htm"_qs))
            continue;
        ++pages;
        const QString html = QString::fromUtf8(*chm->read(file));
        for (const QRegularExpressionMatch& m : reference.globalMatch(html)) {
            QString target = m.captured(1);
            if (target.startsWith(u"http"_qs) || target.startsWith(u"mailto:"_qs))
                continue;
            target = target.section(QLatin1Char('#'), 0, 0);
            if (target.isEmpty())
                continue;
            ++references;
            EXPECT_TRUE(chm->contains(normalised(folderOf(file) + target)))
                << file.toStdString() << " -> " << m.captured(1).toStdString();
        }
    }
    EXPECT_GE(pages, 20);
    EXPECT_GE(references, 60);
}

TEST(HelpWindow, OpensTheTopicWithContentsAndPictures) {
    HelpWindow* w = HelpWindow::open(kHelpFile + u"::/welcome.htm"_qs, nullptr);
    ASSERT_NE(w, nullptr);
    std::unique_ptr<HelpWindow> owner(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), u"Zaruvi Help"_qs);
    EXPECT_EQ(w->currentTopic(), u"/welcome.htm"_qs);
    EXPECT_TRUE(w->browser->toPlainText().contains(u"Welcome to Zaruvi"_qs));
    EXPECT_EQ(w->contents->topLevelItem(0)->text(0), u"Welcome"_qs);
    EXPECT_EQ(w->contents->currentItem(), w->contents->topLevelItem(0));

    // Pictures and the style sheet come out of the help file, relative to the page.
    const QVariant logo = w->browser->loadResource(QTextDocument::ImageResource, QUrl(u"images/logo.png"_qs));
    QImage image;
    ASSERT_TRUE(image.loadFromData(logo.toByteArray()));
    EXPECT_EQ(image.size(), QSize(144, 144));
    EXPECT_TRUE(w->browser->loadResource(QTextDocument::StyleSheetResource, QUrl(u"help.css"_qs))
                    .toString()
                    .contains(u"body"_qs));
    // Nothing is read from outside the help file.
    EXPECT_FALSE(
        w->browser->loadResource(QTextDocument::HtmlResource, QUrl(u"file:///etc/hostname"_qs)).isValid());
}

TEST(HelpWindow, LinksContentsBackAndForward) {
    QList<QUrl> external;
    std::unique_ptr<HelpWindow> w(
        HelpWindow::open(kHelpFile + u"::/welcome.htm"_qs, nullptr, [&](const QUrl& u) { external << u; }));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->backButton->isEnabled());

    // A link inside a page, relative to it.
    Q_EMIT w->browser->anchorClicked(w->browser->source().resolved(QUrl(u"pages/hsk.htm"_qs)));
    EXPECT_EQ(w->currentTopic(), u"/pages/hsk.htm"_qs);
    EXPECT_TRUE(w->browser->toPlainText().contains(u"HSK words"_qs));
    EXPECT_EQ(w->contents->currentItem()->text(0), u"HSK words"_qs);
    // From a page in a folder, up and across.
    Q_EMIT w->browser->anchorClicked(w->browser->source().resolved(QUrl(u"../voice.htm"_qs)));
    EXPECT_EQ(w->currentTopic(), u"/voice.htm"_qs);

    // The table of contents.
    QTreeWidgetItem* problems = nullptr;
    for (int i = 0; i < w->contents->topLevelItemCount(); ++i)
        if (w->contents->topLevelItem(i)->text(0).startsWith(u"Problems"_qs))
            problems = w->contents->topLevelItem(i);
    ASSERT_NE(problems, nullptr);
    Q_EMIT w->contents->itemClicked(problems, 0);
    EXPECT_EQ(w->currentTopic(), u"/problems.htm"_qs);

    EXPECT_TRUE(w->backButton->isEnabled());
    w->backButton->click();
    EXPECT_EQ(w->currentTopic(), u"/voice.htm"_qs);
    w->backButton->click();
    EXPECT_EQ(w->currentTopic(), u"/pages/hsk.htm"_qs);
    EXPECT_TRUE(w->forwardButton->isEnabled());
    w->forwardButton->click();
    EXPECT_EQ(w->currentTopic(), u"/voice.htm"_qs);
    w->homeButton->click();
    EXPECT_EQ(w->currentTopic(), u"/welcome.htm"_qs);

    // Web and mail addresses leave the window.
    Q_EMIT w->browser->anchorClicked(QUrl(u"https://example.org/x"_qs));
    EXPECT_EQ(external, QList<QUrl>{QUrl(u"https://example.org/x"_qs)});
    EXPECT_EQ(w->currentTopic(), u"/welcome.htm"_qs);

    // A topic the file does not have says so instead of showing nothing.
    EXPECT_FALSE(w->showTopic(u"/nowhere.htm"_qs));
    EXPECT_TRUE(w->browser->toPlainText().contains(u"not found"_qs, Qt::CaseInsensitive));
}

TEST(HelpWindow, NothingOpensWithoutAReadableHelpFile) {
    TempFolder dir;
    EXPECT_EQ(HelpWindow::open(dir.path() + u"help.chm::/welcome.htm"_qs, nullptr), nullptr);
    dir.write(u"help.chm"_qs, QByteArray("ITSF") + QByteArray(200, '\x01'));
    EXPECT_EQ(HelpWindow::open(dir.path() + u"help.chm::/welcome.htm"_qs, nullptr), nullptr);
    dir.write(u"empty.chm"_qs, QByteArray());
    EXPECT_EQ(HelpWindow::open(dir.path() + u"empty.chm::/welcome.htm"_qs, nullptr), nullptr);
    // A folder where the file should be.
    dir.write(u"folder.chm/x"_qs, "x");
    EXPECT_EQ(HelpWindow::open(dir.path() + u"folder.chm::/welcome.htm"_qs, nullptr), nullptr);
}
