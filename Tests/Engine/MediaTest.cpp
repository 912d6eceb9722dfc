// Particles, skeletons and sound.
#include "Fixtures.h"

#include "Engine/audio/Audio.h"
#include "Engine/render/ParticleSystem.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "Engine/skeleton/SkeletonNode.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace engine;
using testsupport::EngineHarness;

namespace
{

constexpr Vec2 kCentre{540, 960};

class MediaTest : public ::testing::Test
{
protected:
    MediaTest()
        : harness(
              [this]
              {
                  EngineHarness::Options o;
                  o.resourceRoot = root.path();
                  return o;
              }())
    {
        scene = Scene::create();
        harness.runScene(scene);
    }

    void expectPixel(Vec2 at, Color4B expected) { fixtures::expectPixel(harness, at, expected, 4); }

    void writeParticles(const std::string& name, const std::string& extra)
    {
        testsupport::writeFile(root.file(name),
                               "<plist><dict><key>texture</key><string>dot.webp</string>"
                               "<key>maxParticles</key><integer>50</integer>"
                               "<key>duration</key><real>0.5</real>"
                               "<key>emissionRate</key><real>40</real>"
                               "<key>life</key><real>0.5</real><key>lifeVar</key><real>0</real>"
                               "<key>angle</key><real>90</real><key>speed</key><real>200</real>"
                               "<key>startSize</key><real>40</real><key>endSize</key><real>-1</real>"
                               "<key>startColor</key><string>{1,1,1,1}</string>"
                               "<key>endColor</key><string>{1,1,1,1}</string>" +
                                   extra + "</dict></plist>");
    }

    // A skeleton of a red body on the root and a blue arm on a child bone, 100 units to the right.
    void writeSkeleton()
    {
        fixtures::writePicture(root.file("toy.webp"), 64, 32,
                               [](int x, int) {
                                   return x < 32 ? Color4B{255, 0, 0, 255} : Color4B{0, 0, 255, 255};
                               });
        testsupport::writeFile(root.file("toy.atlas"), R"({ "texture": "toy.webp", "density": 2,
            "regions": { "body": { "rect": [0, 0, 32, 32], "pivot": [16, 16] },
                         "arm":  { "rect": [32, 0, 32, 32], "pivot": [0, 16] } } })");
        testsupport::writeFile(root.file("toy.json"), R"({
            "bones": [ { "name": "root", "parent": null, "x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1 },
                       { "name": "arm", "parent": "root", "x": 100, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1 } ],
            "slots": [ { "name": "body", "bone": "root", "region": "body", "color": [1, 1, 1, 1] },
                       { "name": "arm", "bone": "arm", "region": "arm", "color": [1, 1, 1, 1] } ],
            "animations": {
                "raise": { "duration": 1.0, "bones": { "arm": { "rotate": [ [0, 0, "linear"], [1, 90, "linear"] ] } } },
                "fade": { "duration": 0.5, "slots": { "arm": { "color": [ [0, 1, 1, 1, 1, "linear"], [0.5, 1, 1, 1, 0, "linear"] ] } } }
            } })");
    }

    testsupport::TempDir root;
    EngineHarness harness;
    Scene* scene = nullptr;
};

} // namespace

TEST_F(MediaTest, ParticlesEmitRiseAndRemoveThemselvesWhenDone)
{
    fixtures::writeSolid(root.file("dot.webp"), 16, 16, {255, 255, 255, 255});
    writeParticles("burst.plist", "<key>additive</key><true/>");
    ParticleSystem* burst = ParticleSystem::create("burst.plist");
    ASSERT_NE(burst, nullptr);
    Ref<ParticleSystem> pooled(burst);
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(kCentre);
    scene->addChild(burst);
    harness.runFor(0.25f);
    EXPECT_GT(burst->getParticleCount(), 5u);
    EXPECT_LE(burst->getParticleCount(), 50u);
    // Particles fly up from the emitter at 200 units a second.
    expectPixel(kCentre + Vec2(0, 20), {255, 255, 255, 255});
    harness.runFor(1.2f);
    EXPECT_FALSE(burst->isActive());
    EXPECT_EQ(burst->getParent(), nullptr);
    // A pooled system comes back to life when restarted and added again.
    burst->resetSystem();
    scene->addChild(burst);
    harness.runFor(0.1f);
    EXPECT_GT(burst->getParticleCount(), 0u);
}

