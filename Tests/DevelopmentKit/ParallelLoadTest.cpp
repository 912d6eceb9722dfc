// The parallel preloader's counts, cancellations and unloading, and the skeleton sheet cache.
#include "DevelopmentKit/Resource/ParallelLoad.h"
#include "Common/Notification/NotificationCenter.h"
#include "DevelopmentKit/Resource/SpineCache.h"
#include "Engine/render/TextureCache.h"
#include "KitFixture.h"

class ParallelLoadTest : public ToolkitTest
{
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        // The counts and the list of loaded sheets are static and outlive a test, so whatever an
        // earlier one left is cleared first.
        ParallelLoad::unLoad();
        // Group members are numbered from 0 without a gap. "alone" has no number and stands for a
        // sheet outside any group.
        for (int i = 0; i < 3; ++i)
            writeSheet(dir.file("group" + std::to_string(i)), "group_frame_" + std::to_string(i) + ".png");
        writeSheet(dir.file("alone"), "alone_frame.png");
    }
    void writeSheet(const std::string& stem, const std::string& frame)
    {
        fixtures::writeSolid(stem + ".webp", 16, 16, engine::Color4B{255, 0, 0, 255});
        // The sheet names its image by file name alone, the part after the last '/'. A stem
        // without a slash is used whole, since npos + 1 wraps to 0.
        fixtures::writeSheet(stem + ".plist", stem.substr(stem.rfind('/') + 1) + ".webp", 16, 16,
                             {{frame, 0, 0, 16, 16}});
    }
    // Completes the pending loads in two steps: the workers finish first, then one frame hands
    // their results over. Until that frame has run, the tests still see the sheets as not loaded.
    void deliver()
    {
        engine::TextureCache::getInstance()->waitForWorkers();
        harness->step();
    }
    static bool hasFrame(const std::string& name)
    {
        return engine::SpriteFrameCache::getInstance()->getFrame(name) != nullptr;
    }
};

TEST_F(ParallelLoadTest, AGroupIsRequestedCountedAndRegisteredAsItArrives)
{
    const auto requested = ParallelLoad::parallelLoadPlist((dir.path() + "group%d.plist").c_str());
    EXPECT_EQ(requested.size(), 3u);
    // The total rises when a sheet is requested, not when it arrives, so isOK() stays false until
    // all three are in.
    EXPECT_EQ(ParallelLoad::RES_NUM_COUNT, 3);
    EXPECT_FALSE(ParallelLoad::isOK());
    deliver();
    EXPECT_TRUE(ParallelLoad::isOK());
    EXPECT_EQ(ParallelLoad::hasLoadedVec.size(), 3u);
    EXPECT_TRUE(hasFrame("group_frame_2.png"));

    const auto alone = ParallelLoad::parallelLoadPlist((dir.path() + "alone.plist").c_str());
    EXPECT_EQ(alone.size(), 4u); // every sheet since the last unload
    // The total keeps growing across calls: 3 from the group and 1 more make 4.
    EXPECT_EQ(ParallelLoad::RES_NUM_COUNT, 4);
    deliver();

    const auto removed = ParallelLoad::unLoad();
    EXPECT_EQ(removed.size(), 4u);
    EXPECT_FALSE(hasFrame("group_frame_0.png"));
    EXPECT_EQ(ParallelLoad::RES_NUM_COUNT, 0);
    // With nothing requested and nothing loaded the counts are equal, which reads as finished.
    EXPECT_TRUE(ParallelLoad::isOK());
}

TEST_F(ParallelLoadTest, UnloadingCancelsWhatIsPendingAndLateArrivalsRegisterNothing)
{
    // One sheet is fully loaded and two are still on their way when the unload comes.
    ParallelLoad::parallelLoadPlist((dir.path() + "group0.plist").c_str());
    deliver();
    ParallelLoad::parallelLoadPlist((dir.path() + "group1.plist").c_str());
    ParallelLoad::parallelLoadPlist((dir.path() + "group2.plist").c_str());
    const auto removed = ParallelLoad::unLoad();
    // Only the sheet that had arrived is reported as removed; the two cancelled requests are not
    // in the result.
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0], dir.path() + "group0.plist");
    // Gives the cancelled loads their chance to finish, so that the checks below would notice a
    // frame registered too late.
    deliver();
    EXPECT_FALSE(hasFrame("group_frame_1.png"));
    EXPECT_FALSE(hasFrame("group_frame_2.png"));
    EXPECT_EQ(ParallelLoad::RES_CUR_NUM, 0);

    // A late arrival after the stop only drops its texture.
    ParallelLoad::parallelLoadCallBak(nullptr, dir.path() + "group1.plist", dir.path() + "group1.webp");
    // The callback was called by hand with a null texture; it must neither raise the count nor add
    // the sheet to the list.
    EXPECT_EQ(ParallelLoad::RES_CUR_NUM, 0);
    EXPECT_TRUE(ParallelLoad::hasLoadedVec.empty());
}

