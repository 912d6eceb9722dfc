// The screens that no button of the game opens, opened over the real map and driven by touches and
// keys: the check-in, the energy shop with its waiting layer, the chapter carousel, the level grid
// and the popup stack.
#include "DevelopmentKit/Widget/KVZLabel.h"
#include "SceneSwitch.h"
#include "ScreenServices.h"
#include "UI/Dialog/LayerAddEnergy.h"
#include "UI/Dialog/LayerCheckIn.h"
#include "UI/Dialog/LayerSetting.h"
#include "UI/Dialog/PopupLayerManager.h"
#include "UI/Dialog/ReadyLayer.h"
#include "UI/Map/FBIcon.h"
#include "UI/Map/LayerSelectLevel.h"
#include "UI/Map/SceneStage.h"
#include "UI/Map/SelectChapterLayer.h"
#include "UI/Map/SetMapLayer.h"
#include "UI/Map/UIWaitingLayer.h"

#include "LaunchedGame.h"
#include "support/GameDriver.h"

#include "DevelopmentKit/Listener/ManagerListener.h"
#include "Engine/base/Clock.h"
#include "Engine/io/UserDefault.h"
#include "Engine/render/Label.h"
#include "Engine/scene/Director.h"
#include "Engine/widget/PageView.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace
{

// Tests that put a waiting layer over an open dialog add it one above this order.
constexpr int kPopupZOrder = 6;
constexpr int64_t kDayMilliseconds = 24LL * 3600 * 1000;
// Long enough for any entry or exit move.
constexpr float kSettle = 0.8f;
// An upper bound only: the wait returns as soon as its condition holds, so the full minute passes
// only when the map never comes up.
constexpr double kLoadWallSeconds = 60;
// Touches find a node by where it was drawn: the new scene is drawn before it is touched.
constexpr int kFramesToSettle = 3;

// The game is launched during this file's static initialisation and shared by all tests here. Save
// data, the global level to show and singletons therefore carry over from one test to the next.
LaunchedGame* const launched = launchOnce("rewards");

// Fixture that gives each test a newly entered map over the shared game. Only the scene, the map
// pointer, the level to show and the list of host calls start afresh; progress and energy stay as
// earlier tests left them.
class Unopened : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test opens a fresh map over whatever the last one left.
        DefaultShow_LevelID = 1;
        engine::Director::getInstance()->replaceScene(GoToMapScene());
        // The scene change takes effect in a frame. Without this one, the wait below could be
        // satisfied at once by the StageScene that the previous test left running.
        game().step();
        // The loading scene waits for texture loads on engine threads, which take wall-clock time.
        ASSERT_TRUE(game().runUntilReal([] { return runningSceneName() == "StageScene"; }, kLoadWallSeconds));
        game().step(kFramesToSettle);
        game().runFor(0.6f);
        // Fetched only once the new scene runs, because each test has its own stage. The pointer
        // is plain and owns nothing.
        map = CSceneStage::getInstance();
        ASSERT_TRUE(map);
        // Drops the host calls made while the map was loading, so that countCalls in a test sees
        // only what the test itself caused.
        game().host().clearCalls();
    }
    // Some tests pin the clock and push it minutes or a whole day ahead. This also runs after a
    // failed ASSERT, so the moved time does not reach the next test.
    void TearDown() override { engine::Clock::unpin(); }

    EngineHarness& game() { return launched->harness(); }
    // Adds the dialog to the map and runs its entry move to the end, so that a tap sent afterwards
    // finds the buttons where they come to rest. The same pointer is returned with its own type,
    // which lets a test create and open a dialog in one expression.
    template <typename Dialog>
    Dialog* openOverMap(Dialog* dialog)
    {
        map->addChild(dialog, kPopupZOrder);
        game().runFor(kSettle);
        return dialog;
    }
    // Sends the key and then waits long enough for an exit move, so a caller may check right away
    // that a dialog is gone.
    void pressBack()
    {
        game().pressKey(engine::KeyCode::Back);
        game().runFor(kSettle);
    }
    static int energy() { return CDataSave::getInstance()->getPlayerEnergy(); }
    // Plays the part of the platform, which reports videos, purchases and restores by such texts.
    // Listeners act within the call: the tests read the changed energy or pointer with no frame in
    // between.
    static void broadcast(const char* text) { Common::NotificationCenter::getInstance()->broadcast(text); }

    CSceneStage* map = nullptr;
};

} // namespace

