/*
 * Lays out one chapter's levels as pages of buttons with a row of page dots, and supplies two
 * smaller nodes: a single level icon with tilted stars, and a swinging player marker. For the
 * pages, init settles the level range first, then the grid measures, the pages, the dots and
 * finally the opening page, each step using the ones before. Grid buttons and level icons share
 * one tap path: the level in the tag is stored as the selection, then the start dialog opens over
 * the running scene. Lock and star data are read once while building, so a change in the save data
 * shows only on newly built nodes.
 */
#include "UI/Map/LayerSelectLevel.h"

#include "ButtonRelease.h"
#include "UI/Dialog/ReadyLayer.h"
#include "UI/Map/FrameSprite.h"

#include "Engine/action/Actions.h"
#include "Engine/render/Label.h"
#include "Engine/scene/Director.h"
#include "Engine/widget/PageView.h"

#include <algorithm>

namespace
{
// Serves as the height of the page view and as the top edge from which addLevelButton counts its
// rows down, so the two stay in step.
constexpr float kPageHeight = 1326;
constexpr float kPageViewLift = 100;
constexpr float kTurnThreshold = 50;
constexpr float kHeaderDrop = 360;
constexpr float kHeaderBreath = 0.01f;
// Gaps are shares of the button's size: a button 224 wide gets 35.84 between columns.
constexpr float kGapX = 0.16f;
constexpr float kGapY = 0.12f;
constexpr float kDotsLift = 260;
constexpr float kLabelScale = 0.5f;
// Numbers above 99 are drawn at 0.375 instead of 0.45, to fit a third digit on the button.
constexpr float kNumberScaleLong = kLabelScale * 0.75f;
constexpr float kNumberScale = kLabelScale * 0.9f;
constexpr float kIconNumberScale = kLabelScale * 0.65f;
constexpr int kLongNumber = 99;
constexpr engine::Vec2 kNumberAt{0.5f, 0.57f};
// The stars earned, in a row across the lower part of the 224-unit button.
constexpr engine::Vec2 kGridStars[] = {{53, 75}, {112, 75}, {170, 75}};
const char* const kUnlockedButton = "game_map_level_icon_pass.png";
const char* const kLockedButton = "game_map_level_icon_go.png";
const char* const kNumberFont = "pinwhorl_purplerocko_noshadow.fnt";
const char* const kGridStar = "game_map_level_littlestar.png";
const char* const kDot = "game_map_dot.png";
const char* const kDotOff = "game_map_dot_d.png";
const char* const kButtonName = "levelBtn";

// Level icon.
constexpr engine::Size kIconSize{160, 160};
constexpr engine::Vec2 kIconButtonAt{0, 100};
constexpr engine::Vec2 kIconNumberAt{0.5f, 0.42f};
constexpr engine::Vec2 kStarHolderAt{121, 205};
struct StarSlot
{
    engine::Vec2 at;
    float rotation;
};
// Relative to the star holder: the outer stars sit 48 to each side and 13 lower, tilted 10 degrees
// opposite ways. The order is left, middle, right, which is also the order in which they fill.
constexpr StarSlot kIconStars[] = {{{-48, -13}, -10}, {{0, 0}, 0}, {{48, -13}, 10}};
const char* const kIconPassed = "game_map_level_complete.png";
const char* const kIconLocked = "game_map_level_locked.png";
const char* const kIconStar = "game_map_level_littlestar2.png";

// Player icon.
constexpr float kSwingDegrees = 60;
constexpr float kSwingSeconds = 0.3f;
constexpr float kSwingPause = 1.0f;
constexpr int kMarkerZOrder = 10;

// Can yield null when the font gives no label; both callers then leave the number out.
engine::Label* numberLabel(int level)
{
    return engine::Label::createWithBitmapFont(kNumberFont, std::to_string(level), engine::TextAlign::Left);
}

// Takes no level, so callers must store the selection before calling it.
void openLevelStart()
{
    if (auto* dialog = ReadyLayer::create())
        engine::Director::getInstance()->getRunningScene()->addChild(dialog);
}
} // namespace