TEST_F(MediaTest, DamagedParticleFileIsLoggedByName)
{
    testsupport::writeFile(root.file("broken_particles.plist"), "<plist><dict><key>life</key>");
    writeParticles("nocount.plist", "");
    testsupport::writeFile(root.file("nocount.plist"),
                           "<plist><dict><key>life</key><real>1</real></dict></plist>");
    EXPECT_EQ(ParticleSystem::create("broken_particles.plist"), nullptr);
    EXPECT_TRUE(harness.logContains("broken_particles.plist"));
    EXPECT_EQ(ParticleSystem::create("nocount.plist"), nullptr);
    EXPECT_TRUE(harness.logContains("nocount.plist"));
}

TEST_F(MediaTest, SkeletonPoseDrawsAndBoundsFollowTheAnimation)
{
    writeSkeleton();
    SkeletonNode* toy = SkeletonNode::create("toy.json", "toy.atlas");
    ASSERT_NE(toy, nullptr);
    toy->setPosition(kCentre);
    toy->setScale(4);
    scene->addChild(toy);
    EXPECT_EQ(toy->getPoseBounds(), Rect(-16, -16, 148, 32));
    harness.step();
    expectPixel(kCentre, {255, 0, 0, 255});
    expectPixel(kCentre + Vec2(460, 0), {0, 0, 255, 255});

    ASSERT_TRUE(toy->setAnimation(0, "raise", false));
    EXPECT_FALSE(toy->setAnimation(0, "no such animation", false));
    harness.runFor(1.5f);
    // The arm turned 90 degrees anticlockwise and holds the last pose.
    EXPECT_EQ(toy->getCurrentAnimation(0), "raise");
    const Rect raised = toy->getPoseBounds();
    EXPECT_NEAR(raised.maxY(), 32, 0.01);
    EXPECT_NEAR(raised.maxX(), 116, 0.01);
    expectPixel(kCentre + Vec2(400, 60), {0, 0, 255, 255});
    expectPixel(kCentre + Vec2(500, -40), {0, 0, 0, 255});

    toy->setToSetupPose();
    toy->setAnimation(0, "fade", false);
    toy->addAnimation(0, "raise", true);
    harness.runFor(0.3f);
    EXPECT_EQ(toy->getCurrentAnimation(0), "fade");
    harness.runFor(0.3f);
    EXPECT_EQ(toy->getCurrentAnimation(0), "raise");

    toy->setOpacity(0);
    harness.step();
    expectPixel(kCentre, {0, 0, 0, 255});
}

TEST_F(MediaTest, DamagedSkeletonsAreLoggedByName)
{
    writeSkeleton();
    testsupport::writeFile(root.file("bad.json"),
                           R"({ "bones": [ { "name": "a", "parent": "missing" } ], "slots": [] })");
    testsupport::writeFile(root.file("cut.json"), R"({ "bones": [ )");
    testsupport::writeFile(
        root.file("badregion.json"),
        R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "a", "region": "nowhere" } ] })");
    EXPECT_EQ(SkeletonNode::create("bad.json", "toy.atlas"), nullptr);
    EXPECT_TRUE(harness.logContains("bad.json"));
    EXPECT_EQ(SkeletonNode::create("cut.json", "toy.atlas"), nullptr);
    EXPECT_TRUE(harness.logContains("cut.json"));
    EXPECT_EQ(SkeletonNode::create("badregion.json", "toy.atlas"), nullptr);
    EXPECT_TRUE(harness.logContains("badregion.json"));
    EXPECT_EQ(SkeletonNode::create("toy.json", "missing.atlas"), nullptr);
    EXPECT_TRUE(harness.logContains("missing.atlas"));
}

TEST_F(MediaTest, MissingSoundsAndDevicesAreHarmless)
{
    Audio* audio = Audio::getInstance();
    audio->playMusic("no_such_music.mp3");
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_EQ(audio->playEffect("no_such_effect.mp3"), Audio::kNoSound);
    audio->stopEffect(Audio::kNoSound);
    audio->stopEffect(12345);
    audio->pauseAll();
    audio->resumeAll();
    audio->setEffectsVolume(3);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1);
    // With a sound device or without one, a missing file is named in the log.
    EXPECT_TRUE(harness.logContains("no_such_music.mp3"));
    EXPECT_TRUE(harness.logContains("no_such_effect.mp3"));
    audio->shutdown();
}
