// The scene resource loader and the caches under it, driven as the loading scene drives them at
// each scene change; and the sprite factory.
#include "DevelopmentKit/Resource/AutoResourceLoader.h"
#include "DevelopmentKit/Resource/ResourceCache.h"
#include "DevelopmentKit/Resource/SpriteFactory.h"
#include "Engine/io/FileUtils.h"
#include "Engine/render/SpriteFrame.h"
#include "Engine/render/Texture.h"
#include "Engine/render/TextureCache.h"
#include "Fixtures.h"
#include "ToolkitFixture.h"

#include <gtest/gtest.h>

using Common::AutoResourceLoader;
using Common::ResourceCache;

namespace
{

class ResourceTest : public toolkit::ToolkitFixture, public ::testing::Test
{
protected:
    ResourceTest()
    {
        ResourceCache::GetInstance()->ClearData();
        ResourceCache::GetInstance()->ClearResCount();
        ResourceCache::GetInstance()->SetLoadTotalCount(0);
        for (const char* stem :
             {"HomeScene0", "HomeScene1", "GameScene0", "AutoCommon0", "AutoCommon1", "shared0", "shared1",
              "board0", "board1", "board2", "single", "one0", "GameSceneIcons", "GameSceneFx",
              "GameSceneBoard", "StageSceneGameScene_shared", "StageSceneMap"})
            writeRowSheet(stem, {std::string(stem) + "_frame.png"}, 8, 8);
        engine::FileUtils::getInstance()->createDirectory(root.file("json"));
        testsupport::writeFile(
            root.file("json/common.json"),
            R"(["GameSceneIcons","GameSceneFx","GameSceneBoard","StageSceneGameScene_shared",
                                   "StageSceneMap"])");
        testsupport::writeFile(root.file("json/sceneTo%.json"),
                               R"({"AutoCommon":["shared.plist"],"other":1})");
    }

    // The loading scene's order at a scene change; then frames until the counts meet.
    bool changeTo(const std::string& previous, const std::string& next, std::vector<std::string> custom)
    {
        ResourceCache& cache = *ResourceCache::GetInstance();
        AutoResourceLoader& loader = *AutoResourceLoader::GetInstance();
        loader.SetCustomRes(std::move(custom));
        cache.ClearResCount();
        loader.UnloadResource();
        loader.UnLoadCommonResource(previous, next);
        cache.SetLoadTotalCount(static_cast<uint32_t>(AutoResourceLoader::GetResourceCount(next)));
        loader.LoadCommonResource(previous, next);
        loader.LoadResource(next);
        return waitForLoads();
    }

    // Decoding runs on a thread of its own, in real time: the bound is generous for a busy
    // machine and only reached when loading never completes.
    bool waitForLoads()
    {
        ResourceCache& cache = *ResourceCache::GetInstance();
        return harness.runUntilReal([&cache] { return cache.IsLoadingComplete(); }, 60);
    }

    bool hasFrame(const std::string& name) const
    {
        return engine::SpriteFrameCache::getInstance()->getFrame(name) != nullptr;
    }
};

} // namespace

TEST_F(ResourceTest, SceneChangesLoadCountAndUnloadTheRightSheets)
{
    ResourceCache& cache = *ResourceCache::GetInstance();
    AutoResourceLoader& loader = *AutoResourceLoader::GetInstance();
    EXPECT_EQ(loader.commonStems().size(), 5u);
    EXPECT_EQ(loader.autoCommonList(), (std::vector<std::string>{"shared.plist"}));

    // Home: its two sheets, the two once-per-process sheets and the two sheets of the list entry.
    ASSERT_TRUE(changeTo("", "HomeScene", {}));
    EXPECT_EQ(cache.GetLoadTotalCount(), 6u);
    EXPECT_EQ(cache.GetLoadedCount(), 6u);
    EXPECT_TRUE(hasFrame("HomeScene1_frame.png"));
    EXPECT_TRUE(hasFrame("shared1_frame.png"));

    // The level: its sheet, four common stems and the custom entries; an entry that cannot be
    // loaded comes off the total, so the loading screen does not hang on it.
    ASSERT_TRUE(
        changeTo("HomeScene", "GameScene", {"board.plist", "single.plist", "one.plist", "missing.plist"}));
    EXPECT_EQ(cache.GetLoadTotalCount(), 1u + 4u + 3u + 1u + 1u);
    EXPECT_EQ(loader.loadedCommonStems().size(), 4u);
    EXPECT_FALSE(hasFrame("HomeScene0_frame.png"));
    EXPECT_TRUE(hasFrame("board2_frame.png"));
    EXPECT_TRUE(hasFrame("AutoCommon0_frame.png"));

    // The map: the level's own and custom sheets go, and the stems that do not name the map.
    ASSERT_TRUE(changeTo("GameScene", "StageScene", {}));
    EXPECT_EQ(loader.loadedCommonStems(),
              (std::vector<std::string>{"StageSceneGameScene_shared", "StageSceneMap"}));
    EXPECT_FALSE(hasFrame("board0_frame.png"));
    EXPECT_FALSE(hasFrame("GameSceneFx_frame.png"));
    EXPECT_FALSE(hasFrame("single_frame.png"));
    EXPECT_TRUE(hasFrame("AutoCommon1_frame.png"));
    EXPECT_TRUE(hasFrame("StageSceneGameScene_shared_frame.png"));
    // A scene without sheets of its own (its request fails) still completes.
    EXPECT_EQ(cache.GetLoadTotalCount(), 1u);
}