bool LayerSelectLevel::init(int chapter)
{
    if (!engine::Layer::init())
        return false;
    setName("LayerSelectLevel");
    m_chapter = chapter;
    CDataGame::getInstance()->getStartEndLevelWithChapter(chapter, m_firstLevel, m_lastLevel);
    // The configuration may hold fewer levels than the chapters span: no level past it is offered.
    m_lastLevel = std::min(m_lastLevel, CDataGame::getInstance()->getTotalLevelCurrentVersion());

    ElasticSprite* header = ElasticSprite::createWithSpriteFrameName("game_map_icon_box.png");
    if (header)
    {
        header->setBounceAmplitude(kHeaderBreath);
        header->setPosition(VisibleRect::top() - engine::Vec2(0, kHeaderDrop));
        addChild(header);
    }

    const engine::Size visible = VisibleRect::getVisibleSize();
    // A first level below 1 counts as an empty chapter. So does a range whose end was capped below
    // its start: levels 21 to 40 capped at 20 give a count of 0, hence no pages and no dots.
    const int count = m_firstLevel >= 1 ? m_lastLevel - m_firstLevel + 1 : 0;
    const int pages = count > 0 ? (count - 1) / kLevelsPerPage + 1 : 0;
    const engine::Size button = frameSpriteOrBlank(kUnlockedButton)->getContentSize();
    const engine::Vec2 gap{kGapX * button.width, kGapY * button.height};
    // The centre of the first column, with three column steps spanning the row, so kColumns has to
    // be 4 for the grid to be centred. On a screen 1080 wide with 224-unit buttons the step is
    // 259.84, the first column lies at 150.24 and the fourth at 929.76, equally far from both
    // edges.
    const float x0 = visible.width * 0.5f - 3 * (button.width + gap.x) * 0.5f;

    m_pageView = engine::PageView::create();
    m_pageView->setContentSize({visible.width, kPageHeight});
    m_pageView->setPosition({VisibleRect::left().x, VisibleRect::bottom().y + kPageViewLift});
    m_pageView->setEventListener([this](engine::PageView* sender, engine::PageViewEvent)
                                 { pageViewEvent(sender, 0); });
    m_pageView->setTurnThreshold(kTurnThreshold);
    addChild(m_pageView);
    for (int page = 0; page < pages; ++page)
        addPage(m_firstLevel + page * kLevelsPerPage, x0, button, gap);

    addPageDots(pages);
    // A level outside this chapter, including the 0 that the home screen sets, opens the first
    // page.
    const bool shown = DefaultShow_LevelID >= m_firstLevel && DefaultShow_LevelID <= m_lastLevel && count > 0;
    const size_t start =
        shown ? static_cast<size_t>((DefaultShow_LevelID - m_firstLevel) / kLevelsPerPage) : 0;
    if (pages > 0)
    {
        m_pageView->scrollToPage(start, false);
        // Lit explicitly, so the dots are right at the start whether or not the page view reports
        // this first scroll. The dots must already exist.
        lightDot(start);
    }
    return true;
}

void LayerSelectLevel::addPage(int firstOnPage, float x0, engine::Size button, engine::Vec2 gap)
{
    auto* page = engine::Node::create();
    page->setContentSize(m_pageView->getContentSize());
    m_pageView->addPage(page);
    // The second condition ends a partly filled last page at the chapter's last level.
    for (int slot = 0; slot < kLevelsPerPage && firstOnPage + slot <= m_lastLevel; ++slot)
        addLevelButton(page, firstOnPage + slot, slot, x0, button, gap);
}

