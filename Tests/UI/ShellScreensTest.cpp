// Start-up, home, map and dialogs on the real engine, driven by touches and keys.
#include "SceneSwitch.h"
#include "ScreenServices.h"
#include "UI/Dialog/GameLoseLayer.h"
#include "UI/Dialog/GameWinLayer.h"
#include "UI/Dialog/LayerAdsGift.h"
#include "UI/Dialog/LayerHelp.h"
#include "UI/Dialog/LayerPause.h"
#include "UI/Dialog/LayerSetting.h"
#include "UI/Dialog/ReadyLayer.h"
#include "UI/Map/LayerScrollMap.h"
#include "UILoadingLayer.h"
#include "ZollyMatchDirector.h"

#include "DevelopmentKit/Sprite-Layer/NodeHelpers.h"

#include "LaunchedGame.h"
#include "support/GameDriver.h"

#include "Engine/action/Actions.h"
#include "Engine/base/Clock.h"
#include "Engine/host/Window.h"
#include "Engine/io/UserDefault.h"
#include "Engine/render/Label.h"
#include "Engine/scene/Director.h"
#include "Engine/widget/PageView.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace testsupport;

namespace
{

const char* const kActivity = "org/gridloom/cpp/AppActivity";
constexpr int kShortestLoadingFrames = 100; // 100 points at 60 points a second

// The game is launched once, while the globals are set up, and every test below plays in that same
// instance. A test that changes the advertising answer, the level to play or the save therefore
// has to put it back.
LaunchedGame* const launched = launchOnce("off");

class Shell : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes before the clearing, so calls the host receives on the way home do not
        // count in a test.
        ASSERT_TRUE(resetToHome(game()));
        game().host().clearCalls();
    }
    EngineHarness& game() { return launched->harness(); }

    // Opens the map afresh, scrolled to the given level. A failed assertion in here only leaves
    // this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void openMapAt(int level)
    {
        // Set before the map scene is asked for, as the map opens on this level.
        DefaultShow_LevelID = level;
        engine::Director::getInstance()->replaceScene(GoToMapScene());
        game().step();
        ASSERT_TRUE(waitForScene(game(), "StageScene"));
        game().runFor(0.6f);
    }
    // Returns null when no map is up or when no button carries the level's tag. The pointer
    // belongs to the map now shown, so look it up again after each openMapAt().
    engine::Node* levelButton(int level)
    {
        // Route tiles carry tags too: the level is the button with that tag.
        auto* map = static_cast<LayerScrollMap*>(findNode("LayerScrollMap"));
        if (!map)
            return nullptr;
        for (const auto& child : map->getScrollView()->getContainer()->getChildren())
            if (dynamic_cast<KVZButton*>(child.get()) && child->getTag() == level)
                return child.get();
        return nullptr;
    }
};

} // namespace

TEST_F(Shell, LaunchShowsHomeOnlyOnceTheLoadingBarHasFilled)
{
    EXPECT_GE(launched->framesToHome(), kShortestLoadingFrames);
    EXPECT_TRUE(findNode("start_game_btn"));
    EXPECT_TRUE(findNode("game_home_facebook_btn"));
}

// The platform gave the director its window before the launch: the game draws there and opens no
// window of its own.
TEST_F(Shell, LaunchDrawsOnThePlatformsViewAndLeavesItsTitle)
{
    auto* view = dynamic_cast<engine::Window*>(engine::Director::getInstance()->getGameView());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->title(), EngineHarness::kWindowTitle);
}

TEST_F(Shell, BackKeyOnHomeAsksTheHostForItsQuitDialog)
{
    game().pressKey(engine::KeyCode::Back);
    game().step();
    EXPECT_EQ(game().host().countCalls("openQuitAlert"), 1);
    // The key only sends the request to the host; the game itself stays on its home screen.
    EXPECT_EQ(runningSceneName(), "HomeScene");
}

