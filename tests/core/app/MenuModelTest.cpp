#include "app/MenuModel.h"

#include <gtest/gtest.h>

using namespace zaruvi;
using Step = MenuModel::Step;

namespace {

struct Menu {
    MainState state;
    MenuModel model{state};
};

QStringList pictures(const MenuModel& m, int panel) {
    QStringList out;
    for (const MenuModel::Item& i : MenuModel::items())
        if (i.panel == panel)
            out << m.picture(i.image);
    return out;
}

} // namespace

TEST(MenuModel, StartsAsDesigned) {
    Menu m;
    EXPECT_EQ(m.model.arrowTop(0), 22);
    EXPECT_EQ(m.model.arrowTop(1), 14);
    EXPECT_EQ(m.model.arrowTop(2), 14);
    EXPECT_EQ(m.model.arrowTop(3), 15);
    EXPECT_EQ(pictures(m.model, 0), (QStringList{u"8"_qs, u"h17"_qs, u"h16"_qs}));
    EXPECT_EQ(pictures(m.model, 1), (QStringList{u"4"_qs, u"h3"_qs, u"h1"_qs, u"h6"_qs, u"h14"_qs}));
    EXPECT_EQ(pictures(m.model, 2), (QStringList{u"dh2"_qs, u"h10"_qs, u"h19"_qs, u"h9"_qs, u"h15"_qs}));
    EXPECT_EQ(pictures(m.model, 3), (QStringList{u"account"_qs, u"site2"_qs}));
    EXPECT_EQ(m.model.selectedItem(2), nullptr);
}

TEST(MenuModel, ClickingTheOpenLevelDoesNothing) {
    Menu m;
    const MenuModel::Result r = m.model.headerClick(u"1"_qs);
    EXPECT_TRUE(r.steps.empty());
    EXPECT_FALSE(r.headersMoved);
}

TEST(MenuModel, HeaderClickStepsPerLevel) {
    const struct {
        QString level;
        std::vector<Step> steps;
        int arrow;
    } cases[] = {
        {u"2"_qs,
         {{Step::PlaySound, u"data/mp3/sound1.wav"_qs},
          {Step::SelectPage, u"ktsz"_qs},
          {Step::EmptyAnimationViewer, {}}},
         14},
        {u"3"_qs,
         {{Step::PlaySound, u"data/mp3/sound1.wav"_qs},
          {Step::SelectPage, u"dh"_qs},
          {Step::SelectPage, u"dh"_qs},
          {Step::PlaySound, u"data/mp3/sound2.wav"_qs},
          {Step::Enter, u"dh"_qs},
          {Step::SelectFirstDialogue, {}},
          {Step::EmptyAnimationViewer, {}}},
         18},
        {u"4"_qs,
         {{Step::PlaySound, u"data/mp3/sound1.wav"_qs},
          {Step::SelectPage, u"account"_qs},
          {Step::EmptyAnimationViewer, {}}},
         15},
    };
    for (const auto& c : cases) {
        Menu m;
        const MenuModel::Result r = m.model.headerClick(c.level);
        EXPECT_EQ(r.steps, c.steps) << c.level.toStdString();
        EXPECT_EQ(m.state.menuLevel, c.level);
        EXPECT_EQ(m.model.arrowTop(MenuModel::panelOfLevel(c.level)), c.arrow);
    }
    Menu m;
    m.model.headerClick(u"2"_qs);
    EXPECT_EQ(m.model.headerClick(u"1"_qs).steps,
              (std::vector<Step>{{Step::PlaySound, u"data/mp3/sound1.wav"_qs},
                                 {Step::SelectPage, u"smxx"_qs},
                                 {Step::FocusInitialsGrid, {}}}));
    EXPECT_EQ(m.state.hoverCode, u"0"_qs);
}

