#pragma once

#include "kit/PageContext.h"
#include "net/HttpClient.h"

#include <QObject>
#include <QPointer>
#include <QProgressBar>

#include <functional>

namespace zaruvi {

// Shows the animation lesson of one sound from a page, fetching the movie from the vendor's site into
// the data folder the first time (`HttpXiazai` on the initials page, `httpyunmu` on the finals page).
// The transfer runs in the background with the page's progress bar following the bytes, so the window
// stays usable; a movie is written only when it arrived whole, in one step, so a broken transfer leaves
// nothing behind and the next click tries again.
class AnimationDownload : public QObject {
    Q_OBJECT
public:
    AnimationDownload(const PageContext& context, QProgressBar* bar, const QString& name, QObject* parent);

    // Shows `movie` (a name from AnimationLessons::movieName) over `area()`. When the file is missing it
    // is fetched first; once the transfer ends the viewer shows it if `stillWanted()` says the page still
    // asks for it. Asking again for the movie on its way changes nothing; asking for another one drops
    // the transfer under way.
    void show(const QString& movie, std::function<QRect()> area, std::function<bool()> stillWanted);
    bool isDownloading() const { return m_get != nullptr; }

    // The progress events of a transfer.
    void WorkBegin(qint64 total);
    void Work(qint64 received);
    void WorkEnd();

Q_SIGNALS:
    // A transfer ended; `written` tells whether the movie was stored.
    void transferEnded(bool written);

private:
    void finish(const QString& movie, const QByteArray& body, bool ok);
    void showViewer(const QString& movie);

    PageContext m_context;
    QProgressBar* m_bar;
    QPointer<HttpGet> m_get;
    QString m_movie; // the one on its way
    bool m_begun = false;
    std::function<QRect()> m_area;
    std::function<bool()> m_stillWanted;
};

} // namespace zaruvi
