#pragma once
// The level layer: the one engine layer that shows a running level. It owns the level's display
// tree, turns touches into swap requests, receives every message of the match engine and animates
// it, drives the engine once per frame and leads the end of the level to the result dialogs.
// Its body is spread over SceneGame*.cpp, one file for each concern.
#include "UI/Game/DelayEffects.h"
#include "UI/Game/NewGuideLayer.h"
#include "UI/Game/SceneGameTypes.h"

#include "DevelopmentKit/Layer/LayerOrderCtrl.h"
#include "Engine/base/Types.h"
#include "Engine/scene/Scene.h"
#include "Match/element/MatchTypes.h"
#include "Match/message/MsgDispatch.h"

#include "Common/Notification/NotificationCenter.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Sprite;
class Touch;
enum class KeyCode;
} // namespace engine

class BlockBase;
class CLayerPause;
class ItemBase;
class ItemEgg;
class ItemFly;
class ItemJam;
class ItemJellyCake;
class ItemTransBoard;
class MatchChain;
class NewGuideLayer;
class Pieces;
class PiecesSprite;
class MsgEffectSwapMatch;
class MsgMissionUpdate;
class MsgItemTransBoard;
struct MatchSwap;
struct RecordColorMatch;
struct RecordScore;

class CSceneGame : public engine::Layer, public MsgDispatchDelegate, public LayerOrderBase
{
public:
    static engine::Scene* createScene();
    static CSceneGame* create();
    static CSceneGame* getInstance();
    // Where each level start draws its board seed: the device's randomness unless a test, which
    // replays a game from its seed, gives its own; an empty source restores the device's.
    static void setBoardSeedSource(std::function<unsigned long long()> source);

    ~CSceneGame() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    virtual bool init() override;
    virtual bool onTouchBegan(engine::Touch* touch);
    virtual void onTouchMoved(engine::Touch* touch);
    virtual void onTouchEnded(engine::Touch* touch);
    virtual void onTouchCancelled(engine::Touch* touch);
    virtual void onKeyReleased(engine::KeyCode key);
    void handleBackPress() override;
    void handleHomePress() override;
    void receiveMsg(int kind, MsgBase* msg) override;
    virtual GameOverData getGameOverData() const { return gameOverData; }
    virtual void setGameOverData(GameOverData data) { gameOverData = data; }
    virtual UseItemEnum getUseItemType() const { return useItemType; }
    virtual void setUseItemType(UseItemEnum type) { useItemType = type; }

    // Life cycle and frame (SceneGame.cpp).
    void loadGameDisplay();
    void unloadGameDisplay();
    void initBackground();
    void processGameDataPerFrame(float dt);
    void handleDelayShowEffect(float dt);
    void handleMsgCallback(Common::MsgType kind, std::string name, void* data);

    // Level start, replay and the dialogs over the level (SceneGameStart.cpp).
    void showBeginLayer();
    void gameStart();
    void giftFly();
    void replayGame();
    void gameIntoPause();
    void gameCanclePause();
    void jumpToStageLevelSelect();
    void showGiftLayer();
    void showReadyLayer();
    void payForContinueGame() {}
    void backUIGameLayer() {}
    void loadTestSeedMove();
    void addNewPlayerGuide() {}

    // Board geometry and touch input (SceneGameTouch.cpp).
    engine::Vec2 pointForColumnRow(int column, int row) const;
    bool columnRowAtPoint(engine::Vec2 point, int& column, int& row) const;
    bool checkTwoPosAdjacent(const int& column1, const int& row1, const int& column2, const int& row2) const;
    void trySwapPieces(int column1, int row1, int column2, int row2);
    void showSelectionIndicatorForCookie(Pieces* piece);
    void hideSelectionIndicator();

    // Board display and the sprite registry (SceneGameBoard.cpp).
    void addTiles();
    void addSpritesForPieces();
    void loadItemSpriteShow();
    void loadTransBoardShow();
    void getTransBoardCornerRotate(const ItemTransBoard* board, float& rotation, engine::Vec2& pivot,
                                   engine::Vec2& start, engine::Vec2& end, float& angle) const;
    engine::Node* createNodeWithElement(BlockBase* element);
    engine::Node* createItemSprite(const ItemBase* item);
    std::string getItemPictureName(const ItemBase* item) const;
    int getItemDisplayOrder(const ItemBase* item) const;
    engine::Node* getSpriteByID(const unsigned long long& id) const;
    void addSpriteToList(const unsigned long long& id, engine::Node* node);
    void removeSpriteFromList(engine::Node* node);
    void hadleItemsBringIn() {}

    // End of the level (SceneGameEnd.cpp).
    void showWinLayer();
    void showFailLayer();
    void reborn();
    void targetCompleteStatistics(bool win);