TEST(MenuModel, ReopeningALevelSelectsItsFirstItem) {
    Menu m;
    m.model.headerClick(u"2"_qs);
    const MenuModel::Result r = m.model.itemClick(u"Img_pyzh"_qs);
    EXPECT_EQ(r.steps, (std::vector<Step>{{Step::SelectPage, u"pyzh"_qs},
                                          {Step::PlaySound, u"data/mp3/sound2.wav"_qs},
                                          {Step::Enter, u"pyzh"_qs}}));
    EXPECT_EQ(m.model.picture(u"Img_pyzh"_qs), u"1"_qs);
    EXPECT_EQ(m.model.picture(u"Img_ktsz"_qs), u"h4"_qs);
    EXPECT_EQ(m.state.hoverCode, u"23"_qs);
    m.model.headerClick(u"3"_qs);
    m.model.headerClick(u"2"_qs);
    EXPECT_EQ(m.model.selectedItem(1)->image, u"Img_ktsz"_qs);
    EXPECT_EQ(pictures(m.model, 1), (QStringList{u"4"_qs, u"h3"_qs, u"h1"_qs, u"h6"_qs, u"h14"_qs}));
    EXPECT_EQ(pictures(m.model, 2), (QStringList{u"dh1"_qs, u"h10"_qs, u"h19"_qs, u"h9"_qs, u"h15"_qs}));
}

TEST(MenuModel, ItemEntryActions) {
    const struct {
        QString image;
        std::vector<Step> steps;
    } cases[] = {
        {u"Img_smxx"_qs,
         {{Step::SelectPage, u"smxx"_qs},
          {Step::PlaySound, u"data/mp3/sound2.wav"_qs},
          {Step::Enter, u"smxx"_qs},
          {Step::EmptyAnimationViewer, {}}}},
        {u"Img_pd"_qs,
         {{Step::SelectPage, u"pd"_qs},
          {Step::PlaySound, u"data/mp3/sound2.wav"_qs},
          {Step::EmptyAnimationViewer, {}}}},
        {u"img_online"_qs, {{Step::PlaySound, u"data/mp3/sound2.wav"_qs}, {Step::Enter, u"online"_qs}}},
        {u"Img_kyyd"_qs,
         {{Step::SelectPage, u"kyyd"_qs},
          {Step::PlaySound, u"data/mp3/sound2.wav"_qs},
          {Step::Enter, u"kyyd"_qs}}},
    };
    for (const auto& c : cases) {
        Menu m;
        EXPECT_EQ(m.model.itemClick(c.image).steps, c.steps) << c.image.toStdString();
    }
    Menu m;
    m.model.itemClick(u"img_online"_qs);
    EXPECT_EQ(m.model.arrowTop(3), 93);
    EXPECT_EQ(pictures(m.model, 3), (QStringList{u"account2"_qs, u"site"_qs}));
}

TEST(MenuModel, HoverInTheMiddlePanels) {
    Menu m;
    m.model.headerClick(u"3"_qs); // dialogue item selected
    m.model.itemMouseMove(u"img_pylx"_qs);
    EXPECT_EQ(m.model.picture(u"img_pylx"_qs), u"19"_qs);
    EXPECT_TRUE(m.model.isLabelBlue(u"lbl_pylx"_qs));
    m.model.itemMouseMove(u"Img_zd"_qs);
    EXPECT_EQ(m.model.picture(u"img_pylx"_qs), u"h19"_qs);
    EXPECT_EQ(m.model.picture(u"Img_zd"_qs), u"9"_qs);
    EXPECT_EQ(m.model.picture(u"TntImage4"_qs), u"dh1"_qs);
    EXPECT_FALSE(m.model.isLabelBlue(u"lbl_pylx"_qs));
    EXPECT_EQ(m.state.hoverCode, u"18"_qs);

    // With the exercise page selected, moving on leaves its picture highlighted.
    m.model.itemClick(u"img_pylx"_qs);
    m.model.itemMouseMove(u"Img_zd"_qs);
    EXPECT_EQ(m.model.picture(u"img_pylx"_qs), u"19"_qs);
    EXPECT_EQ(m.model.picture(u"TntImage4"_qs), u"dh2"_qs);
}

TEST(MenuModel, HoverInTheFirstPanelLeavesTheLastOneLit) {
    Menu m;
    m.model.itemMouseMove(u"Img_ymxx"_qs);
    m.model.itemMouseMove(u"Img_pd"_qs);
    EXPECT_EQ(pictures(m.model, 0), (QStringList{u"8"_qs, u"17"_qs, u"16"_qs}));
    EXPECT_EQ(m.state.hoverCode, u"10"_qs);
    m.model.itemMouseMove(u"Img_smxx"_qs); // the selected item: the hover code stays
    EXPECT_EQ(m.state.hoverCode, u"10"_qs);
    m.model.panelMouseMove(0);
    EXPECT_EQ(pictures(m.model, 0), (QStringList{u"8"_qs, u"17"_qs, u"h16"_qs}));
    EXPECT_EQ(m.state.hoverCode, u"0"_qs);
}

