/*
 * Opens levels in the harness and compares what the screen shows with what the match engine holds.
 * startLevelScreens loads the game's data once per program, openLevel then starts a level with a
 * fixed seed, and dragSwap followed by settleTurn plays a move. When the board is at rest,
 * boardMismatches and hudMismatches walk the scene tree and return one line per difference, or an
 * empty string when the two agree. They read node positions, frames and label texts rather than
 * pixels, so they work with drawing off.
 */
#include "support/LevelScreen.h"

#include "support/GameDriver.h"

#include "UI/Game/ItemLook.h"
#include "UI/Game/PiecesLook.h"
#include "UI/Game/PiecesSprite.h"
#include "UI/Game/SceneGame.h"
#include "UI/Game/ScoreMeter.h"
#include "UI/Game/UIGameLayer.h"

#include "Common/Update/UpdateCtrl.h"
#include "DevelopmentKit/UIEdit/UIEdit.h"
#include "Engine/io/FileUtils.h"
#include "Engine/render/Label.h"
#include "Engine/render/Sprite.h"
#include "Engine/render/SpriteFrame.h"
#include "GameData/DataGame.h"
#include "GameData/DataSave.h"
#include "Match/control/GameDirector.h"
#include "Match/element/BlockBase.h"
#include "Match/element/ItemBase.h"
#include "Match/element/MatchItem.h"
#include "Match/model/MatchDataPool.h"
#include "SceneFactory.h"
#include "SceneSwitch.h"
#include "ScreenState.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace testsupport
{

namespace
{

// Real seconds, since loading depends on worker threads; kTurnSeconds below is game time, which
// passes as fast as frames can be stepped.
constexpr float kLoadingWallSeconds = 60;
constexpr float kTurnSeconds = 30;
// With the press and the release, a swap takes six frames.
constexpr int kDragFrames = 4;
// A sprite counts as on its cell within this many design units.
constexpr float kOnCell = 0.5f;
// Where the board's pictures sit relative to their cell, in cell heights: the collection hole
// hangs below its cell and bobs a tenth of a cell lower; portals sit a fifth of a cell towards
// the opening.
constexpr float kHoleDrop = 0.7f;
// The hole moves between 0.7 and 0.8 cell heights below its cell. restingPlace takes the middle,
// 0.75, and allows 0.05 either way on top of kOnCell.
constexpr float kHoleBob = 0.1f;
constexpr float kPortalShift = 0.2f;

// Added by startLevelScreens in this order.
const char* const kSearchPaths[] = {
    "autores", "autores/single", "autores/singlepot", "autores/json", "music", "fonts", "data", "spine",
    "effect",  "Grid",           "autospine",
};

// The picture an item shows for as long as it is still; none for kinds drawn otherwise (a belt's
// arrows) or animated (a portal turns through its frames, a fly is a skeleton).
std::string stillPicture(const ItemBase* item)
{
    const int type = item->getItemType();
    if (type == ItemTypeTransmit || type == ItemTypeFly)
        return {};
    return ItemLook::pictureName(item);
}

// A bear that has been found stays in its cell for the engine, but is no longer on the board: it
// has flown to its mission.
bool isFoundBear(const ItemBase* item)
{
    if (item->getItemType() != ItemTypeBearBottomIce)
        return false;
    // The data pool's list holds the bears still hidden, so a bear item missing from it has been
    // found.
    const auto& hidden = GameDirector::getInstance()->getDataPool()->bearBottomIceList;
    return std::find(hidden.begin(), hidden.end(), item) == hidden.end();
}

bool hasSprite(const ItemBase* item)
{
    const int type = item->getItemType();
    // Tested before the picture name, because a found bear keeps its item type and could still be
    // given a picture although its sprite has left the board.
    if (isFoundBear(item))
        return false;
    // Flies and portals have no still picture to compare but must still have a node, so they are
    // named here. Any other kind needs a sprite exactly when it has a picture name.
    return type == ItemTypeFly || type == ItemTypeTransmit || !ItemLook::pictureName(item).empty();
}

// Where an item's sprite rests, and how far it may move from there while it idles; none where the
// place depends on more than the cell (a bear spans several cells).
bool restingPlace(const ItemBase* item, engine::Vec2 cell, engine::Vec2& at, engine::Vec2& slack)
{
    // Both outputs are filled in before the kind is looked at, but they mean something only when
    // the result is true.
    at = cell;
    slack = {kOnCell, kOnCell};
    switch (item->getItemType())
    {
    case ItemTypeBearBottomIce:
        return false;
    case ItemTypeCollectionHole:
        at.y -= (kHoleDrop + kHoleBob / 2) * Cof_TileHeight;
        slack.y += kHoleBob / 2 * Cof_TileHeight;
        return true;
    case ItemTypeTransmit:
    {
        // The exit's picture sits a fifth of a cell above the cell's centre, and any other
        // portal's the same distance below it.
        const bool exit = static_cast<const ItemTransmit*>(item)->getTransmitType() == TransmitExit;
        at.y += (exit ? kPortalShift : -kPortalShift) * Cof_TileHeight;
        return true;
    }
    default:
        return true;
    }
}

bool within(engine::Vec2 position, engine::Vec2 at, engine::Vec2 slack)
{
    // Each axis has its own limit, so a bobbing hole may stray vertically while still being held
    // to half a unit sideways.
    return std::fabs(position.x - at.x) <= slack.x && std::fabs(position.y - at.y) <= slack.y;
}

engine::SpriteFrame* frameNamed(const std::string& name)
{
    return engine::SpriteFrameCache::getInstance()->getFrame(name);
}

// Sprite nodes in the level's own layers, leaving out the heads-up display, whose mission icons
// may share the items' pictures.
void forEachBoardNode(const engine::Node* node, const std::function<void(const engine::Node*)>& visit)
{
    for (const auto& child : node->getChildren())
    {
        // Skipping the display here leaves out its whole subtree, as the recursion below is not
        // reached for it.
        if (dynamic_cast<const UIGameLayer*>(child.get()))
            continue;
        visit(child.get());
        forEachBoardNode(child.get(), visit);
    }
}

// Compares the open level with the engine in two passes: pieces and items claim their nodes cell
// by cell, then whatever is left unclaimed is searched for strays. Claims and faults pile up in
// the object, so each check needs a new one. A level must be open when run is called.
class BoardCheck
{
public:
    std::string run()
    {
        level = CSceneGame::getInstance();
        director = GameDirector::getInstance();
        for (int c = 0; c < TotalNumColumns; ++c)
            for (int r = 0; r < TotalNumRows; ++r)
            {
                // An empty cell has no piece and is not a fault; its items are still checked.
                if (Pieces* piece = director->piecesAtColumnRow(c, r))
                    checkPiece(piece, c, r);
                if (MatchItem* stack = director->itemsAtColumnRow(c, r))
                    for (ItemBase* item : stack->getItems())
                        checkItem(item, c, r);
            }
        // Has to come last: until each cell has claimed its nodes, rightful sprites would be
        // reported as strays.
        findStrays();
        return faults.str();
    }

private:
    void checkPiece(Pieces* piece, int c, int r)
    {
        // A node of another class under the piece's identifier counts as missing, and so does a
        // sprite that exists but is no longer attached to a parent.
        auto* sprite = dynamic_cast<PiecesSprite*>(level->getSpriteByID(piece->getObjUUID()));
        if (!sprite || !sprite->getParent())
        {
            faults << "no sprite for the piece at " << c << "," << r << "\n";
            return;
        }
        // The insert fails when an earlier cell already claimed this sprite, which means two
        // pieces are drawn by one node.
        if (!owned.insert(sprite).second)
            faults << "the piece at " << c << "," << r << " shares its sprite\n";
        // The sprite's own position is compared without conversion, which relies on its layer
        // sharing its origin with the cell points.
        if (sprite->getPosition().distance(cellPoint(c, r)) > kOnCell)
            faults << "the piece at " << c << "," << r << " is drawn at " << sprite->getPositionX() << ","
                   << sprite->getPositionY() << ", its cell is at " << cellPoint(c, r).x << ","
                   << cellPoint(c, r).y << "\n";
        const std::string picture = PiecesLook::pictureName(piece->getPiecesType(), piece->getEffectType());
        // The second test matters when the picture's frame is not loaded: a sprite without a frame
        // would then compare equal, null to null.
        if (sprite->getFrame() != frameNamed(picture) || !frameNamed(picture))
            faults << "the piece at " << c << "," << r << " does not show " << picture << "\n";
        // A sprite can have the right place and picture and still not be seen, so visibility and
        // opacity are tested separately.
        if (!sprite->isVisible() || sprite->getOpacity() == 0)
            faults << "the piece at " << c << "," << r << " is hidden\n";
    }

    void checkItem(ItemBase* item, int c, int r)
    {
        if (!hasSprite(item))
            return;
        engine::Node* node = level->getSpriteByID(item->getObjUUID());
        const int type = item->getItemType();
        if (!node || !node->getParent())
        {
            faults << "no sprite for item type " << type << " at " << c << "," << r << "\n";
            return;
        }
        // Unlike for pieces, a node claimed twice is not a fault here, so an item met in several
        // cells passes.
        owned.insert(node);
        engine::Vec2 at, slack;
        // restingPlace must run first, as it fills in the place and slack that the second test
        // reads. Where it returns false, the position is not judged.
        if (restingPlace(item, cellPoint(c, r), at, slack) && !within(node->getPosition(), at, slack))
            faults << "item type " << type << " at " << c << "," << r << " is drawn at "
                   << node->getPositionX() << "," << node->getPositionY() << "\n";
        const std::string picture = stillPicture(item);
        // Flies and portals end here, checked for their node and place but not for a picture.
        if (picture.empty())
            return;
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        engine::SpriteFrame* frame = frameNamed(picture);
        // A picture is remembered only once a sprite has been seen showing it correctly, and
        // findStrays uses that memory to recognise leftover item sprites.
        if (!sprite || !frame || sprite->getFrame() != frame)
            faults << "item type " << type << " at " << c << "," << r << " does not show " << picture << "\n";
        else
            itemPictures().insert(picture);
    }

    // A piece sprite, or a sprite showing an item's picture, that no piece or item owns.
    void findStrays()
    {
        // Frames come and go with their sheets, so they are looked up by name each time.
        std::map<const engine::SpriteFrame*, std::string> itemFrames;
        // Pictures whose sheet is not loaded at the moment are passed over, so a null frame never
        // becomes a key that frameless sprites would match.
        for (const std::string& picture : itemPictures())
            if (const engine::SpriteFrame* frame = frameNamed(picture))
                itemFrames[frame] = picture;
        forEachBoardNode(level,
                         [&](const engine::Node* node)
                         {
                             if (owned.count(node))
                                 return;
                             // An unclaimed piece sprite is a fault even when invisible, while an
                             // item sprite must be visible and show a remembered picture. Other
                             // sprites, such as backgrounds, are ignored.
                             if (dynamic_cast<const PiecesSprite*>(node))
                                 faults << "stray piece sprite at " << node->getPositionX() << ","
                                        << node->getPositionY() << "\n";
                             else if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
                                      sprite && sprite->isVisible() && itemFrames.count(sprite->getFrame()))
                                 faults << "stray item sprite " << itemFrames[sprite->getFrame()] << " at "
                                        << node->getPositionX() << "," << node->getPositionY() << "\n";
                         });
    }

    // Every still item picture seen so far in this program: a sprite showing one of them belongs
    // to an item.
    static std::set<std::string>& itemPictures()
    {
        // Shared by the checks of one program run, so a picture learnt on one level can expose a
        // leftover on a later level that has no such item.
        static std::set<std::string> pictures;
        return pictures;
    }

    CSceneGame* level = nullptr;
    GameDirector* director = nullptr;
    // Nodes claimed by a piece or an item during the first pass.
    std::set<const engine::Node*> owned;
    std::ostringstream faults;
};

const engine::Label* labelNamed(engine::Node* root, const std::string& name)
{
    return dynamic_cast<const engine::Label*>(findNode(root, name));
}

// A mission type without an entry yet counts as no progress.
int valueOr(const std::map<int, int>& counts, int key)
{
    const auto found = counts.find(key);
    return found == counts.end() ? 0 : found->second;
}

} // namespace

