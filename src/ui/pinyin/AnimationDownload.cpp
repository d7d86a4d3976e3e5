#include "pinyin/AnimationDownload.h"

#include "app/Addresses.h"
#include "course_data/AppFolder.h"
#include "course_data/SafeWrite.h"
#include "net/HttpClient.h"
#include "pinyin/AnimationLessons.h"
#include "pinyin/AnimationViewer.h"

#include <QDir>
#include <QFileInfo>

#include <climits>

namespace zaruvi {

namespace {
// Course movies are tens of kilobytes; a slow line still gets a minute.
constexpr int kTimeoutMs = 60000;
constexpr qint64 kMaxMovieBytes = 16 * 1024 * 1024;

bool writeWhole(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return WriteFileSafely(path, bytes);
}
} // namespace

AnimationDownload::AnimationDownload(const PageContext& context, QProgressBar* bar, const QString& name,
                                     QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_bar(bar) {
    setObjectName(name);
}

void AnimationDownload::show(const QString& movie, std::function<QRect()> area,
                             std::function<bool()> stillWanted) {
    if (m_get) {
        // A click for the movie on its way waits for it; a click for another one replaces the transfer.
        if (movie == m_movie)
            return;
        m_get->abort();
    }
    m_area = std::move(area);
    m_stillWanted = std::move(stillWanted);
    const QString path = AppFolder::current().path(AnimationLessons::moviePath(movie));
    if (QFileInfo::exists(path)) {
        showViewer(movie);
        return;
    }
    if (m_context.system && !m_context.system->isInternetConnected()) {
        if (m_context.dialogs)
            m_context.dialogs->message(m_context.window, Dialogs::Icon::Information,
                                       AnimationLessons::kNoConnectionCaption,
                                       AnimationLessons::kNoConnectionText);
        return;
    }
    if (!m_context.http) {
        showViewer(movie);
        return;
    }
    HttpRequest request(QUrl(Addresses::current().animation(movie)));
    request.timeoutMs = kTimeoutMs;
    request.maxBytes = kMaxMovieBytes;
    m_begun = false;
    m_movie = movie;
    m_get = m_context.http->get(request);
    connect(m_get, &HttpGet::progress, this, [this](qint64 received, qint64 total) {
        if (!m_begun)
            WorkBegin(total);
        else if (total > 0 && total != m_bar->maximum())
            m_bar->setMaximum(int(std::min<qint64>(total, INT_MAX)));
        Work(received);
    });
    connect(m_get, &HttpGet::finished, this, [this, movie](const HttpResult& result) {
        m_get = nullptr;
        if (m_begun)
            WorkEnd();
        finish(movie, result.body, result.ok());
    });
}

void AnimationDownload::WorkBegin(qint64 total) {
    m_begun = true;
    m_bar->setValue(0);
    // Without an announced size the bar only shows that something is happening.
    m_bar->setMaximum(total > 0 ? int(std::min<qint64>(total, INT_MAX)) : 0);
    m_bar->show();
}

void AnimationDownload::Work(qint64 received) {
    m_bar->setValue(int(std::min<qint64>(received, m_bar->maximum())));
}

void AnimationDownload::WorkEnd() {
    m_bar->setValue(0);
    m_bar->hide();
}

void AnimationDownload::finish(const QString& movie, const QByteArray& body, bool ok) {
    const QString path = AppFolder::current().path(AnimationLessons::moviePath(movie));
    const bool written = ok && AnimationLessons::isCompleteMovie(body) && writeWhole(path, body);
    Q_EMIT transferEnded(written);
    if (!m_stillWanted || m_stillWanted())
        showViewer(movie);
}

void AnimationDownload::showViewer(const QString& movie) {
    if (!m_context.animationViewer)
        return;
    m_context.animationViewer->showMovie(AppFolder::current().path(AnimationLessons::moviePath(movie)),
                                         m_area);
}

} // namespace zaruvi
