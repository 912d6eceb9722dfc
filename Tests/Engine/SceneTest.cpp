// Lifetime, ordering, colour and placement rules of nodes.
#include "Engine/scene/Scene.h"
#include "Engine/action/Actions.h"
#include "Engine/render/Image.h"
#include "Engine/render/Texture.h"
#include "Engine/scene/Director.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

using namespace engine;
using testsupport::EngineHarness;

namespace
{

// Records its destruction in a flag the test owns.
class Watched : public Node
{
public:
    // Hides Node's own create, so every Watched is made with a flag to report to.
    static Watched* create(bool* destroyed) { return engine::create<Watched>(destroyed); }
    using Node::init;
    // The using declaration above keeps Node's init overloads visible, which this overload would
    // otherwise hide.
    bool init(bool* destroyed)
    {
        m_destroyed = destroyed;
        return true;
    }
    // Writes through the pointer without a null check, so init must have stored a flag before the
    // node dies.
    ~Watched() override { *m_destroyed = true; }

private:
    bool* m_destroyed = nullptr;
};

// Hands back a plain pointer that owns nothing; the tests rely on the running scene being kept
// alive elsewhere.
Scene* startScene(EngineHarness& harness)
{
    Scene* scene = Scene::create();
    harness.runScene(scene);
    return scene;
}

} // namespace

TEST(NodeLifetime, FactoryResultIsReleasedAtTheFrameEndUnlessKept)
{
    EngineHarness harness;
    startScene(harness);
    bool loose = false, kept = false, held = false;
    // Nobody takes this node, so only the current frame keeps it alive. The next two nodes each
    // gain an owner: the scene for one, a Ref for the other.
    Watched::create(&loose);
    Director::getInstance()->getRunningScene()->addChild(Watched::create(&kept));
    Ref<Node> handle(Watched::create(&held));
    // Still alive here, because an unowned factory result lasts until the frame ends and no frame
    // has been stepped yet.
    EXPECT_FALSE(loose);
    harness.step();
    EXPECT_TRUE(loose);
    EXPECT_FALSE(kept);
    EXPECT_FALSE(held);
    // The Ref is the last owner by now, so dropping it destroys the node at once, without another
    // step.
    handle.reset();
    EXPECT_TRUE(held);
}

TEST(NodeLifetime, RemovedNodeWithoutOtherOwnerIsDestroyedAtOnce)
{
    EngineHarness harness;
    Scene* scene = startScene(harness);
    bool destroyed = false;
    Node* node = Watched::create(&destroyed);
    scene->addChild(node);
    // Ends the frame that made the node, leaving the scene as its sole owner. Without this step
    // the removal below would not destroy it immediately.
    harness.step();
    // The node pointer dangles after this call, so only the flag may be read.
    node->removeFromParent();
    EXPECT_TRUE(destroyed);
}

TEST(NodeLifetime, LiveCountsFollowNodesAndTexturesOfEveryKind)
{
    EngineHarness harness;
    Scene* scene = startScene(harness);
    // Baselines are taken after the scene starts, so nodes and textures that already exist don't
    // affect the differences checked below.
    const int64_t nodes = Node::live(), textures = Texture::live();
    bool destroyed = false;
    Node* parent = Node::create();
    parent->addChild(Watched::create(&destroyed));
    scene->addChild(parent);
    Image image;
    image.width = image.height = 2;
    // 2 x 2 pixels at 4 bytes each makes 16 bytes.
    image.pixels.assign(16, 255);
    Ref<Texture> texture(Texture::create(image, "counted"));
    // An image without size or pixels yields null, and the texture count below shows that the
    // refused attempt adds nothing.
    EXPECT_EQ(Texture::create(Image{}, "refused"), nullptr);
    harness.step();
    // Two more nodes: the plain parent and its Watched child, so a derived class counts as well.
    EXPECT_EQ(Node::live(), nodes + 2);
    EXPECT_EQ(Texture::live(), textures + 1);

    // The child's only owner is its parent, so removing the parent destroys both and the count
    // drops by two.
    parent->removeFromParent();
    texture.reset();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(Node::live(), nodes);
    EXPECT_EQ(Texture::live(), textures);
}

TEST(NodeLifetime, CallbackMayRemoveItsNodeAndParentAndGoOn)
{
    EngineHarness harness;
    Scene* scene = startScene(harness);
    // goneDuringCallback starts as true, so the later check for false passes only if the callback
    // really ran and wrote to it.
    bool parentGone = false, childGone = false, ranToEnd = false, goneDuringCallback = true;
    Node* parent = Watched::create(&parentGone);
    Node* child = Watched::create(&childGone);
    scene->addChild(parent);
    parent->addChild(child);
    std::string captured = "still here";
    // The pointers and the string are captured by value and so live inside the callback itself.
    // Reading the string after both removals shows that the closure outlasts the removal of the
    // node running it.
    child->runAction(Call::create(
        [&, child, parent, captured]
        {
            child->removeFromParent();
            parent->removeFromParent();
            // Sampled after both removals: the child must still exist while its own callback is on
            // the stack.
            goneDuringCallback = childGone;
            ranToEnd = captured == "still here" && child->getParent() == nullptr;
        }));
    harness.step(2);
    EXPECT_TRUE(ranToEnd);
    EXPECT_FALSE(goneDuringCallback);
    EXPECT_TRUE(childGone);
    EXPECT_TRUE(parentGone);
}

