#pragma once

#include "kit/ImageControl.h"
#include "kit/PageContext.h"

#include <QWidget>

namespace zaruvi {

// One page of the main window's page container: named, with a background picture that spans its width.
class Page : public QWidget {
    Q_OBJECT
public:
    Page(const PageContext& context, const QString& pageName, const QString& backgroundName, QWidget* parent);

    ImageControl* background() const { return m_background; }

    // The page's entry action, run when the menu selects it.
    virtual void enter() {}

protected:
    PageContext m_context;

private:
    ImageControl* m_background;
};

} // namespace zaruvi
