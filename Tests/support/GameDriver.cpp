/*
 * Carries out the steps that GameDriver.h offers by calling the game's own handlers, singletons
 * and scene tree, and reports failure as false, null or an empty string. Scenes and nodes are
 * looked up afresh on each call through the Director, since stepping a frame may replace them. The
 * waits hand a condition to the harness, which steps frames until it holds or the time runs out. A
 * typical test scripts the host's answers, launches the game, waits for a scene by name, then taps
 * nodes or cells in it.
 */
#include "support/GameDriver.h"

#include "AppDelegate.h"
#include "DevelopmentKit/Widget/KVZButton.h"
#include "GameData/DataSave.h"
#include "Match/control/GameDirector.h"
#include "SceneSwitch.h"
#include "UI/Dialog/AddMoveAd.h"
#include "UI/Dialog/GameWinLayer.h"
#include "UI/Dialog/LayerHelp.h"
#include "UI/Dialog/ReadyLayer.h"
#include "UI/Game/SceneGame.h"
#include "UI/Map/LayerScrollMap.h"
#include "UI/Map/SceneStage.h"

#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "Engine/widget/ScrollView.h"

#include <memory>

namespace testsupport
{

namespace
{

const char* const kActivity = "org/gridloom/cpp/AppActivity";
constexpr int kFramesToSettle = 2;
constexpr float kLoadingSeconds = 60;
// Where the game puts each dialog among its screen's children.
constexpr int kHelpZOrder = 20;
constexpr int kReadyZOrder = 6;
constexpr int kResultDialogZOrder = 10;

// Built on first use and kept until the program ends, so launch, background and foreground reach
// the same delegate.
AppDelegate& application()
{
    static AppDelegate app;
    return app;
}

// Adds the dialog, when there is one, to `under` at `z`.
engine::Node* addDialog(engine::Node* under, engine::Node* dialog, int z)
{
    // A null dialog is passed on, so the openers return null both when their screen is missing and
    // when the dialog could not be made.
    if (dialog)
        under->addChild(dialog, z);
    return dialog;
}

} // namespace

engine::Node* openHelp()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? addDialog(scene, LayerHelp::create(), kHelpZOrder) : nullptr;
}

engine::Node* openLevelStart()
{
    CSceneStage* map = CSceneStage::getInstance();
    if (!map)
        return nullptr;
    CDataSave* save = CDataSave::getInstance();
    // The selection is stored before the dialog is created, so anything the dialog reads from it
    // while being built is already the newest unlocked level. It stays changed afterwards.
    save->setSelectLevel(save->getCurrentMaxUnlockLevel());
    return addDialog(map, ReadyLayer::create(), kReadyZOrder);
}

engine::Node* openWin(int level, int stars, int score)
{
    CSceneGame* board = CSceneGame::getInstance();
    return board ? addDialog(board, GameWinLayer::create(level, stars, score), kResultDialogZOrder) : nullptr;
}

bool dialogCameIn(const std::string& name)
{
    const engine::Node* dialog = findNode(name);
    // A dialog that is in the tree but still has its touch guard does not count yet, so waiting on
    // the node alone would let a test tap too early.
    return dialog && !hasTouchGuard(dialog);
}

void answerAdvertising(ScriptedHost& host, const std::string& mode)
{
    // "rewards" gives 1 for the two reward queries and 0 for the two native ones, "all" gives 1
    // for the four of them, and any other text behaves like "off".
    const bool rewards = mode == "rewards" || mode == "all";
    const bool native = mode == "all";
    host.answerValue(kActivity, "canPlayVideo", "()I", rewards ? 1 : 0);
    host.answerValue(kActivity, "isGiftAdAvailable", "()I", rewards ? 1 : 0);
    host.answerValue(kActivity, "canPlayNativeAd", "()I", native ? 1 : 0);
    host.answerValue(kActivity, "getNativeWithNgs", "()I", native ? 1 : 0);
    host.answerValue(kActivity, "getNativeWithBanner", "()I", 0);
    host.answerValue(kActivity, "getDevAdSwitch", "()I", 0);
    // The requests are accepted, so that a test can count them.
    const struct
    {
        const char* name;
        const char* signature;
    } requests[] = {
        {"showBanner", "()V"},
        {"hideBanner", "()V"},
        {"playNativeAd", "(IIII)V"},
        {"nativeAdHide", "()V"},
        {"showFullScreenADDirectly", "(ILjava/lang/String;)V"},
        {"showFullPost", "(Ljava/lang/String;)V"},
        {"playVideo", "()V"},
        {"showGiftAd", "()V"},
        {"setResumeAdOffNextTime", "()V"},
        {"decAdClick", "()V"},
        {"commentApp", "()V"},
        {"openQuitAlert", "()V"},
    };
    // Answers are stored by class path, name and signature together, so a signature here has to
    // match the game's call exactly. The empty value stands for a void return.
    for (const auto& request : requests)
        host.answerValue(kActivity, request.name, request.signature, engine::HostValue{});
}