TEST_F(Shell, SettingsBlockTheHomeScreenAndTakeTheBackKeyOnceIn)
{
    // Taken while the home screen is uncovered; the same spot is tapped again below with the
    // dialog lying over it.
    const engine::Vec2 start = screenPosition(findNode("start_game_btn"));
    ASSERT_TRUE(tapNode(game(), "game_home_facebook_btn"));
    ASSERT_TRUE(findNode("SettingLayer"));
    // During the slide-in the back key does nothing.
    game().pressKey(engine::KeyCode::Back);
    game().step();
    EXPECT_TRUE(findNode("SettingLayer"));
    // Lets the slide-in end, after which the dialog accepts the back key.
    game().runFor(0.5f);

    // The data version reads on the panel.
    bool versionShown = false;
    // The label sits two levels down, among the children of the dialog's children.
    for (const auto& child : findNode("SettingLayer")->getChildren())
        for (const auto& inner : child->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(inner.get()))
                versionShown |= label->getString() ==
                                "Ver:" + std::to_string(Common::UpdateCtrl::getInstance()->getVersionCode());
    EXPECT_TRUE(versionShown);

    game().tap(start);
    game().runFor(0.2f);
    EXPECT_EQ(runningSceneName(), "HomeScene") << "the start button under the dialog took the tap";

    game().pressKey(engine::KeyCode::Back);
    game().runFor(0.6f);
    EXPECT_FALSE(findNode("SettingLayer"));
    // The key was pressed twice, once during the slide-in and once after it, and neither press may
    // have reached the home screen underneath.
    EXPECT_EQ(game().host().countCalls("openQuitAlert"), 0);
}

TEST_F(Shell, MusicSwitchPressedTwiceEndsWhereItBegan)
{
    ASSERT_TRUE(tapNode(game(), "game_home_facebook_btn"));
    game().runFor(0.5f);
    // The starting value is read instead of assumed, since the switch is shared by all tests in
    // this process. The second press also puts it back for them.
    const bool music = VoiceControl::shared()->getMusicEnable();
    ASSERT_TRUE(tapNode(game(), "m_btnMusic"));
    EXPECT_NE(VoiceControl::shared()->getMusicEnable(), music);
    ASSERT_TRUE(tapNode(game(), "m_btnMusic"));
    EXPECT_EQ(VoiceControl::shared()->getMusicEnable(), music);
}

TEST_F(Shell, HelpTurnsPagesOnlyForLongDrags)
{
    ASSERT_TRUE(tapNode(game(), "game_home_facebook_btn"));
    game().runFor(0.5f);
    ASSERT_TRUE(tapNode(game(), "game_option_button_help"));
    game().runFor(1);
    auto* help = static_cast<LayerHelp*>(findNode("LayerHelp"));
    ASSERT_TRUE(help);
    // Help takes the place of the settings dialog instead of lying over it.
    EXPECT_FALSE(findNode("SettingLayer"));
    const engine::Vec2 centre = VisibleRect::center();

    // A drag of 30 units falls back to page 0, while the one of 500 units below, from 250 right of
    // the centre to 250 left of it, turns to page 1.
    game().drag(centre, centre - engine::Vec2(30, 0));
    game().runFor(0.5f);
    EXPECT_EQ(help->getPageView()->getCurrentPageIndex(), 0u);

    game().drag(centre + engine::Vec2(250, 0), centre - engine::Vec2(250, 0));
    game().runFor(0.5f);
    EXPECT_EQ(help->getPageView()->getCurrentPageIndex(), 1u);
}

TEST_F(Shell, BackgroundFreezesTheLoadingBarAndForegroundGoesOn)
{
    engine::Director::getInstance()->replaceScene(GoToMapScene());
    game().step();
    auto* loading = static_cast<UILoadingLayer*>(findNode("UILoading"));
    ASSERT_TRUE(loading);
    // Waits until the bar has moved, because a bar still at 0 would look frozen even without the
    // background.
    ASSERT_TRUE(game().runUntil([&] { return loading->getShownProgress() > 0; }, 60));
    const float before = loading->getShownProgress();
    sendToBackground();
    game().step(30);
    // Thirty frames pass and the value must be exactly the same; after the return it has to run on
    // until the map opens.
    EXPECT_EQ(loading->getShownProgress(), before);
    bringToForeground();
    EXPECT_TRUE(waitForScene(game(), "StageScene"));
}

