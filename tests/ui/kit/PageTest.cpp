#include "kit/Page.h"

#include <QLabel>
#include <QStackedWidget>

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {

// A page that counts its builds and makes one control in build().
class CountingPage : public Page {
public:
    CountingPage(const QString& name, QWidget* parent)
        : Page(PageContext{}, name, name + u"_bg"_qs, parent) {}
    int builds = 0;
    QLabel* label = nullptr;

protected:
    void build() override {
        ++builds;
        label = new QLabel(u"built"_qs, this);
    }
};

} // namespace

TEST(Page, BuildsOnceJustBeforeItIsFirstShown) {
    QWidget window;
    auto* stack = new QStackedWidget(&window);
    auto* first = new CountingPage(u"first"_qs, stack);
    auto* second = new CountingPage(u"second"_qs, stack);
    stack->addWidget(first);
    stack->addWidget(second);
    int builtSignals = 0;
    QObject::connect(second, &Page::built, [&builtSignals] { ++builtSignals; });
    window.show();
    EXPECT_EQ(first->builds, 1);
    EXPECT_EQ(second->builds, 0);
    EXPECT_FALSE(second->isBuilt());

    stack->setCurrentWidget(second);
    EXPECT_EQ(second->builds, 1);
    EXPECT_EQ(builtSignals, 1);
    ASSERT_NE(second->label, nullptr);
    EXPECT_TRUE(second->label->isVisible()); // made before the page was shown, so shown with it
    EXPECT_TRUE(second->background()->isVisible());

    for (int i = 0; i < 3; ++i) {
        stack->setCurrentWidget(first);
        stack->setCurrentWidget(second);
    }
    second->ensureBuilt();
    EXPECT_EQ(second->builds, 1);
    EXPECT_EQ(first->builds, 1);
    EXPECT_EQ(builtSignals, 1);
}

TEST(Page, CanBeBuiltBeforeItIsShown) {
    CountingPage page(u"alone"_qs, nullptr);
    EXPECT_EQ(page.builds, 0);
    page.ensureBuilt();
    EXPECT_EQ(page.builds, 1);
    EXPECT_TRUE(page.isBuilt());
    page.show();
    EXPECT_EQ(page.builds, 1);
    EXPECT_TRUE(page.label->isVisible());
}
