#include "app/MainMenu.h"

#include "app/FrameRules.h"
#include "kit/AccessibleNames.h"
#include "kit/Skin.h"

namespace zaruvi {

namespace {

const QColor kLabelBlack(0x26, 0x2b, 0x2a);
const QColor kLabelBlue(0x1c, 0x5f, 0xc0);

void setTextColour(QLabel* label, const QColor& colour) {
    QPalette pal = label->palette();
    if (pal.color(QPalette::WindowText) == colour)
        return;
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

} // namespace

MainMenu::MainMenu(MenuModel& model, QWidget* window)
    : QObject(window)
    , m_model(model)
    , m_window(window) {
    setObjectName(QStringLiteral("MainMenu"));
    Shape1 = new QFrame(window);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    // Its top hides behind the first header; the layout keeps its foot just above the cap.
    Shape1->setGeometry(kColumnLeft - 4, 66, kColumnWidth + 8, 540);
    Shape1->setStyleSheet(QStringLiteral("QFrame#Shape1 { background: #fbf8f1; border: 1px solid #dcd3c1;"
                                         " border-radius: 9px; }"));

    const std::vector<MenuModel::Level>& levels = MenuModel::levels();
    ImageControl** headers[] = {&Image1, &Image2, &Image3, &Image4};
    ClickLabel** headerLabels[] = {&lbl_cj, &lbl_zj, &lbl_gj, &lbl_wl};
    MenuPanel** panels[] = {&pan1, &pan2, &pan3, &Pan4};
    ImageControl** arrows[] = {&jiantou1, &jiantou2, &jiantou3, &jiantou4};

    for (int p = 0; p < 4; ++p) {
        const MenuModel::Level& level = levels[p];
        MenuPanel* panel = new MenuPanel(window, level.panel);
        *panels[p] = panel;
        panel->setVisible(p == 0);
        connect(panel, &MenuPanel::mouseMoved, this, [this, p] { panelMouseMove(p); });

        ImageControl* arrow = new ImageControl(panel, level.arrow);
        arrow->setPicture(QStringLiteral("jiantou"));
        arrow->setGeometry(12, level.designedArrowTop, 14, 16);
        *arrows[p] = arrow;

        for (const MenuModel::Item& item : MenuModel::items()) {
            if (item.panel != p)
                continue;
            ImageControl* image = new ImageControl(panel, item.image);
            image->setCursor(Qt::PointingHandCursor);
            image->setPicture(item.normal);
            const QSize size = Skin::designedSize(item.normal);
            const int left = 12 + (kColumnWidth - 12 - size.width()) / 2;
            const int top = item.arrowTop + 8 - size.height() / 2;
            image->setGeometry(left, top, size.width(), size.height());
            ClickLabel* label = new ClickLabel(panel, item.label, item.caption);
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            label->setCursor(Qt::PointingHandCursor);
            label->setGeometry(28, top + size.height() + 1, kColumnWidth - 40, 18);
            nameAfter(image, label);
            setTextColour(label, kLabelBlack);
            m_images.insert(item.image, image);
            m_labels.insert(item.label, label);
            const QString name = item.image;
            connect(image, &ImageControl::clicked, this, [this, name] { itemClick(name); });
            connect(image, &ImageControl::mouseMoved, this, [this, name] { itemMouseMove(name); });
            connect(label, &ClickLabel::clicked, this, [this, name] { itemClick(name); });
            if (item.label == u"lbl_pylx")
                connect(label, &ClickLabel::mouseMoved, this,
                        [this] { report(m_model.lbl_pylxMouseMove()); });
            else
                connect(label, &ClickLabel::mouseMoved, this, [this, name] { itemMouseMove(name); });
        }

        ImageControl* header = new ImageControl(window, level.header);
        header->setPicture(QStringLiteral("header"));
        header->setStretch(true);
        header->setCursor(Qt::PointingHandCursor);
        *headers[p] = header;
        ClickLabel* label = new ClickLabel(window, level.headerLabel, level.caption);
        label->setAlignment(Qt::AlignCenter);
        nameAfter(header, label);
        label->setCursor(Qt::PointingHandCursor);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        setTextColour(label, Qt::white);
        *headerLabels[p] = label;
        const QString l = level.level;
        connect(header, &ImageControl::clicked, this, [this, l] { headerClick(l); });
        connect(label, &ClickLabel::clicked, this, [this, l] { headerClick(l); });
    }

    Image23 = new ImageControl(window, QStringLiteral("Image23"));
    Image23->setPicture(QStringLiteral("image23"));
    Image23->setStretch(true);

    // Designed places for the designed window with level "1" open.
    const int capTop = FrameRules::kDesignedHeight - 58 - kCapHeight - 5;
    Image23->setGeometry(kColumnLeft, capTop, kColumnWidth, kCapHeight);
    Image1->setGeometry(kColumnLeft, MenuModel::kFirstHeaderTop, kColumnWidth, kHeaderHeight);
    lbl_cj->setGeometry(kColumnLeft, MenuModel::kFirstHeaderTop + 6, kColumnWidth, 16);
    const MenuModel::HeaderTops tops = MenuModel::headerTopsForLevel(QStringLiteral("1"), capTop);
    Image2->setGeometry(kColumnLeft, tops.image2, kColumnWidth, kHeaderHeight);
    Image3->setGeometry(kColumnLeft, tops.image3, kColumnWidth, kHeaderHeight);
    Image4->setGeometry(kColumnLeft, tops.image4, kColumnWidth, kHeaderHeight);
    lbl_zj->setGeometry(kColumnLeft, tops.lbl_zj, kColumnWidth, 16);
    lbl_gj->setGeometry(kColumnLeft, tops.lbl_gj, kColumnWidth, 16);
    lbl_wl->setGeometry(kColumnLeft, tops.lbl_wl, kColumnWidth, 16);
    placePanels();
    refresh();
}

MenuPanel* MainMenu::panel(int index) const {
    MenuPanel* const list[] = {pan1, pan2, pan3, Pan4};
    return index >= 0 && index < 4 ? list[index] : nullptr;
}

ImageControl* MainMenu::header(int index) const {
    ImageControl* const list[] = {Image1, Image2, Image3, Image4};
    return index >= 0 && index < 4 ? list[index] : nullptr;
}

ImageControl* MainMenu::arrow(int index) const {
    ImageControl* const list[] = {jiantou1, jiantou2, jiantou3, jiantou4};
    return index >= 0 && index < 4 ? list[index] : nullptr;
}

void MainMenu::report(const MenuModel::Result& result) {
    refresh();
    Q_EMIT acted(result);
}

void MainMenu::headerClick(const QString& level) {
    const MenuModel::Result r = m_model.headerClick(level);
    if (r.headersMoved) {
        const MenuModel::HeaderTops t = MenuModel::headerTopsForLevel(level, Image23->y());
        Image2->move(Image2->x(), t.image2);
        lbl_zj->move(lbl_zj->x(), t.lbl_zj);
        Image3->move(Image3->x(), t.image3);
        lbl_gj->move(lbl_gj->x(), t.lbl_gj);
        Image4->move(Image4->x(), t.image4);
        lbl_wl->move(lbl_wl->x(), t.lbl_wl);
        placePanels();
    }
    report(r);
}

void MainMenu::itemClick(const QString& image) {
    report(m_model.itemClick(image));
}
void MainMenu::itemMouseMove(const QString& image) {
    report(m_model.itemMouseMove(image));
}
void MainMenu::panelMouseMove(int panel) {
    report(m_model.panelMouseMove(panel));
}
void MainMenu::titleBarMouseMove() {
    report(m_model.titleBarMouseMove());
}

void MainMenu::placePanels() {
    for (int p = 0; p < 4; ++p) {
        const int top = header(p)->y() + kHeaderHeight + 2;
        const int bottom = p < 3 ? header(p + 1)->y() : Image23->y();
        panel(p)->setGeometry(kColumnLeft, top, kColumnWidth, std::max(0, bottom - top - 2));
    }
}

void MainMenu::refresh() {
    const int open = MenuModel::panelOfLevel(m_model.menuLevel());
    for (int p = 0; p < 4; ++p) {
        panel(p)->setVisible(p == open);
        const QString headerPicture = p == open ? QStringLiteral("header_open") : QStringLiteral("header");
        if (header(p)->pictureName() != headerPicture)
            header(p)->setPicture(headerPicture);
    }
    for (const MenuModel::Item& item : MenuModel::items()) {
        ImageControl* image = m_images.value(item.image);
        const QString picture = m_model.picture(item.image);
        if (image->pictureName() != picture)
            image->setPicture(picture);
        setTextColour(m_labels.value(item.label), m_model.isLabelBlue(item.label) ? kLabelBlue : kLabelBlack);
    }
    for (int p = 0; p < 4; ++p) {
        ImageControl* a = arrow(p);
        a->move(a->x(), m_model.arrowTop(p));
    }
}

} // namespace zaruvi
