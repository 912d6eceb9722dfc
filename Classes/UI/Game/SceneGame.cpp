/*
 * Runs the level screen: it loads the level into the match engine, builds the layers that show it
 * and drives both frame by frame. init sets up input, the object pool, the seed and the level
 * data, in that order, before any display exists; a level the engine refuses leads back to the
 * map. From then on update advances sound, delayed effects, the engine and the idle hint, as far
 * as gameState allows. onEnter and onExit pair the registrations for messages and the back-key
 * order.
 */
#include "UI/Game/SceneGame.h"

#include "UI/Game/BoardGeometry.h"
#include "UI/Game/ObjectCachePool.h"
#include "UI/Game/UIGameLayer.h"

#include "Common/Bridge/QJStatistics.h"
#include "Common/Update/UpdateCtrl.h"
#include "DevelopmentKit/Resource/SpriteFactory.h"
#include "DevelopmentKit/Sound/VoiceControl.h"
#include "DevelopmentKit/Sprite-Layer/VisibleRect.h"
#include "DevelopmentKit/UIEdit/UIEdit.h"
#include "DevelopmentKit/Widget/KVZButton.h"
#include "Engine/action/Actions.h"
#include "Engine/base/Log.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/input/EventListener.h"
#include "Engine/render/Sprite.h"
#include "Engine/scene/Director.h"
#include "GameData/DataGame.h"
#include "Match/control/GameDirector.h"
#include "SceneSwitch.h"
#include "ScreenState.h"
#include "UI/Map/SceneStage.h"

#include <functional>
#include <random>
#include <utility>

namespace
{

// The current level layer: set in init, cleared by the destructor of the same layer.
CSceneGame* s_instance = nullptr;

unsigned long long deviceSeed()
{
    std::random_device randomSource;
    return static_cast<unsigned long long>(randomSource());
}

// A local static exists from its first use, whatever the order in which files are initialised; the
// reference lets setBoardSeedSource replace it.
std::function<unsigned long long()>& boardSeedSource()
{
    static std::function<unsigned long long()> source = deviceSeed;
    return source;
}

constexpr const char* kLayerName = "SceneGame";
constexpr const char* kSceneName = "GameScene";
constexpr const char* kObserverName = "ObserverSceneGame";
constexpr const char* kBackground = "single/game_screen_bg.jpg";
// Before a hint is shown the player must have been idle this long in the waiting state.
constexpr float kIdleSecondsBeforeHint = 8.0f;
constexpr int kLevelMusic = 2;
// The desktop's Escape arrives as the back key; this one is the host's other back code.
constexpr int kSecondBackKey = 21;

// Order inside rootLayer: tiles lowest, then the board, the scores and the effects.
enum RootZOrder
{
    ZTiles = 0,
    ZBoard = 3,
    ZScores = 6,
    ZEffects = 7,
};

// Order among the direct children of this layer. The background also has 0 but is added earlier,
// so it lies beneath the root.
enum LayerZOrder
{
    ZRoot = 0,
    ZHud = 1,
    ZTopEffects = 2,
};

} // namespace

engine::Scene* CSceneGame::createScene()
{
    engine::Scene* scene = engine::Scene::create();
    // If the layer cannot be created, the caller still gets a scene, but an empty one.
    if (CSceneGame* layer = CSceneGame::create())
        scene->addChild(layer, 0);
    return scene;
}

CSceneGame* CSceneGame::create()
{
    return engine::create<CSceneGame>();
}

CSceneGame* CSceneGame::getInstance()
{
    return s_instance;
}

void CSceneGame::setBoardSeedSource(std::function<unsigned long long()> source)
{
    // An empty function brings back the device seed. The source is asked in init, so a change
    // counts from the next level start.
    boardSeedSource() = source ? std::move(source) : deviceSeed;
}

bool CSceneGame::init()
{
    setName(kLayerName);
    if (!engine::Layer::init())
        return false;
    // Set only after the base init has succeeded, so a layer that fails there is not published.
    s_instance = this;

    auto* touches = engine::TouchListener::create();
    touches->setSwallowTouches(true);
    touches->onBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    touches->onMoved = [this](engine::Touch* touch) { onTouchMoved(touch); };
    touches->onEnded = [this](engine::Touch* touch) { onTouchEnded(touch); };
    touches->onCancelled = [this](engine::Touch* touch) { onTouchCancelled(touch); };
    auto& dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher.addListener(touches, this);
    auto* keys = engine::KeyListener::create();
    keys->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
    dispatcher.addListener(keys, this);

    useItemType = UseItemNone;
    // -1 in both means that no cell is selected.
    selectedColumn = selectedRow = -1;
    initBackground();
    // The pool is filled before the display is built, so its objects are ready by then.
    ObjectCachePool::getInstance()->loadObjectCache();
    CSceneStage::lastLevel = Play_LevelID;
    // A fresh seed for every level start; a replay keeps the stream going.
    GameDirector::getInstance()->setChessBoardSeed(boardSeedSource()());
    if (!loadCurrentLevel())
    {
        // init still reports success, because the layer has to live and run for its action to lead
        // back to the map. Display and frame updates are not set up in this case.
        leaveRefusedLevel();
        return true;
    }
    loadGameDisplay();

    // In this state update returns at once, so neither the play time nor the engine moves yet.
    gameState = SceneGameNotStarted;
    scheduleUpdate();
    playTime = 0;
    idleTime = 0;
    QJStatistics::StartLevel(Play_LevelID, Common::UpdateCtrl::getInstance()->getLastVersionCode());
    Play_GuideType = GuideTypeNone;
    // Drops what earlier screens left in the order; this layer adds itself later, in onEnter.
    LayerOrderCtrl::getInstance()->clear();
    showBeginLayer();
    return true;
}

