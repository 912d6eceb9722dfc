// The shadow program: it builds from the package's shader files, spreads over a subtree and
// darkens towards the low end of the node's extent.
#include "BuildSettings.h"
#include "Common/Shader/VHShadow.h"
#include "Engine/io/FileUtils.h"
#include "Engine/render/Sprite.h"
#include "Engine/scene/Director.h"
#include "KitFixture.h"

class ShadowTest : public ToolkitTest
{
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        // Lets the program find the package's shader files by their relative names.
        engine::FileUtils::getInstance()->addSearchPath(BuildSettings::kDevResourceDir);
        // Plain white, so that any darker pixel comes from the shader and not from the picture.
        fixtures::writeSolid(dir.file("white.png"), 200, 400, engine::Color4B{255, 255, 255, 255});
    }
    engine::Sprite* whiteAt(engine::Node* parent, engine::Vec2 at)
    {
        engine::Sprite* sprite = engine::Sprite::create(dir.file("white.png"));
        sprite->setPosition(at);
        parent->addChild(sprite);
        return sprite;
    }
};

TEST_F(ShadowTest, BindingBeforeBuildingDoesNothingAndAPlainNodePassesTheProgramOn)
{
    engine::Node* holder = engine::Node::create();
    holder->setContentSize({400, 400});
    scene->addChild(holder);
    engine::Sprite* inner = whiteAt(holder, {100, 200});
    Common::CVHShadow shadow;
    // No program has been built yet, so there is nothing to hand to the child.
    shadow.bindShadow(holder);
    EXPECT_EQ(inner->getShaderProgram(), nullptr);

    holder->setPosition(100, 0);
    // Builds the program, which the bind and the uniforms below depend on. The holder starts at x
    // = 100 and is 400 wide, so its extent is 100 to 500 units, or 25 to 125 pixels.
    ASSERT_TRUE(shadow.setShadow(holder, Common::CVHShadow::Horizontal, 30));
    shadow.bindShadow();
    shadow.updateUniforms();
    EXPECT_EQ(inner->getShaderProgram(), shadow.getProgram());
    // The harness draws 1080 units on 270 pixels: a quarter of a pixel per unit.
    EXPECT_FLOAT_EQ(shadow.getMin(), 100 * 0.25f);
    EXPECT_FLOAT_EQ(shadow.getMax(), 500 * 0.25f);
    EXPECT_EQ(shadow.getProgram()->getUniformInt("nShadowType"), 1);
    // The length arrives as it was given, in contrast to the extent, which is converted to pixels.
    EXPECT_EQ(shadow.getProgram()->getUniform("fShadowLength"), std::vector<float>{30});
}

TEST_F(ShadowTest, TheShadowDarkensTheLowEndOfTheExtentAndLeavesTheRest)
{
    // The unshaded twin stands at the same height as a control: a dark pixel there would mean the
    // shadow is not what darkened the other.
    engine::Sprite* plain = whiteAt(scene, {300, 960});
    engine::Sprite* shaded = whiteAt(scene, {780, 960});
    harness->step();
    Common::CVHShadow shadow;
    ASSERT_TRUE(shadow.setShadow(shaded, Common::CVHShadow::Vertical, 100));
    shadow.bindShadow();
    shadow.updateUniforms();
    // Both sprites reach from 760 to 1160. A height of 770 is 10 units above the low end, well
    // within the shadow's 100, while 1150 is 390 units up.
    const engine::Color4B plainLow = harness->pixelAt({300, 770});
    const engine::Color4B low = harness->pixelAt({780, 770});
    const engine::Color4B high = harness->pixelAt({780, 1150});
    EXPECT_GT(plainLow.r, 250);
    EXPECT_LT(low.r, 120);  // deep in the shadow
    EXPECT_GT(high.r, 250); // beyond its length
    EXPECT_EQ(plain->getShaderProgram(), nullptr);
}

TEST_F(ShadowTest, AFragmentFileOnThePlainVertexStage)
{
    ShaderBase base;
    EXPECT_TRUE(base.initGLProgramState(Common::CVHShadow::kFragmentFile));
    EXPECT_NE(base.getProgram(), nullptr);
    // A missing fragment file is reported through the return value.
    EXPECT_FALSE(base.initGLProgramState("shader/none.fsh"));
}