TEST_F(Unopened, CheckInGrantsItsAwardOnceAndAgainTheNextDay)
{
    // From here the clock moves by the harness's frames and by explicit advances, not with the
    // wall clock, so "the same day" and "the next day" are under the test's control.
    engine::Clock::pin(engine::Clock::nowMilliseconds());
    auto* dialog = openOverMap(LayerCheckIn::create());
    bool open = false;
    int days = 0, type = 0;
    CDataSave::getInstance()->getCheckInData(open, days, type);
    ASSERT_TRUE(open) << "a fresh player can check in";
    EXPECT_EQ(dialog->getDaysTaken(), days);
    // The number of days taken doubles as the index of today's cell. With 0 days taken, cell 0 is
    // the one to tap, and after the tap the count is 1.
    const int today = days;
    ASSERT_LT(today, static_cast<int>(dialog->getDayCells().size()));
    KVZButton* cell = dialog->getDayCells()[today];
    EXPECT_TRUE(cell->getEnable());
    ASSERT_TRUE(dialog->getHighlight());
    EXPECT_EQ(dialog->getHighlight()->getPosition(), cell->getPosition());

    const int before = energy();
    tapNode(game(), cell);
    // Long enough for the award to be granted, yet short enough that the success banner is still
    // crossing when the back key is tried below.
    game().runFor(0.3f);
    EXPECT_GT(energy(), before) << "the first day's award is energy";
    EXPECT_EQ(dialog->getDaysTaken(), today + 1);
    EXPECT_FALSE(cell->getEnable());
    EXPECT_TRUE(cell->getChildByName("checkSprite")->isVisible());
    EXPECT_FALSE(dialog->getHighlight()->isVisible());

    // The banner blocks the back key and every cell until it has crossed the screen.
    const int afterClaim = energy();
    pressBack();
    EXPECT_TRUE(findNode("LayerCheckIn")) << "the back key closed the dialog under the banner";
    tapNode(game(), cell);
    // Outlasts the banner. The guard goes with it, so the next back key closes the dialog.
    game().runFor(3.5f);
    EXPECT_EQ(energy(), afterClaim) << "a second tap granted the award again";

    pressBack();
    EXPECT_FALSE(findNode("LayerCheckIn"));

    // The same day opens nothing; the next day opens the next cell.
    auto* again = openOverMap(LayerCheckIn::create());
    EXPECT_FALSE(again->isCheckInOpen());
    EXPECT_FALSE(again->getHighlight());
    for (KVZButton* each : again->getDayCells())
        EXPECT_FALSE(each->getEnable());
    pressBack();

    // Only the clock moves: no frame runs during the jump. The dialog created next reads the new
    // day when it is built.
    engine::Clock::advance(kDayMilliseconds);
    auto* tomorrow = openOverMap(LayerCheckIn::create());
    ASSERT_TRUE(tomorrow->isCheckInOpen());
    // One cell further than the first claim, since one more day has been taken. The bounds-checked
    // at() throws if the award row ends there.
    KVZButton* next = tomorrow->getDayCells().at(today + 1);
    EXPECT_TRUE(next->getEnable());
    tapNode(game(), next);
    game().runFor(0.3f);
    EXPECT_EQ(tomorrow->getDaysTaken(), today + 2);
    EXPECT_NE(energy(), afterClaim);
    game().runFor(3.5f);
    pressBack();
    EXPECT_FALSE(findNode("LayerCheckIn"));
}