TEST(NodeLifetime, DestroyedParentClearsParentPointers)
{
    EngineHarness harness;
    Ref<Node> child(Node::create());
    {
        Ref<Node> parent(Node::create());
        parent->addChild(child.get());
        // Drops the frame's hold on the parent, so the Ref in this block is its last owner and the
        // closing brace destroys it.
        harness.step();
        EXPECT_EQ(child->getParent(), parent.get());
    }
    // The child survives through its own Ref, and its parent pointer must read null instead of
    // pointing at the destroyed node.
    EXPECT_EQ(child->getParent(), nullptr);
}

TEST(NodeLifetime, CleanupStopsTheSubtreesActionsAndTimers)
{
    EngineHarness harness;
    Scene* scene = startScene(harness);
    for (bool cleanup : {true, false})
    {
        Ref<Node> parent(Node::create());
        Node* child = Node::create();
        parent->addChild(child);
        scene->addChild(parent.get());
        int ticks = 0;
        // An interval of 0 fires on each frame, so the first ten frames give at most 10 ticks.
        child->schedule([&ticks](float) { ++ticks; }, 0, "tick");
        child->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
        harness.step(10);
        // With true, the child's timer and action are stopped for good, and adding the parent
        // again doesn't revive them. With false, both carry on once it is back in the scene.
        parent->removeFromParent(cleanup);
        scene->addChild(parent.get());
        harness.step(10);
        EXPECT_EQ(ticks > 10, !cleanup) << cleanup;
        // The move covers 60 units in one second, about 10 units after ten frames of a sixtieth of
        // a second. The extra half unit absorbs rounding, so only a move that resumed gets past
        // 10.5.
        EXPECT_EQ(child->getPositionX() > 10.5f, !cleanup) << cleanup;
        // Takes the subtree out of the scene before the pass ends, because the timer refers to
        // ticks, which is local to this pass.
        parent->removeFromParent();
    }
}

TEST(NodeOrder, ZOrderTiesKeepAddingOrderAndAddKeepsOwnZ)
{
    EngineHarness harness;
    Ref<Node> parent(Node::create());
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    d->setLocalZOrder(-3);
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    // Added without a z argument, so the -3 set beforehand must survive.
    parent->addChild(d);
    EXPECT_EQ(d->getLocalZOrder(), -3);
    // No frame is stepped here, so the sort is requested directly. Orders a=1, b=0, c=1, d=-3
    // become d, b, a, c, with a ahead of c because it was added first.
    parent->sortChildrenIfNeeded();
    const auto& children = parent->getChildren();
    // Asserts instead of expecting, since the indexing below would run out of range on a shorter
    // list.
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[0].get(), d);
    EXPECT_EQ(children[1].get(), b);
    EXPECT_EQ(children[2].get(), a);
    EXPECT_EQ(children[3].get(), c);
}

TEST(NodeOrder, LookUpByNameSeesDirectChildrenOnly)
{
    EngineHarness harness;
    Ref<Node> root(Node::create());
    Node* middle = Node::create();
    Node* deep = Node::create();
    root->addChild(middle, 0, "middle");
    middle->addChild(deep, 0, "deep");
    EXPECT_EQ(root->getChildByName("middle"), middle);
    // The node named deep is a grandchild of root, so the search must not descend to it.
    EXPECT_EQ(root->getChildByName("deep"), nullptr);
    EXPECT_EQ(middle->getChildByName("deep"), deep);
}

TEST(NodeColour, OpacityAndColourCascadeOnlyWhenSwitchedOn)
{
    EngineHarness harness;
    Ref<Node> parent(Node::create());
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(100);
    parent->setColor({255, 0, 0});
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::White);
    // Switching the cascade on must also apply the values set earlier to a child that is already
    // attached.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 100);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 0}));
    child->setOpacity(128);
    // The two opacities multiply: 128 * 100 / 255 is about 50.2, shown as 50.
    EXPECT_EQ(child->getDisplayedOpacity(), 50);
}

