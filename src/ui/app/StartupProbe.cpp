#include "app/StartupProbe.h"

#include "app/MainMenu.h"
#include "app/MenuModel.h"
#include "app/TForm1.h"
#include "kit/FirstPaint.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <vector>

namespace zaruvi {

namespace {

void print(const char* key, qint64 value) {
    std::printf("%s %lld\n", key, static_cast<long long>(value));
    std::fflush(stdout);
}

// Opens each level and each of its pages in turn, as a learner clicking through the menu would, with
// the event loop running between clicks so every page is laid out and painted.
class PageWalk : public QObject {
public:
    explicit PageWalk(TForm1& window)
        : QObject(&window)
        , m_window(window) {
        for (const MenuModel::Level& level : MenuModel::levels()) {
            const int panel = MenuModel::panelOfLevel(level.level);
            const QString l = level.level;
            m_clicks.push_back([this, l] { m_window.menu->headerClick(l); });
            for (const MenuModel::Item& item : MenuModel::items())
                if (item.panel == panel && !item.page.isEmpty()) {
                    const QString image = item.image;
                    m_clicks.push_back([this, image] { m_window.menu->itemClick(image); });
                }
        }
    }
    void next() {
        if (m_at == m_clicks.size()) {
            print("pages-rss", residentKilobytes());
            QCoreApplication::exit(0);
            return;
        }
        m_clicks[m_at++]();
        QTimer::singleShot(50, this, [this] { next(); });
    }

private:
    TForm1& m_window;
    std::vector<std::function<void()>> m_clicks;
    size_t m_at = 0;
};

} // namespace

void installStartupProbe(TForm1& window) {
    const QByteArray probe = qgetenv("ZARUVI_STARTUP_PROBE");
    if (probe == "paint") {
        whenFirstPainted(&window, [] {
            print("first-paint", monotonicNanoseconds());
            print("first-paint-cpu", processorNanoseconds());
            QCoreApplication::exit(0);
        });
    } else if (probe == "pages") {
        whenFirstPainted(&window, [&window] {
            QTimer::singleShot(200, &window, [&window] {
                print("idle-rss", residentKilobytes());
                (new PageWalk(window))->next();
            });
        });
    }
}

} // namespace zaruvi
