#pragma once

#include "app/MenuModel.h"
#include "app/MenuPanel.h"
#include "kit/ImageControl.h"

#include <QFrame>
#include <QHash>
#include <QObject>

namespace zaruvi {

// The four-level menu of the main window's left column: headers, panels, items, arrows and the cap.
// The controls are children of the window (absolute positions); the rules are the MenuModel's.
class MainMenu : public QObject {
    Q_OBJECT
public:
    MainMenu(MenuModel& model, QWidget* window);

    QFrame* Shape1 = nullptr;
    ImageControl* Image1 = nullptr;
    ImageControl* Image2 = nullptr;
    ImageControl* Image3 = nullptr;
    ImageControl* Image4 = nullptr;
    ImageControl* Image23 = nullptr;
    ClickLabel* lbl_cj = nullptr;
    ClickLabel* lbl_zj = nullptr;
    ClickLabel* lbl_gj = nullptr;
    ClickLabel* lbl_wl = nullptr;
    MenuPanel* pan1 = nullptr;
    MenuPanel* pan2 = nullptr;
    MenuPanel* pan3 = nullptr;
    MenuPanel* Pan4 = nullptr;
    ImageControl* jiantou1 = nullptr;
    ImageControl* jiantou2 = nullptr;
    ImageControl* jiantou3 = nullptr;
    ImageControl* jiantou4 = nullptr;

    ImageControl* itemImage(const QString& name) const { return m_images.value(name); }
    ClickLabel* itemLabel(const QString& name) const { return m_labels.value(name); }
    MenuPanel* panel(int index) const;
    ImageControl* header(int index) const;
    ImageControl* arrow(int index) const;

    void headerClick(const QString& level);
    void Image1Click() { headerClick(QStringLiteral("1")); }
    void Image2Click() { headerClick(QStringLiteral("2")); }
    void Image3Click() { headerClick(QStringLiteral("3")); }
    void Image4Click() { headerClick(QStringLiteral("4")); }
    void pan1MouseMove() { panelMouseMove(0); }
    void pan2MouseMove() { panelMouseMove(1); }
    void pan3MouseMove() { panelMouseMove(2); }
    void Pan4MouseMove() { panelMouseMove(3); }
    void itemClick(const QString& image);
    // The item clicks by name (each bound to the item's image and label).
    void Img_smxxClick() { itemClick(QStringLiteral("Img_smxx")); }
    void Img_ymxxClick() { itemClick(QStringLiteral("Img_ymxx")); }
    void Img_pdClick() { itemClick(QStringLiteral("Img_pd")); }
    void Img_ktszClick() { itemClick(QStringLiteral("Img_ktsz")); }
    void Img_dzxxClick() { itemClick(QStringLiteral("Img_dzxx")); }
    void Img_pyzhClick() { itemClick(QStringLiteral("Img_pyzh")); }
    void Img_xxhzClick() { itemClick(QStringLiteral("Img_xxhz")); }
    void Img_hskClick() { itemClick(QStringLiteral("Img_hsk")); }
    void TntImage4Click() { itemClick(QStringLiteral("TntImage4")); }
    void img_lessonClick() { itemClick(QStringLiteral("img_lesson")); }
    void img_pylxClick() { itemClick(QStringLiteral("img_pylx")); }
    void Img_zdClick() { itemClick(QStringLiteral("Img_zd")); }
    void Img_kyydClick() { itemClick(QStringLiteral("Img_kyyd")); }
    void img_accountClick() { itemClick(QStringLiteral("img_account")); }
    void img_onlineClick() { itemClick(QStringLiteral("img_online")); }
    void itemMouseMove(const QString& image);
    void panelMouseMove(int panel);
    void titleBarMouseMove();

    // Shows the model's state: pictures, arrows, label colours, the open panel.
    void refresh();
    // Places each panel between its header and the next one (or the cap).
    void placePanels();

    static constexpr int kColumnLeft = 10;
    static constexpr int kColumnWidth = 187;
    static constexpr int kHeaderHeight = 26;
    static constexpr int kCapHeight = 34;

Q_SIGNALS:
    void acted(const MenuModel::Result& result);

private:
    void report(const MenuModel::Result& result);

    MenuModel& m_model;
    QWidget* m_window;
    QHash<QString, ImageControl*> m_images;
    QHash<QString, ClickLabel*> m_labels;
};

} // namespace zaruvi
