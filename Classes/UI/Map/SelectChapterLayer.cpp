/*
 * Shows the chapters as islands that swing in and out around a pivot far below the picture, one
 * current island at a time, with a row of dots marking the chapter. Drags, the left and right
 * buttons and the automatic turn all go through tryRotateIsland(), which refuses a turn until the
 * current island is nearly upright. m_autoTarget is the shared lock: while it is not 0, touches
 * and buttons are ignored. A tap on an unlocked island stores its chapter and asks the map layer
 * to open the level grid.
 */
#include "UI/Map/SelectChapterLayer.h"

#include "UI/Map/FrameSprite.h"
#include "UI/Map/SceneStage.h"

#include "Engine/action/Actions.h"
#include "Engine/action/Ease.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/input/EventListener.h"
#include "Engine/input/Touch.h"
#include "Engine/scene/Director.h"

#include <cmath>

namespace
{
constexpr int kIslandPictures = 6; // the sixth is drawn but no chapter uses it
// A negative y puts the pivot 1.06 picture heights below the lower edge, so a rotation moves the
// island along a wide arc. At a height of 1000, the edge sits 1060 above the pivot, which lies 780
// under the screen, so an upright island starts 280 above the screen bottom.
constexpr engine::Vec2 kIslandAnchor{0.5f, -1.06f};
constexpr float kIslandDrop = 780;
constexpr float kBreathAmplitude = 0.01f;
constexpr engine::Color3B kLockedTint{80, 80, 80};
constexpr float kSwingDegrees = 45;
constexpr float kDegreesPerSecond = 150;
constexpr float kTurnWindowDegrees = 30;
constexpr float kAppearPause = 0.3f;
constexpr int kAppearTag = 100;
constexpr float kDragThreshold = 10;
constexpr float kDotRowLift = 4;
constexpr float kPopInSeconds = 0.2f;
constexpr float kTextPopSeconds = 0.233333f;
const char* const kDot = "game_map_dot.png";
const char* const kDotOff = "game_map_dot_d.png";
const char* const kAutoTurnKey = "autoRotate";

engine::Vec2 islandPoint()
{
    return VisibleRect::bottom() - engine::Vec2(0, kIslandDrop);
}

// Constant speed whatever the distance: 45 degrees take 0.3 seconds, 75 degrees 0.5.
float swingSeconds(float from, float to)
{
    return std::fabs(to - from) / kDegreesPerSecond;
}

// Makes the chapters a ring: 0 becomes the last chapter, and one past the last becomes 1.
int wrapChapter(int chapter)
{
    if (chapter < 1)
        return SelectChapterLayer::kChapters;
    if (chapter > SelectChapterLayer::kChapters)
        return 1;
    return chapter;
}

// The chapter of a level; a level past the last chapter belongs to the last one.
int chapterOf(int level)
{
    const int chapter = CDataGame::getInstance()->getChapterIDWithLevel(level);
    return chapter >= 1 ? chapter : SelectChapterLayer::kChapters;
}
} // namespace

// Gives an empty name for a chapter that has no picture.
std::string SelectChapterLayer::getIslandFileName(int chapter)
{
    if (chapter < 1 || chapter > kIslandPictures)
        return "";
    return "single/game_map_lv_sweetroom" + std::to_string(chapter) + ".png";
}

bool SelectChapterLayer::init()
{
    if (!engine::Layer::init())
        return false;
    auto* listener = engine::TouchListener::create();
    listener->onBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    listener->onMoved = [this](engine::Touch* touch) { onTouchMoved(touch); };
    listener->onEnded = [this](engine::Touch* touch) { onTouchEnded(touch); };
    // A cancelled touch is handled like a lifted finger, so it also ends the press or drag and
    // returns the state to Idle.
    listener->onCancelled = [this](engine::Touch* touch) { onTouchEnded(touch); };
    engine::Director::getInstance()->getEventDispatcher().addListener(listener, this);

    initUI();
    m_autoTarget = 0;
    m_touchState = Idle;
    const int level =
        DefaultShow_LevelID != 0 ? DefaultShow_LevelID : CDataSave::getInstance()->getCurrentMaxUnlockLevel();
    // Must be known before islandAppear(), which picks the island and the lit dot by it; the
    // islands and dots must exist by then too.
    m_chapter = chapterOf(level);
    islandAppear();
    return true;
}