TEST_F(ResourceTest, ARecordedGroupIsCountedAtOnceAndNotLoadedAgain)
{
    ResourceCache& cache = *ResourceCache::GetInstance();
    ASSERT_TRUE(cache.AddResource("board.plist", "GameScene", false));
    cache.SetLoadTotalCount(3);
    ASSERT_TRUE(waitForLoads());
    EXPECT_TRUE(cache.IsCached("board0.plist"));
    EXPECT_FALSE(cache.IsCached("board.plist"));
    ASSERT_TRUE(cache.AddResource("board.plist", "GameScene", false));
    EXPECT_EQ(cache.GetLoadedCount(), 6u);
    EXPECT_EQ(cache.find("board1.plist")->tryCacheTime, 1);
    EXPECT_EQ(cache.find("board1.plist")->firstCacheNode, "GameScene");
    EXPECT_TRUE(cache.IsCached("board.plist"));
    EXPECT_EQ(engine::TextureCache::getInstance()->pendingCount(), 0u);

    cache.RemoveResource("single.plist");
    EXPECT_FALSE(cache.AddResource("nothing.plist", "GameScene", false));
    EXPECT_FALSE(cache.AddResource("", "GameScene", false));
    EXPECT_TRUE(harness.logContains("no res type fit to -1,resName = nothing.plist"));
}

TEST_F(ResourceTest, TheNamedCompletionsCountAndKeepAndTheReportDescribesTheCache)
{
    ResourceCache& cache = *ResourceCache::GetInstance();
    engine::Texture* texture = engine::TextureCache::getInstance()->addImage("one0.webp");
    ASSERT_NE(texture, nullptr);
    Common::PlistCache::PlistLoadingCallback(texture, "one0.plist", false);
    harness.step(); // frames made on the way are let go of at the frame's end
    const auto unkept = texture->referenceCount();
    engine::SpriteFrameCache::getInstance()->removeSheet("one0.plist");
    EXPECT_FALSE(hasFrame("one0_frame.png"));
    Common::PlistCache::PlistLoadingCallback(texture, "one0.plist", true);
    harness.step();
    EXPECT_TRUE(hasFrame("one0_frame.png"));
    EXPECT_EQ(cache.GetLoadedCount(), 2u);
    EXPECT_EQ(texture->referenceCount(), unkept + 1); // kept for the rest of the run
    EXPECT_TRUE(harness.logContains("Load Complete: one0.plist"));
    Common::TextureCache::TextureLoadingCallback(nullptr, "broken.png", true);
    EXPECT_EQ(cache.GetLoadedCount(), 3u); // a failed image still counts
    texture->release();

    ASSERT_TRUE(cache.AddResource("single.plist", "GameScene", false));
    Common::CacheStatistics::GetInstance()->LogCachedResource();
    EXPECT_TRUE(harness.logContains("textures cached: "));
    EXPECT_TRUE(harness.logContains("resName = single.plist, tryCacheTime = 0 , firstCacheNode = GameScene"));
}

TEST(ResourceNames, TypesAndGroupMembers)
{
    const struct
    {
        const char* name;
        int type;
    } cases[] = {{"a.PNG", 2},  {"a.Plist", 0}, {"a.webp", 1},      {"a.pvr", 2},
                 {"a.jpg", -1}, {"noext", -1},  {"dir.v2/file", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(ResourceCache::GetFileType(c.name), c.type) << c.name;
    EXPECT_EQ(ResourceCache::GenPlistGroupPrefix("a.b.plist", 3), "a.b3.plist");
    EXPECT_EQ(ResourceCache::GenPlistGroupPrefix("GameScene", 0), "GameScene0.plist");
    EXPECT_EQ(ResourceCache::GenPlistGroupPrefix("target_icon_#.plist", 1), "target_icon_#1.plist");
    EXPECT_EQ(ResourceCache::GenPlistGroupPrefix("fx%d.plist", 2), "fx2.plist");
    EXPECT_EQ(ResourceCache::GenFileGroupPrefix("a.png", "png", 2), "a2.png");
}

TEST_F(ResourceTest, TheSpriteFactoryReadsLooseImagesAsWebpAndPrefersFrames)
{
    Common::SpriteFactory& factory = *Common::SpriteFactory::GetInstance();
    engine::FileUtils::getInstance()->createDirectory(root.file("single"));
    fixtures::writeSolid(root.file("single/bg.webp"), 4, 4, {1, 2, 3, 255});
    EXPECT_NE(factory.CreateAuto("single/bg.jpg"), nullptr);
    EXPECT_NE(factory.CreateAuto("singlepot/bg.png"), nullptr);
    EXPECT_NE(factory.Create("single/bg.webp", false), nullptr);
    EXPECT_EQ(factory.Create("single/bg.jpg", false), nullptr);
    EXPECT_EQ(factory.GenResName("a.b/c"), "c");
    EXPECT_EQ(factory.GenResName("single/plain"), "plain");

    writeRowSheet("pics", {"pic.webp"}, 4, 4);
    fixtures::writeSolid(root.file("pic.webp"), 8, 8, {0, 0, 0, 255});
    engine::SpriteFrameCache::getInstance()->addSheet("pics.plist");
    engine::Sprite* sprite = factory.CreateAuto("pic.webp");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getFrame(), engine::SpriteFrameCache::getInstance()->getFrame("pic.webp"));
}