// A name is the caller's text: only its "%d" is numbered, any other '%' stays as it is.
TEST_F(ParallelLoadTest, OtherPercentSignsInAGroupNameAreKeptAsTheyStand)
{
    for (int i = 0; i < 2; ++i)
        writeSheet(dir.file("odd%s_%x" + std::to_string(i)), "odd_frame_" + std::to_string(i) + ".png");
    // Passed whole to a printf-style function, this name would make "%s" take the number for a
    // pointer. Only "%d" may be replaced, giving odd%s_%x0.plist and odd%s_%x1.plist.
    const auto loaded = ParallelLoad::loadPlist((dir.path() + "odd%s_%x%d.plist").c_str());
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1], dir.path() + "odd%s_%x1.plist");
    // Unloading expands the same pattern as loading, so one entry removes both sheets.
    EXPECT_EQ(ParallelLoad::unloadSpeRes({dir.path() + "odd%s_%x%d.plist"}).size(), 2u);
    EXPECT_FALSE(hasFrame("odd_frame_0.png"));
}

TEST_F(ParallelLoadTest, SingleImagesAreOnlyLoggedWhateverTheirExtension)
{
    fixtures::writeSolid(dir.file("single.png"), 4, 4, engine::Color4B{0, 0, 255, 255});
    ParallelLoad::parallelLoadSingle(dir.file("single.png").c_str());
    // A file that does not exist must not disturb the counts either.
    ParallelLoad::parallelLoadSingle(dir.file("missing.png").c_str());
    deliver();
    EXPECT_TRUE(harness->logContains("load single res " + dir.file("single.png") + " ok"));
    EXPECT_EQ(ParallelLoad::RES_NUM_COUNT, 0);
    EXPECT_TRUE(ParallelLoad::hasLoadedVec.empty());

    // Unlike the parallel variant, this call has registered the frames by the time it returns; no
    // deliver() is needed.
    const auto loaded = ParallelLoad::loadPlist((dir.path() + "group%d.plist").c_str());
    EXPECT_EQ(loaded.size(), 3u);
    EXPECT_TRUE(hasFrame("group_frame_1.png"));
    EXPECT_EQ(ParallelLoad::unloadSpeRes({dir.path() + "group%d.plist"}).size(), 3u);
    EXPECT_FALSE(hasFrame("group_frame_1.png"));
}

TEST_F(ParallelLoadTest, SkeletonSheetsAreCountedPerAnimationAndAnnounced)
{
    const std::string key = dir.path() + "hero";
    // The cache is given the key without a suffix and finds the sheet under the key followed by
    // "#0".
    fixtures::writeSolid(key + "#0.webp", 16, 16, engine::Color4B{0, 255, 0, 255});
    fixtures::writeSheet(key + "#0.plist", "hero#0.webp", 16, 16, {{"hero_arm.png", 0, 0, 16, 16}});
    // Declared before the observer, which refers to it, and so destroyed after it.
    std::vector<std::string> notices;
    Common::Observer observer("spine_" + key, [&notices](Common::MsgType, std::string name, void*)
                              { notices.push_back(name); });
    SpineCache* cache = SpineCache::shared();
    cache->preload("a", "b", key.c_str(), true);
    cache->preload("a", "b", key.c_str(), true); // still loading: no notice yet
    EXPECT_TRUE(notices.empty());
    ASSERT_NE(cache->find(key), nullptr);
    // Both calls count as uses although the sheet is loaded once, and its arrival sends a single
    // notice for the two.
    EXPECT_EQ(cache->find(key)->count, 2);
    deliver();
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_TRUE(hasFrame("hero_arm.png"));
    cache->preload("a", "b", key.c_str(), true); // arrived: announced at once
    EXPECT_EQ(notices.size(), 2u);

    // Three preloads need three clears. The count goes from 3 to 1 here and the frames stay; the
    // third clear brings it to 0 and drops the sheet with its entry.
    cache->clear(key.c_str());
    cache->clear(key.c_str());
    EXPECT_TRUE(hasFrame("hero_arm.png"));
    cache->clear(key.c_str());
    EXPECT_FALSE(hasFrame("hero_arm.png"));
    EXPECT_EQ(cache->find(key), nullptr);
    // Clearing an unknown key has to be harmless.
    cache->clear("not there");

    cache->preload(nullptr, nullptr, "never_loaded", false);
    cache->preload(nullptr, nullptr, "never_loaded", true); // only counted
    EXPECT_EQ(cache->find("never_loaded")->count, 2);
    // Drops entries whatever their count, here one that still stands at 2.
    cache->clearAll();
    EXPECT_EQ(cache->find("never_loaded"), nullptr);

    // A skeleton whose files are missing gives null and leaves its path in the log, so callers
    // must check the result.
    EXPECT_EQ(cache->getSkeletonAnimation((dir.path() + "nothing").c_str(), nullptr), nullptr);
    EXPECT_TRUE(harness->logContains(dir.path() + "nothing"));
}
