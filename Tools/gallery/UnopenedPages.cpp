// Gallery pages of the screens that the live game does not open: the check-in, the energy shop, the
// waiting layer, the chapter carousel, the chapter level grid, the level icons and the route page.
#include "GalleryPage.h"

#include "SceneSwitch.h"
#include "ScreenServices.h"
#include "UI/Dialog/LayerAddEnergy.h"
#include "UI/Dialog/LayerCheckIn.h"
#include "UI/Map/FBIcon.h"
#include "UI/Map/LayerSelectLevel.h"
#include "UI/Map/SceneStage.h"
#include "UI/Map/SelectChapterLayer.h"
#include "UI/Map/SetMapLayer.h"
#include "UI/Map/UIWaitingLayer.h"

#include "support/GameDriver.h"

#include "Engine/scene/Director.h"

#include <cstdio>
#include <functional>

namespace
{

using testsupport::EngineHarness;

// Used after adding a node to the map, and again where a page changes something afterwards.
constexpr float kSettleSeconds = 2.0f;
constexpr int kPopupZOrder = 6;

// Opens the map, adds what `make` builds to the map layer and lets it settle.
CSceneStage* overMap(gallery::Context& ctx, const std::function<engine::Node*()>& make)
{
    EngineHarness& harness = *ctx.harness;
    engine::Director::getInstance()->replaceScene(GoToMapScene());
    harness.step();
    // Each page here treats the null result as a sign to leave without taking pictures.
    if (!testsupport::waitForSceneInRealTime(harness, "StageScene"))
    {
        std::fprintf(stderr, "the map did not open\n");
        return nullptr;
    }
    harness.runFor(1);
    CSceneStage* map = CSceneStage::getInstance();
    // `make` runs only once the map exists. It may return null, in which case the map is left as
    // it is; the level grid page relies on that.
    if (map)
        if (engine::Node* node = make())
            map->addChild(node, kPopupZOrder);
    harness.runFor(kSettleSeconds);
    return map;
}

// Stores results for the levels below `level`, not for `level` itself. playTo(3) stores 1000 and 2
// for level 1, then 2000 and 3 for level 2; the last value cycles through 2, 3, 1.
void playTo(int level)
{
    for (int l = 1; l < level; ++l)
        CDataSave::getInstance()->updateStageData(l, 1000 * l, 1 + l % 3);
}

} // namespace

GALLERY_PAGE(checkin)
{
    if (!overMap(ctx, [] { return LayerCheckIn::create(); }))
        return;
    ctx.shoot("checkin");
    testsupport::tapNode(*ctx.harness, "cellPanel_0");
    // A short wait, to catch the banner before the longer wait below shows the state that follows.
    ctx.harness->runFor(0.6f);
    ctx.shoot("checkin_banner");
    ctx.harness->runFor(kSettleSeconds);
    ctx.shoot("checkin_taken");
}

GALLERY_PAGE(energy_shop)
{
    if (!overMap(ctx, [] { return CLayerAddEnergy::create(); }))
        return;
    ctx.shoot("energy_shop");
    const char* video = "playVideoSuccess";
    // Sends the message directly, so no video has to be played to reach the cooling look.
    Common::NotificationCenter::getInstance()->broadcast(video);
    ctx.harness->runFor(1.2f);
    ctx.shoot("energy_shop_cooling");
}

GALLERY_PAGE(waiting)
{
    if (!overMap(ctx,
                 []
                 {
                     // The layer is stored in the global pointer as well as returned; overMap then
                     // adds it to the map.
                     uiWaitingLayer = UIWaitingLayer::create();
                     return uiWaitingLayer;
                 }))
        return;
    ctx.shoot("waiting");
}

GALLERY_PAGE(chapters)
{
    // Progress and the shown level are set before overMap, so they are in place when the map
    // opens.
    playTo(70);
    DefaultShow_LevelID = 70;
    if (!overMap(ctx, [] { return SelectChapterLayer::create(); }))
        return;
    ctx.shoot("chapters");
}

GALLERY_PAGE(level_grid)
{
    playTo(40);
    DefaultShow_LevelID = 20;
    Show_LevelSelectChapter = 1;
    // No popup is added; the page needs the map itself, which opens its own grid.
    CSceneStage* map = overMap(ctx, [] { return nullptr; });
    if (!map)
        return;
    map->showLevelSelect();
    // The wait inside overMap was over before the grid opened, so it needs one of its own.
    ctx.harness->runFor(kSettleSeconds);
    ctx.shoot("level_grid");
}

GALLERY_PAGE(level_icons)
{
    playTo(3);
    DefaultShow_LevelID = 3;
    const bool shown = overMap(ctx,
                               []
                               {
                                   // overMap adds a single node, so the icons are gathered under
                                   // one parent.
                                   auto* row = engine::Node::create();
                                   const engine::Vec2 centre = VisibleRect::center();
                                   for (int level = 1; level <= 4; ++level)
                                   {
                                       LevelIcon* icon = LevelIcon::create(level);
                                       // Four icons 250 apart around the centre: levels 1 to 4
                                       // land at -375, -125, 125 and 375. Only levels 1 and 2 have
                                       // stored results.
                                       icon->setPosition(centre + engine::Vec2((level - 2.5f) * 250, -100));
                                       row->addChild(icon);
                                   }
                                   PlayerIcon* player = PlayerIcon::create(nullptr);
                                   player->setPosition(centre + engine::Vec2(0, 250));
                                   row->addChild(player);
                                   return row;
                               });
    if (!shown)
        return;
    ctx.shoot("level_icons");
}

GALLERY_PAGE(route_page)
{
    if (!overMap(ctx, [] { return SetMapLayer::create(); }))
        return;
    ctx.shoot("route_page");
}

GALLERY_PAGE(friend_icons)
{
    // Pictures from a closed loopback port: the frames show their empty look.
    static FBUserData friends[] = {{"1", "Maren", "http://127.0.0.1:9/1.png"},
                                   {"2", "Tobiah", "http://127.0.0.1:9/2.png"}};
    FBIcon* second = nullptr;
    const bool shown =
        overMap(ctx,
                [&second]
                {
                    auto* list = engine::Node::create();
                    for (int i = 0; i < 2; ++i)
                    {
                        // The icon is given a pointer into the static array, which outlasts this
                        // page.
                        FBIcon* icon = FBIcon::create(&friends[i]);
                        icon->setPosition(VisibleRect::center() + engine::Vec2(0, 120 - 240 * i));
                        list->addChild(icon);
                        // Overwritten on each pass, so it ends as the last icon. Capturing it by
                        // reference works because overMap calls the function before it returns.
                        second = icon;
                    }
                    return list;
                });
    if (!shown)
        return;
    // The second friend is left out: its look turns to unchecked.
    if (second)
        second->onIconClick(second, KVZButton::Released);
    ctx.harness->step(2);
    ctx.shoot("friend_icons");
}
