#pragma once

#include "kit/ImageControl.h"
#include "kit/PageContext.h"

#include <QWidget>

namespace zaruvi {

// One page of the main window's page container: named, with a background picture that spans its width.
//
// Building on first use: the constructor makes only what the start-up sequence fills or reads (a grid it
// fills, a list it loads, a control it creates) and stays cheap. Everything else a page needs — its other
// controls, files it reads, pictures it loads — goes into an override of build(), which the base runs
// once, just before the page is first shown or entered (or when ensureBuilt() is called, e.g. by a test
// or a handler that can run earlier). After it the page emits built(), and the main window applies its
// layout rows to the new controls; the page's own resizeEvent then runs as the page is shown. Handlers
// that use controls made in build() may assume it has run, since they are reached only through them.
class Page : public QWidget {
    Q_OBJECT
public:
    Page(const PageContext& context, const QString& pageName, const QString& backgroundName, QWidget* parent);

    ImageControl* background() const { return m_background; }

    // The page's entry action, run when the menu selects it (after ensureBuilt()).
    virtual void enter() {}

    // Runs build() unless it has run already.
    void ensureBuilt();
    bool isBuilt() const { return m_built; }

    void setVisible(bool visible) override;

Q_SIGNALS:
    void built();

protected:
    // What the page makes on first use; see the class comment.
    virtual void build() {}

    PageContext m_context;

private:
    ImageControl* m_background;
    bool m_built = false;
};

} // namespace zaruvi
