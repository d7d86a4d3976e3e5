#include "app/Toolbar.h"

#include "app/Addresses.h"
#include "app/FrameRules.h"

namespace zaruvi {

Toolbar::Toolbar(MenuModel& model, QWidget* window, ImageControl* help)
    : QObject(window)
    , m_model(model) {
    img_help = help;
    setObjectName(QStringLiteral("Toolbar"));
    ImageControl** members[] = {&Img_sz, &Img_sj, &Img_zy, &Img_email, &Img_about};
    int i = 0;
    for (const MenuModel::Button& b : MenuModel::buttons()) {
        ImageControl* control = b.name == u"img_help" ? img_help : new ImageControl(window, b.name);
        if (i < 5)
            *members[i++] = control;
        const int side = b.name == u"Img_email" ? 34 : 33;
        const int width = b.name == u"img_help" ? 36 : side;
        control->setGeometry(b.left, FrameRules::kDesignedHeight - 36, width, side);
        control->setCursor(Qt::PointingHandCursor);
        control->setPicture(b.normal);
        const QString name = b.name;
        connect(control, &ImageControl::mouseMoved, this, [this, name] { buttonMouseMove(name); });
        connect(control, &ImageControl::clicked, this, [this, name] { Q_EMIT clicked(name); });
    }
    Img_sz->setToolTip(QStringLiteral("Option"));
    Img_sj->setToolTip(QStringLiteral("Update"));
    Img_about->setToolTip(QStringLiteral("About"));
    Img_zy->setToolTip(Addresses::current().webAddress());
    Img_email->setToolTip(QStringLiteral("Emailto:") + Addresses::current().supportMail);
}

ImageControl* Toolbar::button(const QString& name) const {
    for (ImageControl* b : {Img_sz, Img_sj, Img_zy, Img_email, Img_about, img_help})
        if (b->objectName() == name)
            return b;
    return nullptr;
}

void Toolbar::buttonMouseMove(const QString& name) {
    const MenuModel::Result r = m_model.toolbarMouseMove(name);
    refresh();
    Q_EMIT acted(r);
}

void Toolbar::Img21MouseMove() {
    const MenuModel::Result r = m_model.barMouseMove();
    refresh();
    Q_EMIT acted(r);
}

void Toolbar::refresh() {
    for (const MenuModel::Button& b : MenuModel::buttons()) {
        ImageControl* control = button(b.name);
        const QString picture = m_model.picture(b.name);
        if (control->pictureName() != picture)
            control->setPicture(picture);
    }
}

} // namespace zaruvi