TEST_F(Shell, MapOpensOnTheLevelToShow)
{
    const engine::Size view = VisibleRect::getVisibleSize();
    for (int level : {1, 160, 320})
    {
        ASSERT_NO_FATAL_FAILURE(openMapAt(level));
        engine::Node* button = levelButton(level);
        ASSERT_TRUE(button) << level;
        const float y = screenPosition(button).y;
        EXPECT_GT(y, 0) << level;
        EXPECT_LT(y, view.height) << level;
        // Level 160 lies in the middle of the route and has to land on half the view's height,
        // give or take one unit. Levels 1 and 320 are the ends, where being in view is enough.
        if (level == 160)
        {
            EXPECT_NEAR(y, view.height * 0.5f, 1.0f);
        }
    }
}

TEST_F(Shell, DraggingTheMapNeverOpensALevelAndATapDoes)
{
    ASSERT_NO_FATAL_FAILURE(openMapAt(1));
    engine::Node* first = levelButton(1);
    ASSERT_TRUE(first);
    const engine::Vec2 at = screenPosition(first);
    // The drag starts on the button itself, so the touch that scrolls the map is also one that
    // began on a level.
    game().drag(at, at + engine::Vec2(0, 300));
    game().runFor(0.5f);
    EXPECT_FALSE(findNode("ReadyLayer"));

    // The drag has moved the map, so it is opened again, and the button is looked up anew because
    // the earlier one belonged to the old map.
    ASSERT_NO_FATAL_FAILURE(openMapAt(1));
    tapNode(game(), levelButton(1));
    EXPECT_TRUE(findNode("ReadyLayer"));
}

TEST_F(Shell, LockedLevelsIgnoreTaps)
{
    ASSERT_NO_FATAL_FAILURE(openMapAt(1));
    // Level 2 counts as locked only while 1 is the highest level unlocked, so the test stops here
    // if the save says otherwise.
    ASSERT_EQ(CDataSave::getInstance()->getCurrentMaxUnlockLevel(), 1);
    tapNode(game(), levelButton(2));
    game().step();
    EXPECT_FALSE(findNode("ReadyLayer"));
}

TEST_F(Shell, LevelStartGoesThroughTheGiftWhenTheHostHasOne)
{
    // The answer is set before the map and the dialog open. With it the start button leads to the
    // gift box; with "off", as in the next test, it leads to the level.
    answerAdvertising(game().host(), "rewards");
    ASSERT_NO_FATAL_FAILURE(openMapAt(1));
    tapNode(game(), levelButton(1));
    game().runFor(1);
    auto* ready = static_cast<ReadyLayer*>(findNode("ReadyLayer"));
    ASSERT_TRUE(ready);
    tapNode(game(), ready->getStartButton());
    game().runFor(0.6f);
    EXPECT_EQ(Play_LevelID, 1);
    EXPECT_TRUE(findNode("LayerAdsGift"));
    answerAdvertising(game().host(), "off");
}

TEST_F(Shell, LevelStartButtonRestsAtFullSizeOnceGrown)
{
    ASSERT_NO_FATAL_FAILURE(openMapAt(1));
    tapNode(game(), levelButton(1));
    auto* ready = static_cast<ReadyLayer*>(findNode("ReadyLayer"));
    ASSERT_TRUE(ready);
    // A layout record may repeat the scale 0 the button starts from.
    ready->getStartButton()->setScale(0);
    game().runFor(1);
    EXPECT_GT(ready->getStartButton()->getScaleX(), 0.95f);
    EXPECT_GT(ready->getStartButton()->getScaleY(), 0.95f);
    // Cleared so that the 1 read after the tap can only come from the tap.
    Play_LevelID = 0;
    tapNode(game(), ready->getStartButton());
    EXPECT_EQ(Play_LevelID, 1) << "the start button took no tap";
    // Waits for the level, so the scene change is over before the next test resets to home.
    ASSERT_TRUE(waitForScene(game(), "GameScene"));
}

