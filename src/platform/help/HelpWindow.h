#pragma once

#include "help/ChmArchive.h"

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zaruvi {

// A text browser that takes its pages, pictures and style sheets from a help file. Pages are addressed
// as chm:/<path inside>.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    HelpBrowser(std::shared_ptr<ChmArchive> archive, QWidget* parent);

    static QUrl urlFor(const QString& topic);
    QVariant loadResource(int type, const QUrl& name) override;

private:
    std::shared_ptr<ChmArchive> m_archive;
};

// The help window: the table of contents of the help file at the left, the topic at the right, and
// Back, Forward and Home above. Links inside the file open in the window; web and mail links are handed
// to `openExternal`.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // Opens "<help file>::/<topic>" in a new window owned by `caller`; nullptr (and nothing shown) when
    // the help file cannot be opened.
    static HelpWindow* open(const QString& address, QWidget* caller,
                            std::function<void(const QUrl&)> openExternal = {});

    // Shows a topic of the same file ("/welcome.htm"); false (and a "not found" page) when the file
    // has no such topic.
    bool showTopic(const QString& topic);
    QString currentTopic() const;

    QTreeWidget* contents = nullptr;
    HelpBrowser* browser = nullptr;
    QToolButton* backButton = nullptr;
    QToolButton* forwardButton = nullptr;
    QToolButton* homeButton = nullptr;

private:
    HelpWindow(std::shared_ptr<ChmArchive> archive, QWidget* caller,
               std::function<void(const QUrl&)> openExternal);
    void fillContents();
    void followLink(const QUrl& url);
    void markCurrent(const QUrl& url);
    QTreeWidgetItem* itemFor(const QString& topic) const;

    std::shared_ptr<ChmArchive> m_archive;
    std::function<void(const QUrl&)> m_openExternal;
    QString m_home;
};

} // namespace zaruvi