std::unique_ptr<EngineHarness> LevelScreenSuite::harness;

void LevelScreenSuite::SetUpTestSuite()
{
    EngineHarness::Options options;
    options.draw = false;
    // The harness is made anew for each suite, while startLevelScreens does its work only the
    // first time.
    harness = std::make_unique<EngineHarness>(options);
    startLevelScreens();
}

void LevelScreenSuite::TearDownTestSuite()
{
    // The seed source belongs to the game class, not the harness, and would otherwise carry this
    // suite's last seed into later tests.
    CSceneGame::setBoardSeedSource(nullptr);
    harness.reset();
}

void startLevelScreens()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    // The search paths go in before the loads below, so that files looked up by bare name can be
    // found.
    for (const char* path : kSearchPaths)
        engine::FileUtils::getInstance()->addSearchPath(path);
    Common::SceneFactory::GetInstance()->SetCustomFactory([](const std::string& name)
                                                          { return mySceneFactory(name); });
    Common::UpdateCtrl::getInstance()->loadLocal();
    CDataGame::getInstance()->loadData();
    CDataSave::getInstance()->loadData();
    CUIEdit::loadEditableGroupsDate();
    // Switched off after the groups are loaded, so the editor is off whatever state the load
    // leaves behind.
    CUIEdit::enableUIEdit(false);
}