    // Animations of the engine's messages.
    void handleSwapAnimate(Pieces* first, Pieces* second, bool valid);
    void handleTipSwapAnimate();
    void clearTipSwapAnimate();
    void updateDropPiecesShow(std::vector<Pieces*>& pieces);
    void updateDropFlyShow(std::vector<ItemFly*>& flies);
    void handleNormalMatchShowWithCombie(MatchChain* chain);
    // The same vanishing without the flight into the new special piece; no caller.
    void handleNormalMatchShow(MatchChain* chain);
    void handleEffectPiecesSwapMatch(MsgEffectSwapMatch* msg);
    void handleItemsMatch(ItemBase* item);
    void handleFlyJumpShow(std::vector<ItemFly*>& flies);
    void handleFlyBreakDownShow(ItemFly* fly, ItemFly* newFly);
    void handleEggBroodShow(ItemEgg* egg, std::vector<Pieces*> pieces);
    void handleTransboard(ItemTransBoard* source, ItemTransBoard* target, Pieces* piece,
                          std::vector<ItemBase*> items);
    void handleScoreUpdate(int score, std::vector<RecordScore>* records);
    void handleMissionComplete(MsgMissionUpdate* message);
    void animateObstaclePiecesMatch(Pieces* piece);
    void animateNoneEffectPieces(Pieces* piece);
    // The sparkle under a vanishing piece of one of the six colours.
    void piecesMatchEffect(PiecesSprite* sprite);
    void effectPiecesMatchEffect(Pieces* piece);
    void animateColorWithColorPieces(Pieces* first, Pieces* second);
    void colorEffectMatchEffect(unsigned long long id, std::vector<RecordColorMatch>& targets);
    void palyHorizontalEffect(ShowEffectDelay& effect);
    void palyVerticalEffect(ShowEffectDelay& effect);
    void palyBombEffect(ShowEffectDelay& effect);

    CSceneGame() = default;

private:
    // A matched piece shrinks away and fires its own effect; a piece not being matched stays.
    void vanishMatchedPiece(Pieces* piece);
    bool loadCurrentLevel();
    void leaveRefusedLevel();
    void turnEndFeedback(int combos);
    void delayTransboard(MsgItemTransBoard* msg);
    // The feature animations drawn by the message handling itself (SceneGameFeatures.cpp).
    void showBonusLinePiece(Pieces* piece);
    void showChameleonChange(std::vector<Pieces*>& pieces);
    void showShuffle(std::vector<Pieces*>& pieces);
    void showChocolateSpread(Pieces* covered, ItemBase* chocolate);
    void showWhiteChocolateGrowth(ItemBase* item);
    void showGiftPieces(std::vector<BlockBase*>& elements);
    void showJellyCakeBurst(ItemJellyCake* cake, std::vector<ItemJellyCake*>* parts);
    void showNewJam(std::vector<ItemJam*>& jams);
    void showBonusTimeBanner();
    void handleGameOver(bool win, int stars, int score);
    void decideAfterGameOver(bool firstClear);
    void runResultTransition(bool win);
    void removeElementSprite(unsigned long long id);
    void addSwapRing(engine::Node* pieceSprite);
    // The heads-up display's pause button, when the display is there.
    void setPauseEnabled(bool on);
    void colourBeam(engine::Vec2 from, engine::Vec2 to);
    void queueLineEffect(DelayShowEffectEnum kind, engine::Vec2 at);
    void showBearCollection(ItemBase* item, engine::Node* bear);
    void showDyingFly(engine::Node* fly);
    void openGuideStep();
    // Moves a sprite to another layer without stopping its actions or moving its position value.
    static void moveToLayer(engine::Node* sprite, engine::Node* layer);

    GameOverData gameOverData;
    int selectedColumn = -1;
    int selectedRow = -1;
    float idleTime = 0;
    bool onlyFiveNotice = true;
    int gameState = SceneGameNotStarted;
    std::map<unsigned long long, engine::Node*> spriteRegistry;
    engine::Sprite* selectionIndicator = nullptr;
    engine::Node* rootLayer = nullptr;
    engine::Node* boardLayer = nullptr;
    engine::Node* clippedDropLayer = nullptr;
    engine::Node* beltCarryLayer = nullptr;
    engine::Node* beltPlateLayer = nullptr;
    engine::Node* straightBeltArrowLayer = nullptr;
    engine::Node* cornerBeltArrowLayer = nullptr;
    engine::Node* tileLayer = nullptr;
    engine::Node* scoreLayer = nullptr;
    engine::Node* effectLayer = nullptr;
    engine::Node* topEffectLayer = nullptr;
    CLayerPause* pauseLayer = nullptr;
    MatchSwap* tipSwap = nullptr;
    engine::Sprite* background = nullptr;
    UseItemEnum useItemType = UseItemNone;
    std::vector<ShowEffectDelay> delayEffects;
    float playTime = 0;
    int bonusStartStep = 0;
    // Held: a tap step's overlay removes itself.
    engine::Ref<NewGuideLayer> guideLayer;
    std::vector<ColumnRowData> guideCells;
    std::unique_ptr<Common::Observer> observer;
    // Continue offers shown and not yet answered; a continue is granted only against one of them.
    int continueOffersOpen = 0;
    engine::Ref<engine::Node> continueOffer;
};

// The swap pairs of a built-in test text; filled by loadTestSeedMove, read by nothing.
extern std::vector<std::pair<CoordinateInt, CoordinateInt>> testSeedMoveList;
