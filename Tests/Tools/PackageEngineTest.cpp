// The package through the real engine: every sheet and frame, loose picture, font, particle system,
// skeleton and sound loads with the engine's own loaders, with no error in its log.
#include "PackageReader.h"

#include "Engine/audio/Audio.h"
#include "Engine/io/FileUtils.h"
#include "Engine/render/Label.h"
#include "Engine/render/ParticleSystem.h"
#include "Engine/render/Sprite.h"
#include "Engine/render/SpriteFrame.h"
#include "Engine/render/TextureCache.h"
#include "Engine/scene/Scene.h"
#include "Engine/skeleton/SkeletonNode.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

using namespace engine;
using testsupport::EngineHarness;

namespace
{

// The search paths the game sets at launch.
const char* const kSearchPaths[] = {
    "autores", "autores/single", "autores/singlepot", "autores/json", "music", "fonts", "data", "spine",
    "effect",  "Grid",           "autospine"};

bool endsWith(const std::string& s, const std::string& tail)
{
    // The length is tested first because s.size() - tail.size() is unsigned: for a name shorter
    // than the tail it would wrap to a huge position and compare would throw.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// GoogleTest builds a new fixture for each test, so a test starts with its own harness and scene,
// and what one test adds to the scene is not there for the next.
class PackageEngine : public ::testing::Test
{
protected:
    PackageEngine()
        : harness(
              []
              {
                  EngineHarness::Options o;
                  o.resourceRoot = packagetest::packageDir();
                  o.draw = false;
                  return o;
              }())
    {
        // Tests name files without their folder, such as bug1.json or a sheet from autores, so the
        // paths must be in place before a test body runs.
        for (const char* path : kSearchPaths)
            FileUtils::getInstance()->addSearchPath(path);
        scene = Scene::create();
        harness.runScene(scene);
        // Clearing comes last, so that expectNoErrors judges what the test itself loads and not
        // what starting the harness wrote.
        harness.clearLog();
    }

    void expectNoErrors()
    {
        // The match is on any part of a line, so an asset with "error" in its name would fail as
        // soon as the log mentions it.
        for (const std::string& line : harness.log())
            EXPECT_EQ(line.find("error"), std::string::npos) << line;
    }

    // Built in the constructor's initialiser list, so the engine is up before the constructor's
    // body reaches FileUtils and Scene.
    EngineHarness harness;
    Scene* scene = nullptr;
};

} // namespace

TEST_F(PackageEngine, EverySheetAndFrameLoads)
{
    int frames = 0;
    for (const char* folder : {"autores", "spine"})
        for (const std::string& file : packagetest::listFolder(folder))
        {
            if (!endsWith(file, ".plist"))
                continue;
            // The engine gets the bare file name and finds it through the search paths, while
            // readSheet below needs the folder as well.
            ASSERT_TRUE(SpriteFrameCache::getInstance()->addSheet(file)) << file;
            packagetest::Sheet sheet;
            std::string error;
            ASSERT_TRUE(packagetest::readSheet(std::string(folder) + "/" + file, sheet, error)) << error;
            for (const auto& [name, frame] : sheet.frames)
            {
                Sprite* sprite = Sprite::createFromFrame(name);
                ASSERT_NE(sprite, nullptr) << name;
                // Sizes are in units of a density 2 sheet: a frame with a sourceW of 114 must be
                // 114 wide at density 2 and 228 wide at density 1. It is the untrimmed width that
                // counts.
                EXPECT_FLOAT_EQ(sprite->getContentSize().width,
                                float(frame.sourceW) * 2.0f / float(sheet.density))
                    << name;
                scene->addChild(sprite);
                ++frames;
            }
        }
    // Without a floor, an empty or misplaced folder would run the loops zero times and pass.
    EXPECT_GT(frames, 600);
    // The harness starts with drawing off. One drawn step with all the sprites in the scene brings
    // out errors that loading alone does not reach.
    harness.setDrawing(true);
    harness.step();
    expectNoErrors();
}

TEST_F(PackageEngine, LoosePicturesLoadWhateverTheirExtension)
{
    for (const char* name :
         {"single/game_map_bg.png", "single/game_screen_bg.jpg", "single/game_map_icon_route.png",
          "single/game_home_logo.png", "single/ring_0.png", "lizi_game_screen_icon_qqlion.png"})
    {
        Texture* texture = TextureCache::getInstance()->addImage(name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_GT(texture->getPixelsWide(), 0) << name;
    }
    expectNoErrors();
}

TEST_F(PackageEngine, FontsParticlesAndSkeletonsLoad)
{
    for (const std::string& file : packagetest::listFolder("fonts"))
        if (endsWith(file, ".fnt"))
        {
            Label* label = Label::createWithBitmapFont(file, "1234567890");
            ASSERT_NE(label, nullptr) << file;
            EXPECT_GT(label->getContentSize().width, 100.0f) << file;
            scene->addChild(label);
        }
    for (const std::string& file : packagetest::listFolder("effect"))
        if (endsWith(file, ".plist"))
        {
            ParticleSystem* particles = ParticleSystem::create(file);
            ASSERT_NE(particles, nullptr) << file;
            scene->addChild(particles);
        }
    const struct
    {
        const char* json;
        const char* atlas;
        std::vector<std::string> animations;
    } skeletons[] = {
        {"bug1.json", "bug1_#0.atlas", {"breath", "move", "dead", "split_breath"}},
        {"bug2.json", "bug2_#0.atlas", {"breath", "move", "dead", "split_breath"}},
        {"zolly_yum_spine_box.json", "zolly_yum_spine_box_#0.atlas", {"breath", "open"}},
    };
    for (const auto& s : skeletons)
    {
        SkeletonNode* node = SkeletonNode::create(s.json, s.atlas);
        ASSERT_NE(node, nullptr) << s.json;
        // All the animations go to track 0, so the last one of the list is the one still set when
        // the scene runs below.
        for (const std::string& a : s.animations)
            EXPECT_TRUE(node->setAnimation(0, a, true)) << s.json << " " << a;
        EXPECT_GT(node->getPoseBounds().size.width, 20.0f) << s.json;
        scene->addChild(node);
    }
    harness.setDrawing(true);
    // Half a second of frames lets the particle systems and skeletons update and draw before the
    // log is read.
    harness.runFor(0.5f);
    expectNoErrors();
}

TEST_F(PackageEngine, EverySoundPlays)
{
    Audio* audio = Audio::getInstance();
    for (const std::string& file : packagetest::listFolder("music"))
    {
        // This file is the background track, so it is left out here and played through playMusic
        // below.
        if (!endsWith(file, ".mp3") || file == "beijingyinyue.mp3")
            continue;
        // With no audio device there is no handle to check; the effect is only preloaded, and the
        // log check at the end is what can fail.
        if (!audio->hasDevice())
        {
            audio->preloadEffect(file);
            continue;
        }
        const int handle = audio->playEffect(file);
        EXPECT_NE(handle, Audio::kNoSound) << file;
        audio->stopEffect(handle); // the mixer has a few channels only
    }
    audio->playMusic("music/beijingyinyue.mp3", true);
    if (audio->hasDevice())
    {
        EXPECT_TRUE(audio->isMusicPlaying());
    }
    harness.step();
    audio->stopMusic();
    expectNoErrors();
}