void LayerSelectLevel::addLevelButton(engine::Node* page, int level, int slot, float x0, engine::Size size,
                                      engine::Vec2 gap)
{
    auto* save = CDataSave::getInstance();
    const bool unlocked = save->checkLevelUnlock(level);
    // A locked level counts as having no stars, whatever the save data holds for it.
    const int stars = unlocked ? save->getStageStar(level) : 0;

    KVZButton* button = frameButton(unlocked ? kUnlockedButton : kLockedButton);
    button->setBounceEnable(false);
    const int column = slot % kColumns;
    const int row = slot / kColumns;
    // Rows run downwards from the top of the page. With 224-unit buttons the vertical gap is
    // 26.88, so row 0 is centred at 1326 - 112 - 40.32 = 1173.68 and row 1 lies 250.88 lower.
    button->setPosition({x0 + column * (size.width + gap.x),
                         kPageHeight - row * (size.height + gap.y) - 0.5f * size.height - 1.5f * gap.y});
    // The tag is the level that a tap selects; findLevelButton needs the tag and the name
    // together.
    button->setTag(level);
    button->setName(kButtonName);
    button->AddTouchEventListener([this](engine::Node* sender, KVZButton::TouchEventType type)
                                  { levelBtnCall(sender, type); });
    button->SetEnable(unlocked);
    page->addChild(button);
    if (!unlocked)
        return;

    if (engine::Label* number = numberLabel(level))
    {
        number->setAnchorPoint({0.5f, 0.5f});
        number->setScale(level > kLongNumber ? kNumberScaleLong : kNumberScale);
        button->addChild(number);
        number->setNormalizedPosition(kNumberAt);
    }
    // Limited to three because kGridStars has three places.
    for (int i = 0; i < stars && i < 3; ++i)
    {
        engine::Sprite* star = frameSpriteOrBlank(kGridStar);
        star->setPosition(kGridStars[i]);
        button->addChild(star);
    }
}

void LayerSelectLevel::addPageDots(int pages)
{
    const engine::Vec2 bottom = VisibleRect::bottom();
    for (int j = 0; j < pages; ++j)
    {
        engine::Sprite* dot = frameSpriteOrBlank(kDotOff);
        const engine::Size size = dot->getContentSize();
        const float step = size.width * 1.5f;
        // Centres the row on the screen for any page count. Three dots 20 wide have a step of 30
        // and sit at -30, 0 and +30 from the middle.
        dot->setPosition({bottom.x - step * 0.5f * (pages - 1) + j * step, bottom.y + kDotsLift});
        addChild(dot);
        m_pageDots.push_back(dot);
    }
}

void LayerSelectLevel::lightDot(size_t page)
{
    // Sets the picture of each dot, so no record of the previously lit one is needed.
    for (size_t i = 0; i < m_pageDots.size(); ++i)
        m_pageDots[i]->setFrame(i == page ? kDot : kDotOff);
}

void LayerSelectLevel::pageViewEvent(engine::Node* /*sender*/, int /*type*/)
{
    // Asks the page view for its current page instead of relying on the arguments, which carry no
    // page.
    lightDot(m_pageView->getCurrentPageIndex());
}

void LayerSelectLevel::levelBtnCall(engine::Node* sender, KVZButton::TouchEventType type)
{
    if (type != KVZButton::Released || !sender)
        return;
    CDataSave::getInstance()->setSelectLevel(sender->getTag());
    openLevelStart();
}

// Searches page by page and returns null for a level this chapter does not show. The name test
// keeps other children with the same tag out, and the cast relies on that name being given to
// KVZButton objects alone.
KVZButton* LayerSelectLevel::findLevelButton(int level) const
{
    for (size_t i = 0; i < m_pageView->getPageCount(); ++i)
        for (const auto& child : m_pageView->getPage(i)->getChildren())
            if (child->getTag() == level && child->getName() == kButtonName)
                return static_cast<KVZButton*>(child.get());
    return nullptr;
}