TEST_F(Unopened, CheckInAwardsWithoutPicturesGetAStandInAndNoBannerText)
{
    // An award is written as a key and an amount joined by an equals sign, and both lookups depend
    // on the pair. A pair without a picture gives an empty name, not an error, so callers have to
    // cope with an empty one.
    EXPECT_EQ(LayerCheckIn::getIconWithAward("Energy=15"), "game_reward_icon_box2.png");
    EXPECT_EQ(LayerCheckIn::getSuccessIconWithAward("EnergyTime=8"), "game_reward_receive_txt_day7.png");
    EXPECT_EQ(LayerCheckIn::getIconWithAward("PermanentEnergy=1"), "");
    EXPECT_EQ(LayerCheckIn::getSuccessIconWithAward("Energy=6"), "");

    auto* dialog = openOverMap(LayerCheckIn::create());
    const size_t before = dialog->getChildrenCount();
    // Called directly, so the banner appears without a claim and the saved check-in data plays no
    // part.
    dialog->showCheckInSuccess("Energy=6");
    ASSERT_EQ(dialog->getChildrenCount(), before + 2) << "a touch guard and the banner";
    // The banner is added after the touch guard, so it is the last child.
    engine::Node* banner = dialog->getChildren().back().get();
    EXPECT_TRUE(banner->getChildren().empty()) << "an unknown award has no banner text";
    game().runFor(3.5f);
    EXPECT_EQ(dialog->getChildrenCount(), before);
    pressBack();
}

TEST_F(Unopened, ShopVideoGrantsOneEnergyBeyondTheCapAndStartsItsCoolDown)
{
    engine::Clock::pin(engine::Clock::nowMilliseconds());
    // The end of the cool-down is stored in the user defaults and would outlive an earlier test.
    // It is cleared before the shop is created, so the video row starts out enabled.
    engine::UserDefault::getInstance()->setIntegerForKey("videoGetEnergyEnd", 0);
    CDataSave::getInstance()->checkVideoGetEnergy();
    auto* shop = openOverMap(CLayerAddEnergy::create());
    ASSERT_EQ(shop->getRowButtons().size(), 10u);
    KVZButton* video = shop->getRowButtons().front();
    // The video row comes first in the list but carries tag 10, while the row at index 1 has tag
    // 1. Index and tag are not interchangeable.
    ASSERT_EQ(video->getTag(), 10);
    ASSERT_TRUE(video->getEnable()) << "the host has a video and no cool-down runs";

    tapNode(game(), video);
    game().step();
    // The tap only asks the host to play a video. Energy is granted by the playVideoSuccess
    // broadcast, which the test sends itself.
    EXPECT_EQ(game().host().countCalls("playVideo"), 1);

    const int before = energy();
    broadcast("playVideoSuccess");
    EXPECT_EQ(energy(), before + 1);
    broadcast("playVideoSuccess");
    EXPECT_EQ(energy(), before + 2) << "each video grants one, past the cap";
    EXPECT_GT(energy(), Energy_MaxLimit);

    engine::Clock::advance(1000);
    // A little over a second of frames lets the shop bring its row up to date with the moved
    // clock.
    game().runFor(1.1f);
    EXPECT_FALSE(video->getEnable());
    ASSERT_TRUE(shop->getVideoLabel()->isVisible());
    // The harness's frames move the clock on too: a second or two of the 360 have gone.
    EXPECT_GT(Energy_VideoRemain, 355);
    EXPECT_LT(Energy_VideoRemain, 360);
    // The label shows minutes and seconds. With 357 seconds left, 357 - 300 = 57 gives "05:57".
    // The bounds above keep the rest between 56 and 59, so it has two digits and needs no padding.
    EXPECT_EQ(shop->getVideoLabel()->getString(), "05:" + std::to_string(Energy_VideoRemain - 300));

    // The cool-down ends after its 360 seconds and the video is offered again.
    engine::Clock::advance(360 * 1000);
    game().runFor(1.1f);
    EXPECT_TRUE(video->getEnable());
    EXPECT_FALSE(shop->getVideoLabel()->isVisible());

    pressBack();
    EXPECT_FALSE(findNode("AddEnergyLayer"));
    // Taken after the shop has closed, so the last broadcast is measured alone. A listener left
    // registered would raise the energy here.
    const int closed = energy();
    broadcast("playVideoSuccess");
    EXPECT_EQ(energy(), closed) << "a closed shop hears nothing";
}

