#include "kit/Page.h"

namespace zaruvi {

Page::Page(const PageContext& context, const QString& pageName, const QString& backgroundName,
           QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_background(new ImageControl(this, backgroundName)) {
    setObjectName(pageName);
    m_background->setStretch(true);
    m_background->setPicture(QStringLiteral("page"));
    m_background->lower();
}

void Page::ensureBuilt() {
    if (m_built)
        return;
    m_built = true;
    build();
    m_background->lower();
    Q_EMIT built();
}

void Page::setVisible(bool visible) {
    // Built before it becomes visible, so what build() makes is shown with the page.
    if (visible)
        ensureBuilt();
    QWidget::setVisible(visible);
}

} // namespace zaruvi