bool LevelIcon::init(int level)
{
    if (!engine::Node::init())
        return false;
    m_level = level;
    // The icon's tap selects the level named by its tag.
    setTag(level);
    // Runs before the widgets are built, since the picture, the touch setting and the visible
    // stars all depend on its result.
    calState();

    m_button = frameButton(m_state == Locked ? kIconLocked : kIconPassed);
    m_button->setPosition(kIconButtonAt);
    m_button->AddTouchEventListener([this](engine::Node* sender, KVZButton::TouchEventType type)
                                    { onBtnClick(sender, type); });
    m_button->SetEnable(m_state != Locked);
    addChild(m_button);
    setContentSize(kIconSize);

    m_numberLabel = numberLabel(level);
    if (m_numberLabel)
    {
        m_numberLabel->setAnchorPoint({0.5f, 0.5f});
        m_numberLabel->setScale(kIconNumberScale);
        m_button->addChild(m_numberLabel);
        m_numberLabel->setNormalizedPosition(kIconNumberAt);
    }

    m_starHolder = engine::Node::create();
    m_starHolder->setPosition(kStarHolderAt);
    m_button->addChild(m_starHolder);
    for (int i = 0; i < 3; ++i)
    {
        m_starSprites[i] = frameSpriteOrBlank(kIconStar);
        m_starSprites[i]->setPosition(kIconStars[i].at);
        m_starSprites[i]->setRotation(kIconStars[i].rotation);
        // All three stars exist from the start and the unearned ones are hidden: a count of 2
        // shows the left and middle ones.
        m_starSprites[i]->setVisible(i < m_stars);
        m_starHolder->addChild(m_starSprites[i]);
    }
    return true;
}

void LevelIcon::calState()
{
    auto* save = CDataSave::getInstance();
    const int highest = save->getCurrentMaxUnlockLevel();
    // With 12 as the highest unlocked level, 11 is Passed, 12 is Current and 13 is Locked. Current
    // and Passed share one picture here and both accept taps.
    m_state = m_level == highest ? Current : m_level < highest ? Passed : Locked;
    m_stars = save->getStageStar(m_level);
}

void LevelIcon::onBtnClick(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type != KVZButton::Released)
        return;
    // Reads the node's tag, not m_level, so giving the icon another tag changes the level it
    // selects.
    CDataSave::getInstance()->setSelectLevel(getTag());
    openLevelStart();
}

bool PlayerIcon::init(engine::Sprite* /*picture*/)
{
    if (!engine::Node::init())
        return false;
    m_marker = frameSpriteOrBlank("game_map_playerphoto_shadow.png");
    // The marker stands with its bottom middle on the node's origin, so the swing tilts it about
    // its foot.
    m_marker->setAnchorPoint({0.5f, 0});
    m_marker->setPosition({0, 0});
    addChild(m_marker, kMarkerZOrder);
    runAction(engine::RepeatForever::create(getSelfAct()));
    return true;
}

// Swings to -60 degrees, back through 0 to +60 and back to 0, then rests. The four turns add up to
// zero, so repeating them does not drift; one round takes 4 * 0.3 + 1 = 2.2 seconds. Each call
// builds a fresh action.
engine::TimedAction* PlayerIcon::getSelfAct()
{
    return engine::Sequence::create({
        engine::RotateBy::create(kSwingSeconds, -kSwingDegrees),
        engine::RotateBy::create(kSwingSeconds, kSwingDegrees),
        engine::RotateBy::create(kSwingSeconds, kSwingDegrees),
        engine::RotateBy::create(kSwingSeconds, -kSwingDegrees),
        engine::Delay::create(kSwingPause),
    });
}

// Resumes the swing after StopAct. Since init has already started one, call StopAct first: this
// adds a run without ending an earlier one.
void PlayerIcon::StartAct()
{
    runAction(engine::RepeatForever::create(getSelfAct()));
}

void PlayerIcon::StopAct()
{
    stopAllActions();
    // The swing may be cut off half way, and its turns are relative, so without this reset the
    // next run would swing about a tilted position.
    setRotation(0);
}
