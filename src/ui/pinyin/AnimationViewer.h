#pragma once

#include "swf/SwfPlayer.h"

#include <QRect>
#include <QScrollArea>

#include <functional>

namespace zaruvi {

// The animation viewer `scrbox_shenmu` of the main window: a borderless box without scroll bars laid over
// the description and examples of the initials or finals page, holding the player `WebBrowser2`. Like a
// browser it reports every navigation, the blank page included, once control is back in the event loop:
// DownloadBegin, then DownloadComplete and DocumentComplete.
class AnimationViewer : public QScrollArea {
    Q_OBJECT
public:
    explicit AnimationViewer(QWidget* window);

    SwfPlayer* WebBrowser2 = nullptr;

    // Loads a file into the player: a movie plays, anything else (the blank page, a missing file) shows
    // an empty stage.
    void Navigate(const QString& path);
    // Hides the box and loads the blank page, which stops any movie.
    void empty();
    // Places the box over `area()` (in the window's coordinates), shows it and plays the movie. The area
    // is asked again whenever the window's layout changes while the box shows.
    void showMovie(const QString& path, std::function<QRect()> area);
    // Follows the page it lies on after the window's layout rules have run.
    void refit();

Q_SIGNALS:
    void DownloadBegin();
    void DownloadComplete();
    void DocumentComplete();

private:
    std::function<QRect()> m_area;
};

} // namespace zaruvi