bool startLaunch()
{
    return application().applicationDidFinishLaunching();
}

void relayWatchedVideos(EngineHarness& harness)
{
    // This is the same key as the plain playVideo answer in answerAdvertising, so the order in
    // which a test calls the two matters.
    harness.host().answer(kActivity, "playVideo", "()V",
                          [&harness](const std::vector<engine::HostValue>&)
                          {
                              // Relaying from inside this answer would run the game's success
                              // handler while its playVideo call is still on the stack; queuing
                              // the relay lets that call return first.
                              harness.later(
                                  []
                                  {
                                      // The callback is tested when the frame runs, not when it is
                                      // queued, as it may be unset by then.
                                      if (auto& relay = engine::hostCallbacks().broadcastNotification)
                                          relay("playVideoSuccess");
                                  });
                              return engine::HostValue{};
                          });
}

bool launchGame(EngineHarness& harness)
{
    // A failed launch returns false at once instead of waiting for a scene that will not come.
    return startLaunch() && waitForScene(harness, "HomeScene");
}

void sendToBackground()
{
    application().applicationDidEnterBackground();
}

void bringToForeground()
{
    application().applicationWillEnterForeground();
}

void stayAway(EngineHarness& harness, float seconds)
{
    sendToBackground();
    harness.runFor(seconds);
    bringToForeground();
}

std::string runningSceneName()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->getName() : std::string();
}

bool waitForScene(EngineHarness& harness, const std::string& name, float seconds)
{
    if (!harness.runUntil([&] { return runningSceneName() == name; }, seconds))
        return false;
    // Touches find a node's listener by where the node was drawn, so the scene is drawn once first.
    harness.step(kFramesToSettle);
    return true;
}

bool waitForSceneInRealTime(EngineHarness& harness, const std::string& name, double wallSeconds)
{
    if (!harness.runUntilReal([&] { return runningSceneName() == name; }, wallSeconds))
        return false;
    harness.step(kFramesToSettle);
    return true;
}

bool resetToHome(EngineHarness& harness)
{
    // A loading scene that finishes would replace the home screen's loading scene again.
    harness.runUntil([] { return !runningSceneName().empty(); }, kLoadingSeconds);
    // The result of the wait above is ignored: even if no scene showed up in time, the replacement
    // is still requested.
    engine::Director::getInstance()->replaceScene(GoToHomeScene());
    // This frame lets the replacement begin. Without it, a home screen that was already running
    // could satisfy the wait below straight away.
    harness.step();
    return waitForScene(harness, "HomeScene");
}

engine::Node* findNode(const std::string& name)
{
    return findNode(engine::Director::getInstance()->getRunningScene(), name);
}

bool waitForNode(EngineHarness& harness, const std::string& name, float seconds)
{
    return harness.runUntil([&] { return findNode(name) != nullptr; }, seconds);
}

engine::Vec2 screenPosition(const engine::Node* node)
{
    // A node's position is given in its parent's space, so the parent does the conversion; a node
    // without a parent is taken to be in screen space already.
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                             : node->getPosition();
}

bool tapNode(EngineHarness& harness, const engine::Node* node)
{
    if (!node)
        return false;
    // The tap steps frames, during which the node may be destroyed, so its position is taken first
    // and the pointer is not used again.
    harness.tap(screenPosition(node));
    return true;
}

bool tapNode(EngineHarness& harness, const std::string& name)
{
    return tapNode(harness, findNode(name));
}

KVZButton* mapLevelButton(int level)
{
    // The cast is unchecked and relies on that name belonging to a LayerScrollMap. A null result
    // stays null through it.
    auto* map = static_cast<LayerScrollMap*>(findNode("LayerScrollMap"));
    if (!map)
        return nullptr;
    // Level buttons are direct children of the scroll container and carry their level number as
    // tag. Other kinds of children are skipped, and a level without a button gives null.
    for (const auto& child : map->getScrollView()->getContainer()->getChildren())
        if (auto* button = dynamic_cast<KVZButton*>(child.get()); button && button->getTag() == level)
            return button;
    return nullptr;
}

AddMoveAd* openContinueOffer()
{
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? findNodeOfType<AddMoveAd>(scene) : nullptr;
}

bool levelWaitsForInput()
{
    // The scene is tested first, so the director's match state is not consulted when no level is
    // open.
    return CSceneGame::getInstance() && GameDirector::getInstance()->getMatchState() == LoopWaitInput;
}

bool levelOver()
{
    // A vanished scene counts as over, so a loop that plays until the end also stops when the game
    // leaves the level.
    if (!CSceneGame::getInstance())
        return true;
    const int state = GameDirector::getInstance()->getMatchState();
    return state == LoopGameOver || state == LoopOver;
}

engine::Vec2 cellPoint(int column, int row)
{
    const MatchVec2 p = GameDirector::getInstance()->pointForColumnRow(column, row);
    return {p.x, p.y};
}

} // namespace testsupport
