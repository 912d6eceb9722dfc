// Gallery pages of start-up, the home screen, the map and the dialogs.
#include "GalleryPage.h"

#include "SceneSwitch.h"
#include "ScreenServices.h"
#include "UI/Dialog/AddMoveAd.h"
#include "UI/Dialog/GameLoseLayer.h"
#include "UI/Dialog/GameWinLayer.h"
#include "UI/Dialog/LayerAdsGift.h"
#include "UI/Dialog/LayerPause.h"
#include "UI/Dialog/LayerRate.h"
#include "UI/Dialog/ReadyLayer.h"
#include "UI/Game/BeginTarget.h"
#include "UI/Game/GuideSteps.h"
#include "UI/Map/SceneStage.h"

#include "Match/control/GameDirector.h"

#include "support/GameDriver.h"

#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"

#include <functional>

namespace
{

using testsupport::EngineHarness;

// Long enough for any dialog's entry, button pop-in and star animation to end.
constexpr float kSettleSeconds = 2.5f;
constexpr int kLevelBehindDialogs = 5;
constexpr int kBannerWaitFrames = 600;
// Past the banner's slide in, within its stay.
constexpr float kBannerSlideSeconds = 0.6f;
constexpr int kGiftMoves = 3;
// Grown and held, not yet flown.
constexpr float kGiftGrownSeconds = 0.4f;

EngineHarness& harnessOf(gallery::Context& ctx)
{
    return *ctx.harness;
}

bool openMap(EngineHarness& harness)
{
    return testsupport::tapNode(harness, "start_game_btn") &&
           testsupport::waitForSceneInRealTime(harness, "StageScene");
}

// Opens a level past the tutorials, so that no guide covers what the page shows.
bool openLevelBehindDialogs(EngineHarness& harness)
{
    Play_LevelID = kLevelBehindDialogs;
    CDataSave::getInstance()->setGuideStep(kGuideStepsDone);
    engine::Director::getInstance()->replaceScene(GoToGameScene());
    harness.step();
    return testsupport::waitForSceneInRealTime(harness, "GameScene");
}

BeginTarget* findBanner()
{
    return testsupport::findNodeOfType<BeginTarget>(engine::Director::getInstance()->getRunningScene());
}

// The map as the save leaves it, once its opening has settled.
void shootMap(gallery::Context& ctx, const char* name)
{
    EngineHarness& harness = harnessOf(ctx);
    if (!openMap(harness))
        return;
    harness.runFor(1);
    ctx.shoot(name);
}

// The level scene with a dialog of the level on top, as the level shows it.
void showOverLevel(gallery::Context& ctx, const char* name, int z, const std::function<engine::Node*()>& make)
{
    EngineHarness& harness = harnessOf(ctx);
    if (!openLevelBehindDialogs(harness))
        return;
    harness.runFor(1);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* level = scene->getChildren().empty() ? scene : scene->getChildren().front().get();
    if (engine::Node* dialog = make())
        level->addChild(dialog, z);
    harness.runFor(kSettleSeconds);
    ctx.shoot(name);
}

} // namespace

GALLERY_PAGE(loading)
{
    EngineHarness& harness = harnessOf(ctx);
    engine::Director::getInstance()->replaceScene(GoToMapScene());
    harness.step(40);
    ctx.shoot("loading");
}

GALLERY_PAGE(home)
{
    harnessOf(ctx).runFor(1);
    ctx.shoot("home");
}

GALLERY_PAGE(settings)
{
    EngineHarness& harness = harnessOf(ctx);
    testsupport::tapNode(harness, "game_home_facebook_btn");
    harness.runFor(1);
    ctx.shoot("settings");
    testsupport::tapNode(harness, "game_option_button_help");
    harness.runFor(1.5f);
    ctx.shoot("help");
    const engine::Vec2 centre = VisibleRect::center();
    for (const char* page : {"help_page2", "help_page3"})
    {
        harness.drag(centre + engine::Vec2(300, 0), centre - engine::Vec2(300, 0), 12);
        harness.runFor(1);
        ctx.shoot(page);
    }
}

GALLERY_PAGE(map)
{
    shootMap(ctx, "map");
}

GALLERY_PAGE(map_progress)
{
    // A player two and a half chapters in, with stars of every count behind them.
    for (int level = 1; level < 160; ++level)
        CDataSave::getInstance()->updateStageData(level, 1000 * level, 1 + level % 3);
    shootMap(ctx, "map_progress");
}

GALLERY_PAGE(ready)
{
    EngineHarness& harness = harnessOf(ctx);
    if (!openMap(harness))
        return;
    harness.runFor(1);
    CDataSave::getInstance()->setSelectLevel(1);
    if (CSceneStage* map = CSceneStage::getInstance())
        if (auto* dialog = ReadyLayer::create())
            map->addChild(dialog, 6);
    harness.runFor(kSettleSeconds);
    ctx.shoot("ready");
}

GALLERY_PAGE(gift)
{
    EngineHarness& harness = harnessOf(ctx);
    if (!openMap(harness))
        return;
    engine::Director::getInstance()->getRunningScene()->addChild(LayerAdsGift::create(), 100);
    harness.runFor(1);
    ctx.shoot("gift");
    testsupport::tapNode(harness, "getBtn");
    harness.runFor(kSettleSeconds);
    ctx.shoot("gift_opened");
}

// The banner that opens the level, once it has slid in.
GALLERY_PAGE(level_start)
{
    EngineHarness& harness = harnessOf(ctx);
    if (!openLevelBehindDialogs(harness))
        return;
    for (int frame = 0; frame < kBannerWaitFrames && !findBanner(); ++frame)
        harness.step();
    harness.runFor(kBannerSlideSeconds);
    ctx.shoot("level_start");
}

// The gift's extra moves, grown in the middle of the level as the banner leaves, before they fly.
GALLERY_PAGE(level_gift_moves)
{
    EngineHarness& harness = harnessOf(ctx);
    CDataSave::getInstance()->setAddStep(kGiftMoves);
    if (!openLevelBehindDialogs(harness))
        return;
    int frame = 0;
    for (; frame < kBannerWaitFrames && !findBanner(); ++frame)
        harness.step();
    for (; frame < 2 * kBannerWaitFrames && findBanner(); ++frame)
        harness.step();
    harness.runFor(kGiftGrownSeconds);
    ctx.shoot("level_gift_moves");
}

GALLERY_PAGE(win)
{
    showOverLevel(ctx, "win", 10, [] { return GameWinLayer::create(1, 3, 12840); });
}

GALLERY_PAGE(win_one_star)
{
    showOverLevel(ctx, "win_one_star", 10, [] { return GameWinLayer::create(1, 1, 3120); });
}

GALLERY_PAGE(lose)
{
    showOverLevel(ctx, "lose", 10,
                  []
                  {
                      // Two missions, one met and one short, whatever level the scene loaded.
                      GameDirector* director = GameDirector::getInstance();
                      if (director->getMissionTarget()->empty())
                      {
                          *director->getMissionTarget() = {{1, 12}, {3, 20}};
                          *director->getMissionProgress() = {{1, 12}, {3, 9}};
                      }
                      return GameLoseLayer::create(1, 2450);
                  });
}

GALLERY_PAGE(continue_offer)
{
    showOverLevel(ctx, "continue", 200, [] { return AddMoveAd::create(); });
}

GALLERY_PAGE(rate)
{
    showOverLevel(ctx, "rate", 4, [] { return LayerRate::create(); });
}

GALLERY_PAGE(pause)
{
    showOverLevel(ctx, "pause", 4, [] { return CLayerPause::create(); });
}