bool openLevel(EngineHarness& harness, int level, int guideStep, unsigned long long seed, std::string& why)
{
    // The level, guide step and seed source are global state and are set before the scene is made,
    // so that building it already sees them.
    Play_LevelID = level;
    CDataSave::getInstance()->setGuideStep(guideStep);
    // The seed is captured by value because the source outlives this call.
    CSceneGame::setBoardSeedSource([seed] { return seed; });
    harness.runScene(GoToGameScene());
    if (harness.runUntilReal(levelWaitsForInput, kLoadingWallSeconds))
        return true;
    // Written only on failure. It receives the harness's entire log, which may include lines from
    // levels opened earlier unless the log was cleared.
    why.clear();
    for (const std::string& line : harness.log())
        why += line + "\n";
    return false;
}

bool settleTurn(EngineHarness& harness)
{
    // True also when the move ended the level, so a caller that wants to swap again has to ask
    // levelOver first.
    return harness.runUntil([] { return levelWaitsForInput() || levelOver(); }, kTurnSeconds);
}

void dragSwap(EngineHarness& harness, const MatchSwap& swap)
{
    // Both points are worked out before the drag begins, so pieces that change cells while frames
    // are stepped do not bend its path.
    harness.drag(cellPoint(swap.piecesA->getColumn(), swap.piecesA->getRow()),
                 cellPoint(swap.piecesB->getColumn(), swap.piecesB->getRow()), kDragFrames);
}

