// The layout file and its applier: entries bind to marks by order, positions resolve against the
// parent's size, buttons keep the scale as their resting one, and the editor rebuilds and saves.
#include "DevelopmentKit/UIEdit/UIEdit.h"
#include "DevelopmentKit/Widget/KVZButton.h"
#include "Engine/io/FileUtils.h"
#include "Engine/render/SpriteFrame.h"
#include "ToolkitFixture.h"
#include "support/LayoutRegistry.h"

#include <gtest/gtest.h>

using engine::Vec2;

namespace
{

class LayoutTest : public toolkit::ToolkitFixture, public ::testing::Test
{
protected:
    LayoutTest()
    {
        testsupport::clearLayoutRegistry();
        parent = engine::Node::create();
        parent->setContentSize({1080, 1920});
        scene->addChild(parent);
    }
    ~LayoutTest() override { testsupport::clearLayoutRegistry(); }

    void writeLayout(const std::string& json) { testsupport::writeFile(root.file("uiconfig"), json); }

    engine::Node* child(const std::string& name)
    {
        engine::Node* node = engine::Node::create();
        node->setName(name);
        parent->addChild(node);
        return node;
    }

    engine::Node* parent = nullptr;
};

const char* const kLayout = R"({"uiconfig":[
    {"name":"LayerRate","data":[
        {"name":"b","px":0.5,"py":-20,"rw":100,"rh":0.5,"sx":2,"sy":3,"ax":0,"ay":1},
        {"name":"a","px":10,"py":20,"rw":99,"sx":1,"sy":1,"ax":0.5,"ay":0.5}]},
    {"name":"Broken","data":{}},
    {"name":"AddMoveAd","data":[{"name":"close","px":0,"py":0,"rw":0,"rh":0,"sx":0.8,"sy":0.8,"ax":0.5,"ay":0.5}]}]})";

} // namespace

TEST_F(LayoutTest, EntriesBindToMarksByOrderNotByName)
{
    writeLayout(kLayout);
    CUIEdit::loadEditableGroupsDate();
    ASSERT_EQ(CUIEdit::m_vectorEdtGroups.size(), 2u); // the group without a "data" array is left out
    engine::Node* a = child("a");
    engine::Node* b = child("b");
    engine::Node* c = child("c");
    c->setPosition(7, 7);
    CUIEdit::markEditableNode(a, "a");
    CUIEdit::markEditableNode(b, "b");
    CUIEdit::markEditableNode(c, "c");
    CUIEdit::updateEditableUI("LayerRate", parent);
    // The first mark takes the first entry, stored under b: a fraction of the width, and half the
    // height less 20.
    EXPECT_EQ(a->getPosition(), Vec2(540, 940));
    EXPECT_EQ(a->getAnchorPoint(), Vec2(0, 1));
    EXPECT_FLOAT_EQ(a->getScaleX(), 2);
    EXPECT_FLOAT_EQ(a->getScaleY(), 3);
    EXPECT_EQ(b->getPosition(), Vec2(99 * 1080 + 10, 20));
    EXPECT_EQ(c->getPosition(), Vec2(7, 7)); // no third entry: placed as the screen built it
    EXPECT_EQ(a->getUserData(), CUIEdit::kPlainMark);
    EXPECT_TRUE(CUIEdit::m_listMakedNodes.empty());
}