// Loads the level's text around the board centre and replaces its star thresholds with the
// configuration's; false, with the reason logged, when the match engine refuses the text.
bool CSceneGame::loadCurrentLevel()
{
    SStageConfig* config = CDataGame::getInstance()->getStageConfig(Play_LevelID);
    const engine::Vec2 centre = BoardGeometry::boardCentre(VisibleRect::center());
    GameDirector* director = GameDirector::getInstance();
    if (!director->loadLevelData(config->getdata(), MatchVec2(centre.x, centre.y)))
    {
        engine::log("level %d cannot be played: %s", Play_LevelID, director->getLoadError().c_str());
        return false;
    }
    // Has to follow the load, which would otherwise put the thresholds of the level text back.
    director->resetStarScore(config->getoneStarScore(), config->gettwoStarScore(),
                             config->getthreeStarScore());
    return true;
}

// A refused level shows no board: the player goes back to the map as soon as the layer runs.
void CSceneGame::leaveRefusedLevel()
{
    gameState = SceneGameNotStarted;
    // init runs before this scene is on stage, so the change of scene waits in an action, which
    // starts only once the layer is running.
    runAction(engine::Call::create([] { engine::Director::getInstance()->replaceScene(GoToMapScene()); }));
}

CSceneGame::~CSceneGame()
{
    // A following level may already have put its own layer here; that one has to stay.
    if (s_instance == this)
        s_instance = nullptr;
    // A scene torn down without leaving the screen first must not leave this layer registered.
    MsgDispatch::getInstance()->removeMsgReceive(this);
    LayerOrderCtrl::getInstance()->remove(this);
    ObjectCachePool::getInstance()->unloadObjectCache();
}

// Creates the containers first and fills them afterwards. The HUD and the top effects are children
// of this layer and not of rootLayer, so they stay apart from the board's layers.
void CSceneGame::loadGameDisplay()
{
    rootLayer = engine::Layer::create();
    addChild(rootLayer, ZRoot);
    tileLayer = engine::Layer::create();
    rootLayer->addChild(tileLayer, ZTiles);
    boardLayer = engine::Layer::create();
    rootLayer->addChild(boardLayer, ZBoard);
    scoreLayer = engine::Layer::create();
    rootLayer->addChild(scoreLayer, ZScores);
    effectLayer = engine::Layer::create();
    rootLayer->addChild(effectLayer, ZEffects);

    uiGameLayer = UIGameLayer::create();
    addChild(uiGameLayer, ZHud);
    topEffectLayer = engine::Layer::create();
    addChild(topEffectLayer, ZTopEffects);

    addTiles();
    addSpritesForPieces();
    loadItemSpriteShow();
    loadTransBoardShow();
    VoiceControl::shared()->playMusic(kLevelMusic);
}

// Removing the three top nodes takes everything below them along. The pointers into those trees
// are then cleared together, so that no later null test accepts a layer that is gone; with nothing
// loaded, the call does no harm.
void CSceneGame::unloadGameDisplay()
{
    if (rootLayer)
        rootLayer->removeFromParent();
    if (uiGameLayer)
        uiGameLayer->removeFromParent();
    if (topEffectLayer)
        topEffectLayer->removeFromParent();
    rootLayer = boardLayer = clippedDropLayer = beltCarryLayer = beltPlateLayer = nullptr;
    straightBeltArrowLayer = cornerBeltArrowLayer = tileLayer = scoreLayer = effectLayer = nullptr;
    topEffectLayer = nullptr;
    uiGameLayer = nullptr;
    selectionIndicator = nullptr;
    // The registered sprites went with their layers.
    spriteRegistry.clear();
}

void CSceneGame::initBackground()
{
    Common::SpriteFactory* factory = Common::SpriteFactory::GetInstance();
    background = factory->Create(factory->GenResName(kBackground), true);
    if (background)
    {
        background->setPosition(VisibleRect::center());
        addChild(background, 0);
    }
    // Runs even when the background picture is missing.
    CUIEdit::updateEditableUI("CSceneGame", this);
}