TEST_F(Unopened, ShopRowsWithoutTheirStoreItemShowNoPriceAndReportNothing)
{
    auto* shop = openOverMap(CLayerAddEnergy::create());
    KVZButton* priced = shop->getRowButtons().at(1);
    ASSERT_EQ(priced->getTag(), 1);
    // The precondition of this test: the game data holds no item for this row. With an item
    // present, a price label would be expected and the loop below would be wrong.
    ASSERT_FALSE(CDataGame::getInstance()->getFixedTypeIDIapData(1, 1));
    for (const auto& child : priced->getChildren())
        EXPECT_FALSE(dynamic_cast<KVZLabel*>(child.get())) << "a price label without an item row";
    // The handler is called directly, so it runs whether or not the row would take a touch. It has
    // to cope with the missing item itself.
    shop->onClickAddEnergyButton(priced, KVZButton::Released);
    EXPECT_EQ(game().host().countCalls("setResumeAdOffNextTime"), 0);

    // A purchase result ends the waiting layer; a permanent purchase closes the shop.
    uiWaitingLayer = UIWaitingLayer::create();
    map->addChild(uiWaitingLayer, kPopupZOrder + 1);
    broadcast("purchaseCanceled");
    EXPECT_EQ(uiWaitingLayer, nullptr);
    // A cancelled purchase ends only the wait: the shop is still attached to the map.
    EXPECT_FALSE(findNode("AddEnergyLayer")->getParent() == nullptr);
    broadcast("purchasePermanentEnergy");
    pressBack(); // ignored while the shop slides out
    // Gives the exit move further time, so the check below does not depend on how the ignored key
    // and the slide overlap.
    game().runFor(kSettle);
    EXPECT_FALSE(findNode("AddEnergyLayer"));
}

// The settings dialog's restore: with no purchase manager nothing is asked and no waiting layer
// goes up, since no result would come to take it down; a restore result takes down one that is up.
TEST_F(Unopened, SettingsRestoreLeavesNoWaitingLayerBehind)
{
    auto* settings = openOverMap(CLayerSetting::create());
    ASSERT_TRUE(findNode("restoreBtn"));
    EXPECT_FALSE(findNode("restoreBtn")->isVisible());
    // The button is hidden and a tap could not reach it, so the handler is called directly. It
    // gets no sender and must not rely on one.
    settings->onClickRestore(nullptr, KVZButton::Released);
    game().runFor(kSettle);
    EXPECT_EQ(uiWaitingLayer, nullptr);
    const bool music = VoiceControl::shared()->getMusicEnable();
    ASSERT_TRUE(tapNode(game(), "m_btnMusic"));
    EXPECT_NE(VoiceControl::shared()->getMusicEnable(), music) << "the dialog still takes touches";
    // The second tap puts the music setting back, since later tests share it.
    ASSERT_TRUE(tapNode(game(), "m_btnMusic"));

    for (const char* result : {"restoreSuccess", "restoreFailure"})
    {
        UIWaitingLayer::showOver(map, kPopupZOrder + 1);
        ASSERT_NE(uiWaitingLayer, nullptr);
        // An unrelated broadcast, to show that the layer does not come down on just any text.
        broadcast("applicationWillEnterForeground");
        EXPECT_NE(uiWaitingLayer, nullptr) << "only a restore result ends the wait";
        broadcast(result);
        EXPECT_EQ(uiWaitingLayer, nullptr) << result;
        // A null pointer alone would not prove that the layer is gone: it could still hang on the
        // map and swallow touches. The children are therefore searched by type.
        for (const auto& child : map->getChildren())
            EXPECT_FALSE(dynamic_cast<UIWaitingLayer*>(child.get())) << result;
    }
    pressBack();
    EXPECT_FALSE(findNode("SettingLayer"));

    // A layer that goes with its screen leaves no pointer for a late result.
    UIWaitingLayer::showOver(map, kPopupZOrder + 1);
    // This replaces the scene that the fixture's map belongs to, so the map pointer must not be
    // used below this line.
    engine::Director::getInstance()->replaceScene(GoToMapScene());
    game().step();
    EXPECT_EQ(uiWaitingLayer, nullptr);
    ASSERT_TRUE(game().runUntilReal([] { return runningSceneName() == "StageScene"; }, kLoadWallSeconds));
}

