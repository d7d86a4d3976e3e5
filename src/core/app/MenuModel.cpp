#include "app/MenuModel.h"

#include "app/HintTexts.h"

namespace zaruvi {

const std::vector<MenuModel::Level>& MenuModel::levels() {
    static const std::vector<Level> list{
        {u"1"_qs, u"Image1"_qs, u"lbl_cj"_qs, u"初级"_qs, u"pan1"_qs, u"jiantou1"_qs, 22},
        {u"2"_qs, u"Image2"_qs, u"lbl_zj"_qs, u"中级"_qs, u"pan2"_qs, u"jiantou2"_qs, 14},
        {u"3"_qs, u"Image3"_qs, u"lbl_gj"_qs, u"高级"_qs, u"pan3"_qs, u"jiantou3"_qs, 14},
        {u"4"_qs, u"Image4"_qs, u"lbl_wl"_qs, u"网络资源"_qs, u"Pan4"_qs, u"jiantou4"_qs, 15},
    };
    return list;
}

const std::vector<MenuModel::Item>& MenuModel::items() {
    static const std::vector<Item> list{
        {0, u"Img_smxx"_qs, u"lbl_smxx"_qs, u"声母学习"_qs, u"smxx"_qs, 22, u"8"_qs, u"h8"_qs, u"8"_qs, 7,
         u"Study initials"_qs},
        {0, u"Img_ymxx"_qs, u"lbl_ymxx"_qs, u"韵母学习"_qs, u"ymxx"_qs, 102, u"9"_qs, u"h17"_qs, u"17"_qs, 8,
         u"Study finals"_qs},
        {0, u"Img_pd"_qs, u"lbl_pd"_qs, u"声韵母拼读"_qs, u"pd"_qs, 190, u"10"_qs, u"h16"_qs, u"16"_qs, 9,
         u"Spell initials and finals"_qs},
        {1, u"Img_ktsz"_qs, u"lbl_ktsz"_qs, u"看图识字"_qs, u"ktsz"_qs, 14, u"11"_qs, u"h4"_qs, u"4"_qs, 18,
         u"Flash card"_qs},
        {1, u"Img_dzxx"_qs, u"lbl_dzxx"_qs, u"单字学习"_qs, u"dzxx"_qs, 81, u"12"_qs, u"h3"_qs, u"3"_qs, 11,
         u"Learn Chinese"_qs},
        {1, u"Img_pyzh"_qs, u"lbl_pyzh"_qs, u"拼音转换"_qs, u"pyzh"_qs, 147, u"23"_qs, u"h1"_qs, u"1"_qs, 15,
         u"Transform Chinese to PinYin"_qs},
        {1, u"Img_xxhz"_qs, u"lbl_xxhz"_qs, u"学写汉字"_qs, u"xxhz"_qs, 215, u"13"_qs, u"h6"_qs, u"6"_qs, 12,
         u"Learn how to write Chinese"_qs},
        {1, u"Img_hsk"_qs, u"lbl_hsk"_qs, u"HSK词汇"_qs, u"hsk"_qs, 276, u"14"_qs, u"h14"_qs, u"14"_qs, 13,
         u"Learn words about HSK"_qs},
        {2,
         u"TntImage4"_qs,
         u"lbl_kc"_qs,
         u"日常對話"_qs,
         u"dh"_qs,
         18,
         u"22"_qs,
         u"dh2"_qs,
         u"dh1"_qs,
         -1,
         {}},
        {2,
         u"img_lesson"_qs,
         u"lbl_lesson"_qs,
         u"课程"_qs,
         u"kecheng"_qs,
         75,
         u"15"_qs,
         u"h10"_qs,
         u"10"_qs,
         -1,
         {}},
        {2, u"img_pylx"_qs, u"lbl_pylx"_qs, u"练习"_qs, u"pylx"_qs, 138, u"16"_qs, u"h19"_qs, u"19"_qs, 14,
         u"Read aloud exercise"_qs},
        {2, u"Img_zd"_qs, u"lbl_zd"_qs, u"字典"_qs, u"zd"_qs, 208, u"18"_qs, u"h9"_qs, u"9"_qs, 19,
         u"Chinese-English directory"_qs},
        {2, u"Img_kyyd"_qs, u"lbl_kyyd"_qs, u"课外阅读"_qs, u"kyyd"_qs, 266, u"19"_qs, u"h15"_qs, u"15"_qs,
         16, u"Read idiom story,enjoy poetry and joke."_qs},
        {3,
         u"img_account"_qs,
         u"lbl_Account"_qs,
         u"Free Account"_qs,
         u"account"_qs,
         15,
         u"30"_qs,
         u"account2"_qs,
         u"account"_qs,
         -1,
         {}},
        {3,
         u"img_online"_qs,
         u"lbl_online"_qs,
         u"Learn Online"_qs,
         QString(),
         93,
         u"31"_qs,
         u"site2"_qs,
         u"site"_qs,
         -1,
         {}},
    };
    return list;
}

const std::vector<MenuModel::Button>& MenuModel::buttons() {
    static const std::vector<Button> list{
        {u"Img_sz"_qs, u"1"_qs, u"sz1"_qs, u"sz2"_qs, 1, u"Option"_qs, u"Preferences"_qs, 344},
        {u"Img_sj"_qs, u"2"_qs, u"sj1"_qs, u"sj2"_qs, 2, u"Update online"_qs, u"Update online"_qs, 393},
        {u"Img_zy"_qs, u"4"_qs, u"zy1"_qs, u"zy2"_qs, 4, u"Visit Zaruvi web site"_qs, {}, 508},
        {u"Img_email"_qs, u"5"_qs, u"email1"_qs, u"email2"_qs, 5, u"Send email to us"_qs, {}, 563},
        {u"Img_about"_qs, u"6"_qs, u"about1"_qs, u"about2"_qs, 6, u"About Zaruvi"_qs, {}, 618},
        {u"img_help"_qs, u"7"_qs, u"help1"_qs, u"help2"_qs, 17, u"Help"_qs, u"Help"_qs, 669},
    };
    return list;
}

const MenuModel::Item* MenuModel::item(const QString& image) {
    for (const Item& i : items())
        if (i.image == image)
            return &i;
    return nullptr;
}

const MenuModel::Button* MenuModel::button(const QString& name) {
    for (const Button& b : buttons())
        if (b.name == name)
            return &b;
    return nullptr;
}

int MenuModel::panelOfLevel(const QString& level) {
    for (int p = 0; p < 4; ++p)
        if (levels()[p].level == level)
            return p;
    return -1;
}

MenuModel::HeaderTops MenuModel::headerTopsForLevel(const QString& level, int image23Top) {
    HeaderTops t{};
    // Headers above or at the open level stack down from the top, the others up from the cap.
    t.lbl_wl = image23Top - 21;
    t.image4 = t.lbl_wl - 7;
    t.image3 = t.image4 - 28;
    t.lbl_gj = t.image3 + 6;
    t.image2 = t.image3 - 28;
    t.lbl_zj = t.image2 + 6;
    if (level == u"2" || level == u"3" || level == u"4") {
        t.image2 = 88;
        t.lbl_zj = 95;
    }
    if (level == u"3" || level == u"4") {
        t.image3 = 116;
        t.lbl_gj = 121;
    }
    if (level == u"4") {
        t.image4 = 144;
        t.lbl_wl = 150;
    }
    return t;
}

MenuModel::MenuModel(MainState& state)
    : m_state(state) {
    for (int p = 0; p < 4; ++p)
        m_arrowTop[p] = levels()[p].designedArrowTop;
    for (const Item& i : items())
        setHighlighted(i.image, selectedItem(i.panel) == &i);
}

const MenuModel::Item* MenuModel::selectedItem(int panel) const {
    if (panel < 0 || panel > 3)
        return nullptr;
    for (const Item& i : items())
        if (i.panel == panel && i.arrowTop == m_arrowTop[panel])
            return &i;
    return nullptr;
}

QString MenuModel::picture(const QString& name) const {
    const bool on = m_highlighted.value(name);
    if (const Item* i = item(name))
        return on ? i->highlighted : i->normal;
    if (const Button* b = button(name))
        return on ? b->highlighted : b->normal;
    return {};
}

std::optional<QString> MenuModel::hintFor(const Item& i) const {
    if (i.image == u"img_account")
        return HintTexts::accountHint(m_state.yy);
    if (i.image == u"img_online")
        return HintTexts::onlineHint(m_state.yy);
    if (i.hintIndex < 0)
        return std::nullopt;
    return HintTexts::hint(m_state.yy, i.hintIndex, i.englishHint);
}

MenuModel::Result MenuModel::headerClick(const QString& level) {
    Result r;
    const int panel = panelOfLevel(level);
    if (panel < 0 || m_state.menuLevel == level)
        return r;
    r.headersMoved = true;
    m_state.menuLevel = level;
    r.steps.push_back({Step::PlaySound, kLevelSound});
    auto selectFirst = [&](const QString& first) {
        m_arrowTop[panel] = item(first)->arrowTop;
        for (const Item& i : items())
            if (i.panel == panel)
                setHighlighted(i.image, i.image == first);
    };
    switch (panel) {
    case 0:
        selectFirst(u"Img_smxx"_qs);
        r.steps.push_back({Step::SelectPage, u"smxx"_qs});
        r.steps.push_back({Step::FocusInitialsGrid, {}});
        break;
    case 1:
        r.steps.push_back({Step::SelectPage, u"ktsz"_qs});
        selectFirst(u"Img_ktsz"_qs);
        break;
    case 2: {
        r.steps.push_back({Step::SelectPage, u"dh"_qs});
        selectFirst(u"TntImage4"_qs);
        Result chained = itemClick(u"TntImage4"_qs);
        r.steps.insert(r.steps.end(), chained.steps.begin(), chained.steps.end());
        r.steps.push_back({Step::SelectFirstDialogue, {}});
        break;
    }
    case 3:
        r.steps.push_back({Step::SelectPage, u"account"_qs});
        m_arrowTop[3] = item(u"img_account"_qs)->arrowTop;
        break;
    }
    if (panel > 0)
        r.steps.push_back({Step::EmptyAnimationViewer, {}});
    return r;
}

MenuModel::Result MenuModel::itemClick(const QString& image) {
    Result r;
    const Item* x = item(image);
    if (!x)
        return r;
    if (const Item* selected = selectedItem(x->panel); selected && selected != x)
        setHighlighted(selected->image, false);
    setHighlighted(x->image, true);
    m_state.hoverCode = x->code;
    if (!x->page.isEmpty())
        r.steps.push_back({Step::SelectPage, x->page});
    m_arrowTop[x->panel] = x->arrowTop;
    r.steps.push_back({Step::PlaySound, kItemSound});
    const QString entry = x->page.isEmpty() ? u"online"_qs : x->page;
    if (entry == u"smxx" || entry == u"ymxx") {
        r.steps.push_back({Step::Enter, entry});
        r.steps.push_back({Step::EmptyAnimationViewer, {}});
    } else if (entry == u"pd") {
        r.steps.push_back({Step::EmptyAnimationViewer, {}});
    } else {
        r.steps.push_back({Step::Enter, entry});
    }
    return r;
}

MenuModel::Result MenuModel::itemMouseMove(const QString& image) {
    Result r;
    const Item* x = item(image);
    if (!x)
        return r;
    for (const Item& i : items())
        if (i.panel == x->panel)
            m_blue.insert(i.label, &i == x);
    r.hint = hintFor(*x);
    if (hoverCode() == x->code)
        return r;
    const Item* selected = selectedItem(x->panel);
    if (x->panel == 1 || x->panel == 2) {
        setHighlighted(x->image, true);
        for (const Item& i : items())
            if (i.panel == x->panel && &i != x && &i != selected)
                setHighlighted(i.image, false);
        m_state.hoverCode = x->code;
    } else if (x != selected) {
        setHighlighted(x->image, true);
        m_state.hoverCode = x->code;
    }
    return r;
}

MenuModel::Result MenuModel::lbl_pylxMouseMove() {
    m_blue.insert(u"lbl_pylx"_qs, true);
    return {};
}

MenuModel::Result MenuModel::panelMouseMove(int panel) {
    Result r;
    if (panel < 0 || panel > 3)
        return r;
    for (const Item& i : items())
        if (i.panel == panel)
            m_blue.insert(i.label, false);
    if (hoverCode() == u"0")
        return r;
    const Item* selected = selectedItem(panel);
    for (const Item& i : items())
        if (i.panel == panel && &i != selected && (panel == 3 || i.code == hoverCode()))
            setHighlighted(i.image, false);
    m_state.hoverCode = u"0"_qs;
    return r;
}

MenuModel::Result MenuModel::toolbarMouseMove(const QString& name) {
    Result r;
    const Button* b = button(name);
    if (!b)
        return r;
    r.hint = HintTexts::hint(m_state.yy, b->hintIndex, b->englishHint, b->japaneseHint);
    if (hoverCode() != b->code) {
        setHighlighted(b->name, true);
        m_state.hoverCode = b->code;
    }
    return r;
}

MenuModel::Result MenuModel::barMouseMove() {
    for (const Button& b : buttons())
        setHighlighted(b.name, false);
    m_state.hoverCode = u"0"_qs;
    return {};
}

MenuModel::Result MenuModel::titleBarMouseMove() {
    Result r;
    for (const Item& i : items())
        if (i.panel == 0 || i.panel == 1)
            m_blue.insert(i.label, false);
    for (const QString& label : {u"lbl_pylx"_qs, u"lbl_zd"_qs, u"lbl_kyyd"_qs})
        m_blue.insert(label, false);
    if (hoverCode() != u"0") {
        for (const Button& b : buttons())
            setHighlighted(b.name, false);
        for (const Item& i : items())
            if (i.code == hoverCode() && selectedItem(i.panel) != &i)
                setHighlighted(i.image, false);
    }
    r.hint = HintTexts::welcome(m_state.yy);
    m_state.hoverCode = u"0"_qs;
    return r;
}

} // namespace zaruvi