TEST(NodeSpace, ConversionsFollowAnchorScaleAndClockwiseRotation)
{
    EngineHarness harness;
    Ref<Node> parent(Node::create());
    Node* child = Node::create();
    parent->addChild(child);
    parent->setPosition(100, 200);
    child->setContentSize(Size(40, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    child->setScale(2);
    // The anchor lies at (20, 10) inside the node, so the corner is (20, 10) away from it, (40,
    // 20) after scaling. Adding the child's (10, 10) and the parent's (100, 200) gives (150, 230).
    const Vec2 corner = child->convertToWorldSpace(Vec2(40, 20));
    EXPECT_NEAR(corner.x, 150, 1e-3);
    EXPECT_NEAR(corner.y, 230, 1e-3);
    // The box is in the parent's space: the left edge is 10 - 20 * 2 = -30 and the bottom 10 - 10
    // * 2 = -10.
    EXPECT_EQ(child->getBoundingBox(), Rect(-30, -10, 80, 40));

    child->setScale(1);
    child->setRotation(90);
    // Clockwise: the node's right edge now points down.
    const Vec2 right = child->convertToWorldSpace(Vec2(40, 10));
    EXPECT_NEAR(right.x, 110, 1e-3);
    EXPECT_NEAR(right.y, 190, 1e-3);
    const Vec2 back = child->convertToNodeSpace(right);
    EXPECT_NEAR(back.x, 40, 1e-3);
    EXPECT_NEAR(back.y, 10, 1e-3);

    // A normalised position follows the parent it is given later, and its size.
    Node* picture = Node::create();
    picture->setNormalizedPosition(Vec2(0.5f, 0.5f));
    child->addChild(picture);
    EXPECT_EQ(picture->getPosition(), Vec2(20, 10));
    child->setContentSize(Size(100, 50));
    EXPECT_EQ(picture->getPosition(), Vec2(50, 25));
    // Restores the size, so the anchor is again at (20, 10) for the mirror check below.
    child->setContentSize(Size(40, 20));

    child->setRotation(0);
    // A half turn of the Y skew alone flips the node horizontally: the offset (20, 0) becomes
    // (-20, 0), so x is 110 - 20 = 90 while y stays at 210.
    child->setRotationSkewY(180);
    const Vec2 mirrored = child->convertToWorldSpace(Vec2(40, 10));
    EXPECT_NEAR(mirrored.x, 90, 1e-3);
    EXPECT_NEAR(mirrored.y, 210, 1e-3);
}

TEST(NodeHooks, EnterAndLeaveFollowTheRunningScene)
{
    // Outlives the harness, whose shutdown makes the last scene leave.
    std::vector<std::string> events;
    EngineHarness harness;
    Scene* first = startScene(harness);
    class Hooked : public Node
    {
    public:
        // Set after creation, so it must be filled in before the node enters a running scene, as
        // the hooks use it unchecked.
        std::vector<std::string>* events = nullptr;
        std::string name;
        void onEnter() override
        {
            Node::onEnter();
            events->push_back(name + " enter");
        }
        void onExit() override
        {
            Node::onExit();
            events->push_back(name + " exit");
        }
        ~Hooked() override { events->push_back(name + " destroyed"); }
    };
    auto* a = engine::create<Hooked>();
    a->events = &events;
    a->name = "a";
    first->addChild(a);
    harness.step(); // past the frame that made it, so only its scene keeps it
    Scene* second = Scene::create();
    auto* b = engine::create<Hooked>();
    b->events = &events;
    b->name = "b";
    second->addChild(b);
    // The swap is deferred: the event list is unchanged until the next step.
    Director::getInstance()->replaceScene(second);
    EXPECT_EQ(events, (std::vector<std::string>{"a enter"}));
    harness.step();
    // The old scene is gone before the new one enters, so a replay's old display is destroyed first.
    EXPECT_EQ(events, (std::vector<std::string>{"a enter", "a exit", "a destroyed", "b enter"}));
    EXPECT_EQ(Director::getInstance()->getRunningScene(), second);
}

TEST(DirectorView, FixedHeightFitsTheDesignHeightAndMapsWindowPixels)
{
    EngineHarness harness;
    Director* director = Director::getInstance();
    // The viewport is 1000 pixels square and starts 100 pixels into a wider window, so the
    // conversions must subtract that offset.
    director->setFrame(Size(1200, 1000), Rect(100, 0, 1000, 1000));
    EXPECT_FLOAT_EQ(director->getViewScale(), 1000.0f / 1920.0f);
    EXPECT_FLOAT_EQ(director->getVisibleSize().height, 1920);
    // The width follows from the height's scale: 1000 / (1000 / 1920) = 1920.
    EXPECT_FLOAT_EQ(director->getVisibleSize().width, 1920);
    // Window pixels run down from the top; design units run up from the bottom of the viewport.
    const Vec2 topLeft = director->frameToDesign(Vec2(100, 0));
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, 1920, 1e-3);
    // x is (600 - 100) * 1.92 = 960, and y is measured from the bottom: (1000 - 500) * 1.92 = 960.
    const Vec2 middle = director->frameToDesign(Vec2(600, 500));
    EXPECT_NEAR(middle.x, 960, 1e-3);
    EXPECT_NEAR(middle.y, 960, 1e-3);
}