void SelectChapterLayer::initUI()
{
    initChapterUI();
    initScrollDot();
}

void SelectChapterLayer::initChapterUI()
{
    for (int chapter = 1; chapter <= kChapters; ++chapter)
    {
        const std::string file = getIslandFileName(chapter);
        ElasticSprite* island = ElasticSprite::create(Common::SpriteFactory::GetInstance()->GenResName(file));
        if (!island)
            island = ElasticSprite::create(file);
        island->setBounceAmplitude(kBreathAmplitude);
        island->setAnchorPoint(kIslandAnchor);
        island->setPosition(islandPoint());
        // The tag carries the chapter number, and tapIsland() reads it back for the unlock check
        // and the level grid.
        island->setTag(chapter);
        addChild(island);
        m_islands.push_back(island);
        if (!CDataSave::getInstance()->checkChapterUnlock(chapter))
            island->setColor(kLockedTint);
    }
}

void SelectChapterLayer::initScrollDot()
{
    const engine::Vec2 bottom = VisibleRect::bottom();
    for (int i = 0; i < kChapters; ++i)
    {
        engine::Sprite* dot = frameSpriteOrBlank(kDot);
        const engine::Size size = dot->getContentSize();
        const float step = size.width * 1.5f;
        // The third dot lands on the screen's centre line, which centres a row of five. With dots
        // 20 wide the step is 30, and the offsets are -60, -30, 0, 30 and 60.
        dot->setPosition({bottom.x - 2 * step + i * step, bottom.y + kDotRowLift * size.height});
        addChild(dot);
        m_dots.push_back(dot);
    }
}

void SelectChapterLayer::islandAppear()
{
    for (engine::Sprite* island : m_islands)
        island->setVisible(false);
    islandRotateAppear(TowardsPrevious);
}

// The new island enters from the side opposite to where the old one leaves: for TowardsPrevious it
// starts at -45 degrees while the old one goes to +45. The pause of 0.3 seconds matches the time
// an upright island needs to swing out.
void SelectChapterLayer::islandRotateAppear(int direction)
{
    engine::Sprite* island = currentIsland();
    island->setVisible(true);
    const float from = direction == TowardsPrevious ? -kSwingDegrees : kSwingDegrees;
    island->setRotation(from);
    auto* appear = engine::Sequence::create({
        engine::Delay::create(kAppearPause),
        engine::Show::create(),
        engine::Eased::create(engine::RotateTo::create(swingSeconds(from, 0), 0), engine::Easing::BackOut),
    });
    appear->setTag(kAppearTag);
    island->runAction(appear);
    for (size_t i = 0; i < m_dots.size(); ++i)
        m_dots[i]->setFrame(static_cast<int>(i) + 1 == m_chapter ? kDot : kDotOff);
}

void SelectChapterLayer::islandRotateDisappear(int direction)
{
    engine::Sprite* island = currentIsland();
    const float target = direction == TowardsPrevious ? kSwingDegrees : -kSwingDegrees;
    // Without this, an entry swing still running would keep pulling the island back to 0 against
    // the swing out.
    island->stopActionByTag(kAppearTag);
    island->runAction(engine::Sequence::create({
        engine::Eased::create(engine::RotateTo::create(swingSeconds(island->getRotation(), target), target),
                              engine::Easing::SineOut),
        engine::Hide::create(),
    }));
}

// A new island starts at 45 degrees, outside the window of 30, so fast repeated requests are
// dropped until it has swung in far enough. The order matters: the disappearing step needs the old
// m_chapter to find its island, the appearing step the new one.
void SelectChapterLayer::tryRotateIsland(int direction)
{
    if (std::fabs(currentIsland()->getRotation()) > kTurnWindowDegrees)
        return;
    if (direction != TowardsPrevious && direction != TowardsNext)
        return;
    islandRotateDisappear(direction);
    m_chapter = wrapChapter(m_chapter + (direction == TowardsPrevious ? -1 : 1));
    islandRotateAppear(direction);
}

// Runs each frame, but a turn succeeds only when the island is within the window, so the chapters
// pass one by one. From 4 to target 2 it goes 4, 3, 2 and never wraps around. m_chapter changes as
// a turn starts, so the lock is released on the next frame, while the last island is still
// swinging in.
void SelectChapterLayer::autoRotateUpdate(float /*dt*/)
{
    if (m_chapter == m_autoTarget || m_autoTarget < 1 || m_autoTarget > kChapters)
    {
        unschedule(kAutoTurnKey);
        m_autoTarget = 0;
        return;
    }
    tryRotateIsland(m_chapter < m_autoTarget ? TowardsNext : TowardsPrevious);
}