TEST(MenuModel, TitleBarRestoresTheHoveredItem) {
    Menu m;
    m.model.headerClick(u"3"_qs);
    m.model.itemMouseMove(u"img_lesson"_qs);
    EXPECT_EQ(m.model.picture(u"img_lesson"_qs), u"10"_qs);
    m.model.toolbarMouseMove(u"Img_sz"_qs);
    EXPECT_EQ(m.model.picture(u"Img_sz"_qs), u"sz2"_qs);
    EXPECT_EQ(m.model.picture(u"img_lesson"_qs), u"10"_qs); // the toolbar took the hover code
    m.model.itemMouseMove(u"img_lesson"_qs);
    const MenuModel::Result r = m.model.titleBarMouseMove();
    EXPECT_EQ(m.model.picture(u"img_lesson"_qs), u"h10"_qs);
    EXPECT_EQ(m.model.picture(u"TntImage4"_qs), u"dh1"_qs);
    EXPECT_EQ(m.model.picture(u"Img_sz"_qs), u"sz1"_qs);
    EXPECT_EQ(r.hint, u"Welcome to use Zaruvi"_qs);
    EXPECT_EQ(m.state.hoverCode, u"0"_qs);
}

TEST(MenuModel, HintsFollowTheLanguageCode) {
    const struct {
        QString yy;
        std::optional<QString> zd, sz, kc;
    } cases[] = {
        {u"1"_qs, u"Chinese-English directory"_qs, u"Preferences"_qs, std::nullopt},
        {u"2"_qs, u"将中文翻译成英语"_qs, u"进行系统设置"_qs, std::nullopt},
        {u"3"_qs, u"Chinese-English directory"_qs, u"Option"_qs, std::nullopt},
        {u"4"_qs, u"將中文翻譯成英語"_qs, u"進行系統設置"_qs, std::nullopt},
        {u"0"_qs, std::nullopt, std::nullopt, std::nullopt},
        {u"abc"_qs, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        Menu m;
        m.state.yy = c.yy;
        EXPECT_EQ(m.model.itemMouseMove(u"Img_zd"_qs).hint, c.zd) << c.yy.toStdString();
        EXPECT_EQ(m.model.toolbarMouseMove(u"Img_sz"_qs).hint, c.sz) << c.yy.toStdString();
        EXPECT_EQ(m.model.itemMouseMove(u"TntImage4"_qs).hint, c.kc) << c.yy.toStdString();
    }
}

TEST(MenuModel, ToolbarHoverAndTheBarBehind) {
    Menu m;
    m.model.toolbarMouseMove(u"Img_sj"_qs);
    m.model.toolbarMouseMove(u"img_help"_qs);
    EXPECT_EQ(m.model.picture(u"Img_sj"_qs), u"sj2"_qs);
    EXPECT_EQ(m.model.picture(u"img_help"_qs), u"help2"_qs);
    EXPECT_EQ(m.state.hoverCode, u"7"_qs);
    m.model.barMouseMove();
    EXPECT_EQ(m.model.picture(u"Img_sj"_qs), u"sj1"_qs);
    EXPECT_EQ(m.model.picture(u"img_help"_qs), u"help1"_qs);
    EXPECT_EQ(m.state.hoverCode, u"0"_qs);
}

TEST(MenuModel, HeaderTops) {
    using T = MenuModel::HeaderTops;
    EXPECT_EQ(MenuModel::headerTopsForLevel(u"1"_qs, 600), (T{516, 522, 544, 550, 572, 579}));
    EXPECT_EQ(MenuModel::headerTopsForLevel(u"2"_qs, 600), (T{88, 95, 544, 550, 572, 579}));
    EXPECT_EQ(MenuModel::headerTopsForLevel(u"3"_qs, 600), (T{88, 95, 116, 121, 572, 579}));
    EXPECT_EQ(MenuModel::headerTopsForLevel(u"4"_qs, 600), (T{88, 95, 116, 121, 144, 150}));
}
