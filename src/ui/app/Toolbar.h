#pragma once

#include "app/MenuModel.h"
#include "kit/ImageControl.h"

#include <QObject>

namespace zaruvi {

// The buttons along the bottom edge of the main window. Their pictures follow the MenuModel.
class Toolbar : public QObject {
    Q_OBJECT
public:
    // `help` is the window's help button, which the window creates itself.
    Toolbar(MenuModel& model, QWidget* window, ImageControl* help);

    ImageControl* Img_sz = nullptr;
    ImageControl* Img_sj = nullptr;
    ImageControl* Img_zy = nullptr;
    ImageControl* Img_email = nullptr;
    ImageControl* Img_about = nullptr;
    ImageControl* img_help = nullptr;

    ImageControl* button(const QString& name) const;
    void buttonMouseMove(const QString& name);
    // The bar behind the buttons.
    void Img21MouseMove();
    void refresh();

Q_SIGNALS:
    void acted(const MenuModel::Result& result);
    void clicked(const QString& name);

private:
    MenuModel& m_model;
};

} // namespace zaruvi