// The limit itself does not count: 5 seconds away leave HadRate false, 6 seconds set it.
TEST_F(Shell, RateWatcherCountsOnlyVisitsLongerThanFiveSeconds)
{
    auto* settings = engine::UserDefault::getInstance();
    const struct
    {
        int awaySeconds;
        bool rated;
    } cases[] = {{5, false}, {6, true}};
    for (const auto& c : cases)
    {
        // Cleared for each case, as the setting outlives the dialog and the scene.
        settings->setBoolForKey("HadRate", false);
        ZollyMatchDirector::getInstance()->gotoRate();
        // The clock moves between gotoRate() and the trip to the background, and no time passes
        // after that. The visit is therefore measured from gotoRate(), here 5000 or 6000
        // milliseconds.
        engine::Clock::advance(c.awaySeconds * 1000);
        sendToBackground();
        bringToForeground();
        EXPECT_EQ(settings->getBoolForKey("HadRate", false), c.rated) << c.awaySeconds;
        // Coming back ends the wait in both cases, also when the visit was too short to count.
        EXPECT_FALSE(ZollyMatchDirector::getInstance()->isPending());
    }
}

TEST_F(Shell, NativeBoxesAreAskedForInScreenPixels)
{
    answerAdvertising(game().host(), "all");
    const struct
    {
        std::function<engine::Node*()> make;
        int y;
    } cases[] = {
        {[] { return GameLoseLayer::create(1, 100); }, 255},
        {[] { return GameWinLayer::create(1, 2, 100); }, 165},
    };
    for (const auto& c : cases)
    {
        // Comes before the dialog is made, so a request sent while it is being built is recorded
        // too.
        game().host().clearCalls();
        engine::Node* dialog = c.make();
        engine::Director::getInstance()->getRunningScene()->addChild(dialog, 10);
        std::vector<engine::HostValue> box;
        // The last request wins if there are several. With none the box stays empty, and the size
        // check below fails before anything is indexed.
        for (const auto& call : game().host().calls())
            if (call.name == "playNativeAd")
                box = call.arguments;
        ASSERT_EQ(box.size(), 4u);
        EXPECT_EQ(std::get<int>(box[0]), 540);
        EXPECT_EQ(std::get<int>(box[1]), 450);
        EXPECT_EQ(std::get<int>(box[2]), 0);
        // The first three numbers are the same for both dialogs; only this one differs, 255 for
        // the failed level and 165 for the won one.
        EXPECT_EQ(std::get<int>(box[3]), c.y);
        dialog->removeFromParent();
    }
    answerAdvertising(game().host(), "off");
}

// The mission row that no screen shows: one ticked box per mission of the level, in a centred row.
TEST_F(Shell, ResultDialogsLayTheirLevelsMissionsInARowOfTickedBoxes)
{
    ASSERT_NO_FATAL_FAILURE(openMapAt(1)); // the map holds the mission icons' sheet
    int level = 1;
    // Looks for the first level with at least two missions, as one box alone could not show the
    // order or the spacing of a row. The search ends at 320, and the assertion below catches the
    // case that none was found.
    while (level < 320 && CDataGame::getInstance()->getStageConfig(level)->missionTarget.size() < 2)
        ++level;
    const size_t missions = CDataGame::getInstance()->getStageConfig(level)->missionTarget.size();
    ASSERT_GE(missions, 2u);
    Play_LevelID = level;
    GameWinLayer* win = GameWinLayer::create(level, 3, 100);
    GameLoseLayer* lose = GameLoseLayer::create(level, 100);
    // Both dialogs build their row through their own method, so the same checks run once for each.
    for (const std::function<void(engine::Node*)>& addRow :
         std::vector<std::function<void(engine::Node*)>>{[win](engine::Node* n) { win->initTargetUI(n); },
                                                         [lose](engine::Node* n) { lose->initTargetUI(n); }})
    {
        engine::Node* row = engine::Node::create();
        // The size fixes the expected places: the middle of 1080 is 540, and the boxes stand at
        // 240, which is 0.6 of the height 400.
        row->setContentSize({1080, 400});
        addRow(row);
        ASSERT_EQ(row->getChildren().size(), missions);
        const float first = row->getChildren().front()->getPositionX();
        const float last = row->getChildren().back()->getPositionX();
        // The mean of the outer two boxes is the middle of the row, whatever the number of
        // missions.
        EXPECT_NEAR((first + last) / 2, 540, 0.01f);
        EXPECT_GT(last, first);
        for (const auto& box : row->getChildren())
        {
            EXPECT_FLOAT_EQ(box->getPositionY(), 240);
            ASSERT_EQ(box->getChildren().size(), 1u); // the icon
            const engine::Node* icon = box->getChildren().front().get();
            EXPECT_FLOAT_EQ(icon->getScaleX(), 0.9f);
            EXPECT_EQ(icon->getChildren().size(), 1u); // the tick
        }
    }
    // Back to the first level, because the search above may have left a higher one in the shared
    // variable.
    Play_LevelID = 1;
}

