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

} // namespace zaruvi