bool SelectChapterLayer::ignoresTouches() const
{
    return !isVisible() || m_autoTarget != 0;
}

bool SelectChapterLayer::onTouchBegan(engine::Touch* touch)
{
    if (ignoresTouches())
        return false;
    m_touchState = Pressed;
    m_touchPoint = touch->getLocation();
    return true;
}

void SelectChapterLayer::onTouchMoved(engine::Touch* touch)
{
    if (ignoresTouches() || m_touchState != Pressed)
        return;
    const engine::Vec2 at = touch->getLocation();
    // The start point follows the finger through small moves, so the threshold applies to a single
    // move: steps of 4 remain a tap, a jump of 12 becomes a drag. After that the direction is
    // fixed until the finger lifts.
    if (std::fabs(at.x - m_touchPoint.x) > kDragThreshold)
    {
        m_touchState = Dragging;
        m_dragDirection = at.x > m_touchPoint.x ? TowardsPrevious : TowardsNext;
    }
    else
        m_touchPoint = at;
}

void SelectChapterLayer::onTouchEnded(engine::Touch* touch)
{
    if (ignoresTouches())
        return;
    if (m_touchState == Pressed)
        tapIsland(touch);
    else if (m_touchState == Dragging)
        tryRotateIsland(m_dragDirection);
    m_touchState = Idle;
}

void SelectChapterLayer::tapIsland(engine::Touch* touch)
{
    engine::Sprite* island = currentIsland();
    const engine::Vec2 local = island->convertToNodeSpace(touch->getLocation());
    const engine::Size size = island->getBoundingBox().size;
    const bool inside = local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
    if (!inside || !CDataSave::getInstance()->checkChapterUnlock(island->getTag()))
        return;
    // Must be set before showLevelSelect(), which creates the grid from this value.
    Show_LevelSelectChapter = island->getTag();
    if (CSceneStage* map = CSceneStage::getInstance())
        map->showLevelSelect();
    VoiceControl::shared()->playEffect(Sound::Button);
}

void SelectChapterLayer::onClickBtnLeft(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type == KVZButton::Released && m_autoTarget == 0)
        tryRotateIsland(TowardsPrevious);
}

void SelectChapterLayer::onClickBtnRight(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type == KVZButton::Released && m_autoTarget == 0)
        tryRotateIsland(TowardsNext);
}

// Sets off the automatic turn to the chapter of the highest unlocked level. If that chapter is
// already shown, the first update just unschedules itself and frees the lock.
void SelectChapterLayer::onClickBtnMiddle(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type != KVZButton::Released || m_autoTarget != 0)
        return;
    m_autoTarget = chapterOf(CDataSave::getInstance()->getCurrentMaxUnlockLevel());
    schedule([this](float dt) { autoRotateUpdate(dt); }, 0, kAutoTurnKey);
}

// BackOut carries the scale slightly past 1 before it settles.
void SelectChapterLayer::starPanelAppear(engine::Sprite* sprite)
{
    sprite->setScale(0);
    sprite->setVisible(true);
    sprite->runAction(
        engine::Eased::create(engine::ScaleTo::create(kPopInSeconds, 1.0f), engine::Easing::BackOut));
}

void SelectChapterLayer::islandTextAppear(engine::Sprite* sprite)
{
    sprite->setScale(0);
    sprite->setVisible(true);
    // Stretches wide and flat (2 by 0.5), then narrow and tall (0.75 by 1.33), then settles at 1.
    // The shares 0.5, 0.375 and 0.125 add up to 1, so the whole pop lasts kTextPopSeconds.
    sprite->runAction(engine::Sequence::create({
        engine::Eased::create(engine::ScaleTo::create(kTextPopSeconds * 0.5f, 2.0f, 0.5f),
                              engine::Easing::SineIn),
        engine::Eased::create(engine::ScaleTo::create(kTextPopSeconds * 0.375f, 0.75f, 1.333333f),
                              engine::Easing::SineIn),
        engine::ScaleTo::create(kTextPopSeconds * 0.125f, 1.0f),
    }));
}