TEST_F(LayoutTest, PinnedMarksAndButtonsKeepingTheirScale)
{
    writeLayout(kLayout);
    CUIEdit::loadEditableGroupsDate();
    writeRowSheet("buttons", {"close.png"}, 100, 100);
    engine::SpriteFrameCache::getInstance()->addSheet("buttons.plist");
    KVZButton* close = KVZButton::create("close.png", "", "", true);
    parent->addChild(close);
    CUIEdit::markEditableNode(close, "close", true);
    CUIEdit::updateEditableUI("AddMoveAd", parent);
    EXPECT_EQ(close->getPosition(), Vec2(50, 50));
    EXPECT_FLOAT_EQ(close->getRestingScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(close->getRestingScaleY(), 0.8f);
}

TEST_F(LayoutTest, AFileWithoutAGroupListLoadsNothingAndIsReadAgainLater)
{
    writeLayout(R"({"uiconfig":{"name":"x"}})");
    CUIEdit::loadEditableGroupsDate();
    EXPECT_TRUE(CUIEdit::m_vectorEdtGroups.empty());
    writeLayout(kLayout);
    engine::FileUtils::getInstance()->purgeCachedEntries();
    CUIEdit::loadEditableGroupsDate();
    EXPECT_EQ(CUIEdit::m_vectorEdtGroups.size(), 2u);
    // A screen with no group keeps its coded placement and gets an empty group.
    engine::Node* node = child("n");
    node->setPosition(3, 4);
    CUIEdit::markEditableNode(node, "n");
    CUIEdit::updateEditableUI("NewScreen", parent);
    EXPECT_EQ(node->getPosition(), Vec2(3, 4));
    EXPECT_EQ(CUIEdit::getEditableGroupByName("NewScreen"), 2);
}

TEST_F(LayoutTest, TheEditorRebuildsAGroupToFollowTheMarksAndSavesIt)
{
    writeLayout(kLayout);
    CUIEdit::loadEditableGroupsDate();
    CUIEdit::enableUIEdit(true);
    CUIEdit::setUIConfigOutputPath(root.file("written"));
    engine::Node* b = child("b");
    engine::Node* c = child("c");
    CUIEdit::markEditableNode(b, "b");
    CUIEdit::markEditableNode(c, "c");
    CUIEdit::updateEditableUI("LayerRate", parent);
    const SEdtGoup& group = *CUIEdit::m_vectorEdtGroups.back();
    EXPECT_EQ(group.name, "LayerRate");
    ASSERT_EQ(group.nodes.size(), 2u);
    EXPECT_EQ(group.nodes[0]->name, "b");
    EXPECT_FLOAT_EQ(group.nodes[0]->sx, 2);
    EXPECT_EQ(group.nodes[1]->name, "c");
    EXPECT_EQ(c->getPosition(), Vec2(0, 0));
    EXPECT_EQ(c->getAnchorPoint(), Vec2(0.5f, 0.5f));

    // Moved in the editor: the saved offsets follow the node's place.
    group.nodes[0]->x = 270;
    group.nodes[1]->x = 270;
    ASSERT_TRUE(CUIEdit::saveEditableGroupsDate());
    const std::string written = testsupport::readFile(root.file("written"));
    EXPECT_NE(
        written.find(
            R"({"name":"b","px":0.25,"py":-20.0,"rw":100.0,"rh":0.5,"sx":2.0,"sy":3.0,"ax":0.0,"ay":1.0})"),
        std::string::npos)
        << written;
    EXPECT_NE(written.find(R"("name":"c","px":270.0)"), std::string::npos) << written;
    EXPECT_EQ(written.find(' '), std::string::npos);
    EXPECT_LT(written.find("AddMoveAd"), written.find("LayerRate")); // the rebuilt group went to the end

    // One editor layer comes to the running scene a moment later.
    harness.runFor(0.3f);
    size_t editors = 0;
    for (const auto& node : scene->getChildren())
        editors += dynamic_cast<CUIEdit*>(node.get()) != nullptr;
    EXPECT_EQ(editors, 1u);
    EXPECT_TRUE(CUIEdit::m_bExsit);

    // Leaving the screen unbinds the group.
    parent->removeFromParent();
    EXPECT_EQ(group.root, nullptr);
    EXPECT_EQ(group.nodes[0]->node, nullptr);
}

// A screen that applies its group again keeps the entries bound for the editor until it leaves.
TEST_F(LayoutTest, ApplyingAGroupAgainWithTheEditorOnKeepsItBoundUntilTheScreenLeaves)
{
    writeLayout(kLayout);
    CUIEdit::loadEditableGroupsDate();
    CUIEdit::enableUIEdit(true);
    engine::Node* b = child("b");
    engine::Node* a = child("a");
    for (int apply = 0; apply < 2; ++apply)
    {
        CUIEdit::markEditableNode(b, "b");
        CUIEdit::markEditableNode(a, "a");
        CUIEdit::updateEditableUI("LayerRate", parent);
    }
    const SEdtGoup& group = *CUIEdit::m_vectorEdtGroups[CUIEdit::getEditableGroupByName("LayerRate")];
    EXPECT_EQ(group.root, parent);
    ASSERT_EQ(group.nodes.size(), 2u);
    EXPECT_EQ(group.nodes[0]->node, b);
    EXPECT_EQ(group.nodes[1]->node, a);

    parent->removeFromParent();
    EXPECT_EQ(group.root, nullptr);
    EXPECT_EQ(group.nodes[0]->node, nullptr);
}