TEST_F(Shell, PayingPlayerIsNeverShownAnAdvertisement)
{
    // The host offers every kind of advertisement, so the zero counts below come from the payment
    // and not from a host with nothing to show.
    answerAdvertising(game().host(), "all");
    CDataSave::getInstance()->setHadRecharge();
    // The payment stays in the save; the screens after this one meet a player who has not paid.
    struct Unpay
    {
        // Done in a destructor, so it also runs when the test is left early.
        ~Unpay() { CDataSave::getInstance()->getPlayerInfo()->sethadRecharge(0); }
    } unpay;
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    scene->addChild(GameWinLayer::create(1, 3, 100), 10);
    scene->addChild(GameLoseLayer::create(1, 100), 10);
    scene->addChild(CLayerPause::create(), 10);
    // Longer than the entry of any of the three, so requests that wait for the end of an entry
    // would have been sent by now.
    game().runFor(2.5f);
    for (const char* request : {"showFullScreenADDirectly", "playNativeAd", "hideBanner"})
        EXPECT_EQ(game().host().countCalls(request), 0) << request;
    answerAdvertising(game().host(), "off");
}

// Called through the frame, the exit is each dialog's own: the gift box, which every way out of
// leaves by starting the level, stays where it is and runs nothing; the pause dialog slides out and
// then runs the action.
TEST_F(Shell, TheExitCalledThroughTheFrameIsTheDialogsOwn)
{
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    const struct
    {
        const char* name;
        std::function<DialogFrame*()> open;
        bool slides;
    } cases[] = {
        {"gift box", [] { return LayerAdsGift::create(); }, false},
        {"pause", [] { return CLayerPause::create(); }, true},
    };
    for (const auto& c : cases)
    {
        // The reference keeps the dialog alive if its exit takes it out of the scene; its panel is
        // still read afterwards.
        engine::Ref<DialogFrame> dialog(c.open());
        scene->addChild(dialog.get(), 10);
        // The entry has to be over before the position is noted, or its own movement would pass
        // for an exit.
        game().runFor(1);
        const engine::Vec2 at = dialog->getPanel()->getPosition();
        int ran = 0;
        dialog->outAnimate(engine::Call::create([&ran] { ++ran; }));
        game().runFor(1);
        // Both sides are true or false: the panel has moved exactly in the case that is meant to
        // slide.
        EXPECT_EQ(dialog->getPanel()->getPosition() != at, c.slides) << c.name;
        EXPECT_EQ(ran, c.slides ? 1 : 0) << c.name;
        dialog->removeFromParent();
    }
}

