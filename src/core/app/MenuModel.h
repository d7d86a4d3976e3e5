#pragma once

#include "app/MainState.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zaruvi {

// The four-level menu at the left of the main window and the toolbar along its bottom edge: which level
// is open, which item each panel has selected (its arrow's top), which picture every item and button
// shows, which labels are blue, and what the hint line says. The widgets only show this state and carry
// out the steps an action returns.
class MenuModel {
public:
    struct Level {
        QString level;       // "1".."4"
        QString header;      // header image
        QString headerLabel; // label over it
        QString caption;     // designed label text
        QString panel;
        QString arrow;
        int designedArrowTop;
    };
    struct Item {
        int panel; // 0..3
        QString image;
        QString label;
        QString caption;
        QString page; // empty: the online item, which opens the vendor's web site
        int arrowTop;
        QString code;
        QString normal;
        QString highlighted;
        int hintIndex; // -1: none
        QString englishHint;
    };
    struct Button {
        QString name;
        QString code;
        QString normal;
        QString highlighted;
        int hintIndex;
        QString englishHint;
        QString japaneseHint; // empty: the English one
        int left;
    };
    // The positions of the headers below the first (which stays at top 60) and of their labels.
    struct HeaderTops {
        int image2, lbl_zj, image3, lbl_gj, image4, lbl_wl;
        bool operator==(const HeaderTops&) const = default;
    };
    // What an action asks of the window, in order.
    struct Step {
        enum Kind {
            PlaySound,  // arg: path relative to the program folder
            SelectPage, // arg: page name
            FocusInitialsGrid,
            Enter, // arg: page name, or "online"
            SelectFirstDialogue,
            EmptyAnimationViewer,
        };
        Kind kind;
        QString arg;
        bool operator==(const Step&) const = default;
    };
    struct Result {
        std::vector<Step> steps;
        std::optional<QString> hint; // new text of the hint line
        bool headersMoved = false;
    };

    static constexpr int kFirstHeaderTop = 60;
    static inline const QString kLevelSound = QStringLiteral("data/mp3/sound1.wav");
    static inline const QString kItemSound = QStringLiteral("data/mp3/sound2.wav");

    static const std::vector<Level>& levels();
    static const std::vector<Item>& items();
    static const std::vector<Button>& buttons();
    static const Item* item(const QString& image);
    static const Button* button(const QString& name);
    static int panelOfLevel(const QString& level); // -1 for anything but "1".."4"

    // Header positions after opening `level` (a resize moves them by the window layout's rows).
    static HeaderTops headerTopsForLevel(const QString& level, int image23Top);

    // Starts as the window is designed: level "1", arrows at their designed places, selected items
    // highlighted. The language code, hover code and menu level live in `state`.
    explicit MenuModel(MainState& state);

    const QString& menuLevel() const { return m_state.menuLevel; }
    int arrowTop(int panel) const { return m_arrowTop[panel]; }
    const Item* selectedItem(int panel) const;
    // The picture an item or toolbar button shows now.
    QString picture(const QString& name) const;
    bool isLabelBlue(const QString& label) const { return m_blue.value(label); }

    Result headerClick(const QString& level);
    Result itemClick(const QString& image);
    Result itemMouseMove(const QString& image);
    Result lbl_pylxMouseMove();
    Result panelMouseMove(int panel);
    Result toolbarMouseMove(const QString& button);
    Result barMouseMove(); // the bar behind the toolbar
    Result titleBarMouseMove();

private:
    void setHighlighted(const QString& name, bool on) { m_highlighted.insert(name, on); }
    std::optional<QString> hintFor(const Item& item) const;
    QString hoverCode() const { return m_state.hoverCode; }

    MainState& m_state;
    int m_arrowTop[4];
    QHash<QString, bool> m_highlighted;
    QHash<QString, bool> m_blue;
};

} // namespace zaruvi
