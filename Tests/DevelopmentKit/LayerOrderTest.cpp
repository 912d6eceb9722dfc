// The back-key stack and the layers that report their visits.
#include "DevelopmentKit/Layer/LayerOrderCtrl.h"
#include "DevelopmentKit/Layer/StatisticsLayer.h"
#include "ToolkitFixture.h"

#include <gtest/gtest.h>

namespace
{

struct Dialog final : LayerOrderBase
{
    explicit Dialog(std::vector<std::string>& record, std::string dialogName)
        : log(record), name(std::move(dialogName))
    {
    }
    void handleBackPress() override { log.push_back(name + " back"); }
    void handleHomePress() override { log.push_back(name + " home"); }
    std::vector<std::string>& log;
    std::string name;
};

struct Silent final : LayerOrderBase
{
};

class LayerOrderTest : public ::testing::Test
{
protected:
    void SetUp() override { stack.clear(); }
    void TearDown() override { stack.clear(); }
    LayerOrderCtrl& stack = *LayerOrderCtrl::getInstance();
    std::vector<std::string> log;
};

class PageLayerTest : public toolkit::ToolkitFixture, public ::testing::Test
{
};

} // namespace

TEST_F(LayerOrderTest, OnlyTheTopLayerGetsAKey)
{
    Dialog a(log, "A"), b(log, "B");
    stack.push(&a);
    stack.push(&b);
    stack.sendMsg(BackPress);
    stack.sendMsg(HomePress);
    stack.sendMsg(2);
    EXPECT_EQ(log, (std::vector<std::string>{"B back", "B home"}));
    // A layer without its own handler still keeps the key from those below.
    Silent quiet;
    stack.push(&quiet);
    stack.sendMsg(BackPress);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(LayerOrderTest, RemovalTakesTheEntryNearestTheTop)
{
    Dialog a(log, "A"), b(log, "B");
    stack.push(&a);
    stack.push(&b);
    stack.push(&a);
    stack.remove(&a);
    EXPECT_EQ(stack.top(), &b);
    stack.remove(&b);
    EXPECT_EQ(stack.top(), &a);
    stack.clear();
    stack.sendMsg(HomePress);
    stack.pop();
    EXPECT_TRUE(log.empty());
}

TEST_F(PageLayerTest, APageLayerReportsItsNameAndTheRecordedVersionToTheHost)
{
    harness.host().answerValue("org/gridloom/cpp/AppActivity", "startPage", "(Ljava/lang/String;I)V", {});
    harness.host().answerValue("org/gridloom/cpp/AppActivity", "endPage", "(Ljava/lang/String;I)V", {});
    auto* page = Common::StatisticsLayer::create();
    page->setName("ShopPage");
    scene->addChild(page);
    page->removeFromParent();
    ASSERT_EQ(harness.host().calls().size(), 2u);
    EXPECT_EQ(harness.host().calls()[0].name, "startPage");
    EXPECT_EQ(harness.host().calls()[1].name, "endPage");
    EXPECT_EQ(harness.host().calls()[1].arguments,
              (std::vector<engine::HostValue>{std::string("ShopPage"), 0}));

    // The dialogs' base reports through the facade, which keeps layer visits to itself.
    auto* dialog = StatisticsLayer::create();
    dialog->setName("LayerRate");
    scene->addChild(dialog);
    dialog->removeFromParent();
    EXPECT_EQ(harness.host().calls().size(), 2u);
}