// A dialog's listener takes the sender and the touch type, and only a release inside acts: began,
// moved and cancelled leave the switch, and the dialog, as they were.
TEST_F(Shell, DialogListenersActOnlyOnARelease)
{
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    using Type = KVZButton::TouchEventType;
    // The listeners are called directly with each touch type, so no touch has to hit a button. The
    // last field tells the two outcomes apart: a closing listener leaves the music alone, the
    // others flip it and stay open.
    const struct
    {
        const char* name;
        std::function<engine::Node*()> open;
        std::function<void(engine::Node*, Type)> press;
        bool closes;
    } cases[] = {
        {"settings music", [] { return CLayerSetting::create(); },
         [](engine::Node* d, Type t) { static_cast<CLayerSetting*>(d)->onClickMusic(d, t); }, false},
        {"settings close", [] { return CLayerSetting::create(); },
         [](engine::Node* d, Type t) { static_cast<CLayerSetting*>(d)->onClickClose(d, t); }, true},
        {"help close", [] { return LayerHelp::create(); },
         [](engine::Node* d, Type t) { static_cast<LayerHelp*>(d)->onClickClose(d, t); }, true},
        {"pause music", [] { return CLayerPause::create(); },
         [](engine::Node* d, Type t) { static_cast<CLayerPause*>(d)->onClickMusic(d, t); }, false},
    };
    for (const auto& c : cases)
    {
        // Held here because a release on a close button takes the dialog out of the scene, and its
        // parent is asked for after that.
        engine::Ref<engine::Node> dialog(c.open());
        scene->addChild(dialog.get(), 20);
        game().runFor(0.6f);
        const bool music = VoiceControl::shared()->getMusicEnable();
        for (const Type type : {KVZButton::Began, KVZButton::Moved, KVZButton::Cancelled})
            c.press(dialog.get(), type);
        // Gives a wrongly started exit the time to finish, so that it would show in the parent
        // check.
        game().runFor(0.6f);
        EXPECT_EQ(VoiceControl::shared()->getMusicEnable(), music) << c.name;
        EXPECT_EQ(dialog->getParent(), scene) << c.name;

        c.press(dialog.get(), KVZButton::Released);
        game().runFor(0.6f);
        EXPECT_EQ(VoiceControl::shared()->getMusicEnable(), c.closes ? music : !music) << c.name;
        EXPECT_EQ(dialog->getParent() == nullptr, c.closes) << c.name;
        // The music switch is shared by the dialogs and the tests, so each case hands it on as it
        // found it.
        VoiceControl::shared()->setMusicEnable(music);
        dialog->removeFromParent();
    }
}

// The result dialogs' entry ends with the action they are given, once the last button is in. The
// gift box has no exit move of its own, also when one is asked for through the frame of every dialog:
// its panel stays, nothing locks its buttons, and the action never runs.
TEST_F(Shell, ResultDialogsRunTheirEntryActionAndTheGiftBoxNeverSlidesOut)
{
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    GameWinLayer* win = GameWinLayer::create(1, 3, 100);
    GameLoseLayer* lose = GameLoseLayer::create(1, 100);
    scene->addChild(win, 10);
    scene->addChild(lose, 10);
    // The entry that starts by itself has to be over first; the times below count from the two
    // calls that follow.
    game().runFor(2.5f);
    int winDone = 0, loseDone = 0;
    win->intoAnimate(engine::Call::create([&winDone] { ++winDone; }));
    lose->intoAnimate(engine::Call::create([&loseDone] { ++loseDone; }));
    // The three waits end at 0.95, 1.15 and 1.95 seconds. The first lies before the failed
    // dialog's 1.05, the second between it and 1.85, and the third after both, so each action is
    // seen not yet run and then run once.
    game().runFor(0.95f); // the failed dialog's last button is in at 0.75 s, its action at 1.05 s
    EXPECT_EQ(loseDone, 0);
    game().runFor(0.2f);
    EXPECT_EQ(loseDone, 1);
    EXPECT_EQ(winDone, 0); // 1.85 s for the level-complete dialog
    game().runFor(0.8f);
    EXPECT_EQ(winDone, 1);
    win->removeFromParent();
    lose->removeFromParent();

    LayerAdsGift* gift = LayerAdsGift::create();
    scene->addChild(gift, 10);
    game().runFor(1);
    const engine::Vec2 at = gift->getPanel()->getPosition();
    int ran = 0;
    // Calls through the base type, the way code that knows only the frame would ask for the exit.
    DialogFrame& frame = *gift;
    frame.outAnimate(engine::Call::create([&ran] { ++ran; }));
    game().runFor(1);
    EXPECT_EQ(gift->getPanel()->getPosition(), at) << "the gift box slid out";
    EXPECT_FALSE(hasTouchGuard(gift)) << "the gift box's buttons were locked";
    EXPECT_EQ(ran, 0);
    // The box also stays in the scene: an exit that skipped the slide but removed the dialog would
    // fail here.
    EXPECT_EQ(gift->getParent(), scene);
    gift->removeFromParent();
}