TEST_F(Unopened, WaitingLayerCoversTheWindowAndTakesEveryTouch)
{
    auto* waiting = UIWaitingLayer::create();
    map->addChild(waiting, kPopupZOrder);
    game().runFor(0.2f);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The first child is the cover, which must be as large as the window; the last child is the
    // one shown at its centre.
    EXPECT_EQ(waiting->getChildren().front()->getContentSize(), window);
    EXPECT_EQ(waiting->getChildren().back()->getPosition(), VisibleRect::center());

    game().tap(screenPosition(findNode("LayerScrollMap")) + engine::Vec2(10, 10));
    game().runFor(0.5f);
    EXPECT_FALSE(findNode("ReadyLayer"));
    // No result is broadcast in this test, so the layer is taken down by hand.
    waiting->removeFromParent();
}

TEST_F(Unopened, CarouselLeadsToTheGridAndTheGridToTheLevelStart)
{
    // Passes levels 1 to 19, which makes level 20 the newest open one and leaves 21 locked for the
    // check on the grid.
    for (int level = 1; level < 20; ++level)
        CDataSave::getInstance()->updateStageData(level, 1000, 3);
    DefaultShow_LevelID = 0;
    auto* carousel = SelectChapterLayer::create();
    map->addChild(carousel, 2);
    game().runFor(1);
    EXPECT_EQ(carousel->getCurrentChapter(), 1);

    // A drag to the right turns back to the last chapter; a second drag at once does nothing.
    const engine::Vec2 centre = VisibleRect::center();
    // Chapters wrap around: from chapter 1 a turn back leads to 5, and the opposite drag further
    // down leads from 5 to 1.
    game().drag(centre, centre + engine::Vec2(300, 0), 6);
    // The current chapter changes as soon as the drag ends, while the islands are still moving.
    // The second drag falls into that move and is ignored.
    EXPECT_EQ(carousel->getCurrentChapter(), 5);
    game().drag(centre, centre + engine::Vec2(300, 0), 6);
    EXPECT_EQ(carousel->getCurrentChapter(), 5);
    game().runFor(1);
    EXPECT_FLOAT_EQ(carousel->getIsland(5)->getRotation(), 0);
    EXPECT_FALSE(carousel->getIsland(1)->isVisible());

    // A tap on the locked fifth island does nothing.
    engine::Sprite* fifth = carousel->getIsland(5);
    const engine::Size size = fifth->getContentSize();
    // The centre of the front place on the screen, measured while the fifth island stands there.
    // The same point is tapped again after the turn, when the first island has taken that place.
    const engine::Vec2 island = fifth->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
    game().tap(island);
    game().runFor(0.3f);
    EXPECT_FALSE(findNode("LayerSelectLevel"));

    game().drag(centre, centre - engine::Vec2(300, 0), 6);
    game().runFor(1);
    ASSERT_EQ(carousel->getCurrentChapter(), 1);
    game().tap(island);
    game().runFor(0.3f);
    // The cast trusts the node's name for its type. A missing node stays null through the cast and
    // is caught by the next line.
    auto* grid = static_cast<LayerSelectLevel*>(findNode("LayerSelectLevel"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(Show_LevelSelectChapter, 1);
    // With 16 levels on a page, four pages hold the 64 levels of a chapter. Level 5 is on the
    // first page and 21 on the second.
    EXPECT_EQ(grid->getPageView()->getPageCount(), 4u);

    KVZButton* locked = grid->findLevelButton(21);
    ASSERT_TRUE(locked);
    EXPECT_FALSE(locked->getEnable());
    KVZButton* level = grid->findLevelButton(5);
    ASSERT_TRUE(level);
    tapNode(game(), level);
    game().runFor(kSettle);
    auto* ready = static_cast<ReadyLayer*>(findNode("ReadyLayer"));
    ASSERT_TRUE(ready);
    EXPECT_EQ(ready->getLevel(), 5);

    // The back key closes the level start, then the grid; the map stays.
    pressBack();
    EXPECT_FALSE(findNode("ReadyLayer"));
    EXPECT_TRUE(findNode("LayerSelectLevel"));
    pressBack();
    EXPECT_FALSE(findNode("LayerSelectLevel"));
    EXPECT_EQ(runningSceneName(), "StageScene");
    EXPECT_TRUE(findNode("LayerScrollMap")->isVisible());
    carousel->removeFromParent();
}

TEST_F(Unopened, GridOpensOnThePageOfTheLevelToShowAndOffersNoLevelPastTheLast)
{
    const int total = CDataGame::getInstance()->getTotalLevelCurrentVersion();
    // Pages hold 16 levels and chapters 64. Level 20 in chapter 1 is on page index 1, which starts
    // at 17. Chapter 5 starts at 257, so 320 is on page index 3, which starts at 257 + 48 = 305.
    // Level 100 lies outside chapter 1, and the grid then opens on page 0.
    const struct
    {
        int chapter;
        int show;
        size_t page;
        int firstOnPage;
    } cases[] = {{1, 20, 1, 17}, {1, 100, 0, 1}, {2, 65, 0, 65}, {5, 320, 3, 305}};
    for (const auto& c : cases)
    {
        // Has to be set before the grid is created, because the grid takes its opening page from
        // it. No frame runs before the page is checked.
        DefaultShow_LevelID = c.show;
        auto* grid = LayerSelectLevel::create(c.chapter);
        map->addChild(grid, 3);
        EXPECT_EQ(grid->getPageView()->getCurrentPageIndex(), c.page) << c.chapter << "/" << c.show;
        EXPECT_TRUE(grid->findLevelButton(c.firstOnPage)) << c.chapter << "/" << c.show;
        EXPECT_LE(grid->getLastLevel(), total);
        EXPECT_FALSE(grid->findLevelButton(total + 1));
        grid->removeFromParent();
    }
    // Chapter 6 would start at level 321, past the last one. The grid is still created, only
    // without pages.
    auto* beyond = LayerSelectLevel::create(6);
    EXPECT_EQ(beyond->getPageView()->getPageCount(), 0u);
}

TEST_F(Unopened, LevelIconCarriesItsLevelAndState)
{
    // Other tests of this program may have played on: the cases follow the progress found.
    auto* save = CDataSave::getInstance();
    for (int level = 1; level < 4; ++level)
        save->updateStageData(level, 1000, level);
    // On fresh progress, passing levels 1 to 3 opens level 4, so 4 is the current one and 5 is
    // locked. After further play both numbers move up together.
    const int highest = save->getCurrentMaxUnlockLevel();
    ASSERT_GE(highest, 4);
    const struct
    {
        int level;
        int state;
    } cases[] = {{2, LevelIcon::Passed}, {highest, LevelIcon::Current}, {highest + 1, LevelIcon::Locked}};
    for (const auto& c : cases)
    {
        LevelIcon* icon = LevelIcon::create(c.level);
        EXPECT_EQ(icon->getTag(), c.level);
        EXPECT_EQ(icon->getState(), c.state) << c.level;
        EXPECT_EQ(icon->getButton()->getEnable(), c.state != LevelIcon::Locked) << c.level;
        // Stars fill from the left: a level with 2 stars shows stars 0 and 1 and hides star 2. The
        // count is read from the save, as an earlier test may have earned more.
        const int stars = save->getStageStar(c.level);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(icon->getStar(i)->isVisible(), i < stars) << c.level << " star " << i;
    }
    LevelIcon* icon = LevelIcon::create(2);
    map->addChild(icon, kPopupZOrder);
    icon->setPosition(VisibleRect::center());
    game().step(2);
    tapNode(game(), icon->getButton());
    game().runFor(kSettle);
    // The tap stores the chosen level as well as opening the level start.
    EXPECT_EQ(CDataSave::getInstance()->getSelectLevel(), 2);
    EXPECT_TRUE(findNode("ReadyLayer"));
    pressBack();
    icon->removeFromParent();
}

TEST_F(Unopened, PopupStackRestoresALevelStartWhereTheFirstDialogStood)
{
    PopupLayerManager* stack = PopupLayerManager::getInstance();
    // True means that the stack was already empty. A pop that removes an entry returns false, even
    // when it removes the last one, as the calls below show.
    EXPECT_TRUE(stack->pop()) << "an empty stack";

    auto* first = engine::Node::create();
    auto* second = engine::Node::create();
    map->addChild(first, 7);
    map->addChild(second, 9);
    // The order matters: the entry of type Ready lies on top and is popped first, while the order
    // of the first entry, 7, decides where the restored level start goes. It does not take the 9
    // of its own node.
    stack->push(PopupLayerManager::TypeOther, first);
    stack->push(PopupLayerManager::TypeReady, second);
    EXPECT_FALSE(stack->pop());
    auto* ready = findNode(map, "ReadyLayer");
    ASSERT_TRUE(ready);
    EXPECT_EQ(ready->getLocalZOrder(), 7);
    EXPECT_FALSE(stack->isEmpty());
    EXPECT_FALSE(stack->pop());
    EXPECT_TRUE(stack->isEmpty());
    EXPECT_TRUE(stack->pop());
    ready->removeFromParent();
    first->removeFromParent();
    second->removeFromParent();
}

TEST_F(Unopened, RoutePageShowsFourteenNumberedSpotsFromItsLayout)
{
    auto* page = SetMapLayer::create();
    map->addChild(page, kPopupZOrder);
    ASSERT_EQ(page->getRoute()->getChildrenCount(), static_cast<size_t>(SetMapLayer::kSpots));
    engine::Node* first = page->getRoute()->getChildren().front().get();
    engine::Node* last = page->getRoute()->getChildren().back().get();
    // Spots that nothing had placed would share one default position, so two different positions
    // show that the layout was applied.
    EXPECT_NE(first->getPosition(), last->getPosition()) << "the layout group placed the spots";
    auto* number = dynamic_cast<engine::Label*>(last->getChildren().front().get());
    ASSERT_TRUE(number);
    EXPECT_EQ(number->getString(), "14");
    EXPECT_GE(game().host().countCalls("hideBanner"), 1);
    page->removeFromParent();
}

TEST_F(Unopened, FriendIconAnnouncesEachChangeOfItsChoice)
{
    std::vector<std::string> heard;
    // Listeners are registered and unregistered by address, so both callbacks must stay alive and
    // in place until the end of the test. The data pointer is untyped, and the cast relies on the
    // icon passing its friend record.
    ListenerCallback added = [&](void* data)
    { heard.push_back("add " + static_cast<FBUserData*>(data)->name); };
    ListenerCallback removed = [&](void* data)
    { heard.push_back("remove " + static_cast<FBUserData*>(data)->name); };
    ManagerListener::getInstance()->registerListener(FBIcon::kAddListName, &added);
    ManagerListener::getInstance()->registerListener(FBIcon::kRemoveListName, &removed);

    // The loopback address on a closed port: the picture never arrives and nothing waits for it.
    FBUserData friendRecord{"7", "Maren", "http://127.0.0.1:9/maren.png"};
    FBIcon* icon = FBIcon::create(&friendRecord);
    ASSERT_TRUE(icon);
    map->addChild(icon, kPopupZOrder);
    icon->setPosition(VisibleRect::center());
    game().step(2);
    // The icon starts out chosen and announces this without a touch. The listeners therefore have
    // to be registered before it is created.
    EXPECT_EQ(heard, (std::vector<std::string>{"add Maren"}));
    EXPECT_TRUE(icon->isSelected());

    tapNode(game(), icon->getButton());
    game().step(2);
    EXPECT_FALSE(icon->isSelected());
    EXPECT_FALSE(icon->getCheckedDot()->isVisible());
    EXPECT_TRUE(icon->getUncheckedFrame()->isVisible());
    EXPECT_FALSE(icon->getCheckedFrame()->isVisible());
    tapNode(game(), icon->getButton());
    game().step(2);
    EXPECT_TRUE(icon->isSelected());
    // The whole history is compared, so a repeated or missing announcement fails as well as a
    // wrong order.
    EXPECT_EQ(heard, (std::vector<std::string>{"add Maren", "remove Maren", "add Maren"}));

    ManagerListener::getInstance()->unregisterListener(FBIcon::kAddListName, &added);
    ManagerListener::getInstance()->unregisterListener(FBIcon::kRemoveListName, &removed);
    icon->removeFromParent();
}