std::string boardMismatches()
{
    return BoardCheck().run();
}

namespace
{

// The score meter turns about the centre of its star marks, each mark stands on the meter's ring
// at its threshold's angle, and a mark is dark until the score passes its threshold.
std::string starMeterMismatches(engine::Node* hud, const GameDirector& director)
{
    const engine::Node* meter = findNode(hud, "scoreMeter");
    const engine::Node* firstMark = findNode(hud, "star_empty_1");
    if (!meter || !firstMark)
        return "no score meter or star marks\n";
    // Mark 1's parent stands for the parent of the three marks: the ring's centre is worked out in
    // its space.
    const engine::Node* holder = firstMark->getParent();
    const auto centreOf = [](const engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        // Going through world space makes the two centres comparable although the nodes may have
        // different parents, anchors and scales.
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    };
    std::ostringstream faults;
    const engine::Vec2 meterCentre = centreOf(meter), marksCentre = centreOf(holder);
    if (std::hypot(meterCentre.x - marksCentre.x, meterCentre.y - marksCentre.y) > 1)
        faults << "the score meter turns about (" << meterCentre.x << ", " << meterCentre.y
               << "), its star marks about (" << marksCentre.x << ", " << marksCentre.y << ")\n";
    const ScoreMeter arithmetic(director.getOneStarScore(), director.getTwoStarScore(),
                                director.getThreeStarScore());
    // Mark positions are relative to their holder, so the meter's centre is brought into that
    // space before the expected places are computed.
    const engine::Vec2 centre = holder->convertToNodeSpace(meterCentre);
    // With one star reached this is 1, so mark 1 must be hidden and marks 2 and 3 visible: the
    // marks are the dark pictures, and hiding one lights its star.
    const int lit = arithmetic.starsLitBy(director.getCurrentScore());
    for (int star = 1; star <= 3; ++star)
    {
        const engine::Node* mark = findNode(hud, "star_empty_" + std::to_string(star));
        if (!mark)
        {
            faults << "no mark for star " << star << "\n";
            continue;
        }
        const engine::Vec2 expected = arithmetic.starMarkPosition(star, centre);
        // One design unit of leeway absorbs rounding in the angle arithmetic.
        if (std::hypot(mark->getPosition().x - expected.x, mark->getPosition().y - expected.y) > 1)
            faults << "star " << star << "'s mark is off the meter's ring\n";
        if (mark->isVisible() != (star > lit))
            faults << "star " << star << " is " << (mark->isVisible() ? "dark" : "lit") << " at score "
                   << director.getCurrentScore() << "\n";
    }
    return faults.str();
}

} // namespace