void CSceneGame::update(float dt)
{
    if (gameState == SceneGameNotStarted)
        return;
    VoiceControl::shared()->handleUpdate(dt);
    // Sound and delayed effects come before the pause test, so they run on while the play time and
    // the engine stand still.
    handleDelayShowEffect(dt);
    if (gameState == SceneGamePaused)
        return;
    playTime += dt;
    // Must come before matchGameLoop, so that a stale hint is dropped before the engine works on
    // its swaps again.
    processGameDataPerFrame(dt);
    GameDirector::getInstance()->matchGameLoop(dt);
    if (GameDirector::getInstance()->getMatchState() == LoopWaitInput)
    {
        idleTime += dt;
        if (idleTime >= kIdleSecondsBeforeHint)
        {
            // The swap found is kept, so an idle player sees the same hint every 8 seconds until
            // the engine leaves the waiting state.
            if (!tipSwap)
                tipSwap = GameDirector::getInstance()->randomSwapOnce();
            if (tipSwap)
                handleTipSwapAnimate();
            // Reset even when no swap was found, so the next search comes 8 seconds later and not
            // in the next frame.
            idleTime = 0;
        }
    }
    if (uiGameLayer)
        uiGameLayer->updateUIEachFrame();
}

void CSceneGame::processGameDataPerFrame(float /*dt*/)
{
    if (GameDirector::getInstance()->getMatchState() == LoopWaitInput)
        return;
    // The hint's swap belongs to a list the engine is about to rebuild.
    if (tipSwap)
    {
        tipSwap = nullptr;
        idleTime = 0;
    }
    // Repeated in every frame outside the waiting state, so no mark stays on a cell whose piece
    // may be moving.
    hideSelectionIndicator();
}

void CSceneGame::handleDelayShowEffect(float dt)
{
    // The callback only chooses the drawing method by kind; an effect of another kind draws
    // nothing.
    stepDelayEffects(delayEffects, dt,
                     [this](ShowEffectDelay& effect)
                     {
                         switch (effect.kind)
                         {
                         case DelayShowEffectColumnLine:
                             palyVerticalEffect(effect);
                             break;
                         case DelayShowEffectBomb:
                             palyBombEffect(effect);
                             break;
                         case DelayShowEffectRowLine:
                             palyHorizontalEffect(effect);
                             break;
                         }
                     });
}

void CSceneGame::onEnter()
{
    engine::Layer::onEnter();
    MsgDispatch::getInstance()->registMsgReceive(this);
    QJStatistics::SceneEnter(kSceneName);
    LayerOrderCtrl::getInstance()->push(this);
    // The callback captures this layer, so the observer must not outlive it; onExit destroys it.
    observer = std::make_unique<Common::Observer>(
        kObserverName, [this](Common::MsgType kind, const std::string& name, void* data)
        { handleMsgCallback(kind, name, data); });
}

void CSceneGame::onExit()
{
    engine::Layer::onExit();
    MsgDispatch::getInstance()->removeMsgReceive(this);
    QJStatistics::SceneExit(kSceneName);
    VoiceControl::shared()->pauseMusic();
    LayerOrderCtrl::getInstance()->remove(this);
    // The observer ends its registration when it goes.
    observer.reset();
}

// Senders have to pass a zero-terminated text as data, because it is read as one without a check;
// null is ignored.
void CSceneGame::handleMsgCallback(Common::MsgType /*kind*/, std::string /*name*/, void* data)
{
    if (!data)
        return;
    const std::string text = static_cast<const char*>(data);
    if (text == "gameReborn")
        if (CSceneGame* level = CSceneGame::getInstance())
            level->reborn();
}

void CSceneGame::onKeyReleased(engine::KeyCode key)
{
    // The level screen answers the back key itself, whatever the back-key stack holds.
    if (key == engine::KeyCode::Back || static_cast<int>(key) == kSecondBackKey)
        handleBackPress();
}

void CSceneGame::handleBackPress()
{
    // After the end of the level, back leads straight to the map, without asking the pause button.
    if (gameState == SceneGameOver)
    {
        CSceneStage::needPopLevel = 0;
        engine::Director::getInstance()->replaceScene(GoToMapScene());
        return;
    }
    // Back acts as a press on the pause button, so while that is disabled the key does nothing
    // either.
    if (gameState == SceneGamePlaying && uiGameLayer && uiGameLayer->getPauseBtn()->getEnable())
        gameIntoPause();
}

void CSceneGame::handleHomePress()
{
}

// Does nothing while the HUD does not exist, so it can be called before loading and after
// unloading.
void CSceneGame::setPauseEnabled(bool on)
{
    if (uiGameLayer && uiGameLayer->getPauseBtn())
        uiGameLayer->getPauseBtn()->SetEnable(on);
}

// The sprite keeps its position numbers, so it appears unmoved only if both layers share the same
// origin.
void CSceneGame::moveToLayer(engine::Node* sprite, engine::Node* layer)
{
    // Between the two parents nothing else may hold the sprite; without this reference the removal
    // could destroy it.
    engine::Ref<engine::Node> keep(sprite);
    // With false, the removal does not clean up, so the sprite's running actions survive the move.
    sprite->removeFromParent(false);
    layer->addChild(sprite);
}