std::string hudMismatches()
{
    GameDirector* director = GameDirector::getInstance();
    engine::Node* hud = UIGameLayer::getInstance();
    if (!hud)
        return "no heads-up display\n";
    std::ostringstream faults;
    // The text must match the plain decimal number exactly, so 1200 has to read "1200" with no
    // separator or prefix.
    const auto compare = [&faults](const char* what, const engine::Label* label, int expected)
    {
        if (!label)
            faults << "no " << what << " label\n";
        else if (label->getString() != std::to_string(expected))
            faults << what << " shows " << label->getString() << ", the engine has " << expected << "\n";
    };
    compare("moves", labelNamed(hud, "movesLabel"), director->getRemainStep());
    compare("score", labelNamed(hud, "scoreLabel"), director->getCurrentScore());
    const std::map<int, int>& progress = *director->getMissionProgress();
    for (const auto& [type, target] : *director->getMissionTarget())
    {
        // The tick's name carries the mission type, whereas the number labels share one name, so
        // the right label is searched for under the tick's parent.
        const engine::Node* tick = findNode(hud, "tickSprite" + std::to_string(type));
        const engine::Label* count = tick ? labelNamed(tick->getParent(), "numberLabel") : nullptr;
        if (!tick || !count)
        {
            faults << "no count for mission " << type << "\n";
            continue;
        }
        // A target of 20 with 14 collected leaves 6, which the label must show; collecting 23
        // gives -3 and counts as met.
        const int left = target - valueOr(progress, type);
        // Tick and number exclude each other: a met mission shows just the tick, an unmet one just
        // the number, and the number's value is compared only when that holds.
        if (left <= 0 && (!tick->isVisible() || count->isVisible()))
            faults << "mission " << type << " is met but shows no tick\n";
        else if (left > 0 && (tick->isVisible() || !count->isVisible()))
            faults << "mission " << type << " shows a tick with " << left << " to go\n";
        else if (left > 0)
            compare(("mission " + std::to_string(type)).c_str(), count, left);
    }
    faults << starMeterMismatches(hud, *director);
    return faults.str();
}

} // namespace testsupport
