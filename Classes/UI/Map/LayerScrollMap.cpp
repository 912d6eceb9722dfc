/*
 * Builds the level map from the bottom up in one pass, then measures the result: the positions of
 * the placed buttons decide how tall the content is and where it opens. Each button carries its
 * level as a tag, which both the position lookup and the tap handler read back. A tap is told from
 * a drag by one flag that a press sets and a scroll clears. The chosen level reaches the start
 * dialog through the save data, not as an argument.
 */
#include "UI/Map/LayerScrollMap.h"

#include "UI/Dialog/ReadyLayer.h"
#include "UI/Map/SceneStage.h"

#include "Engine/render/Label.h"

#include <algorithm>

namespace
{

// Must equal the number of positions getLevelBtnPosWithID returns, because initUI indexes that
// list up to this count.
constexpr int kLevelsPerTile = 14;
constexpr float kTileWidth = 927;
constexpr float kSpaceAboveLastLevel = 800;
constexpr float kBottomTileSunk = 0.8f;
constexpr int kButtonZOrder = 1;
constexpr int kCloudZOrder = 1501;
constexpr int kReadyZOrder = 6;
constexpr float kNumberScale = 0.5f * 0.9f;
const char* const kRoutePicture = "single/game_map_icon_route.png";

// Indexed by star count. Entry 0 only fills the place, as a level without stars gets no badge.
const char* const kStarBadges[] = {nullptr, "game_map_icon_level_star1.png", "game_map_icon_level_star2.png",
                                   "game_map_icon_level_star3.png"};

} // namespace

std::vector<engine::Vec2> LayerScrollMap::getLevelBtnPosWithID()
{
    return {{781, 166},  {512, 287},  {248, 375},  {81, 606},  {265, 846},  {530, 875},  {806, 944},
            {823, 1217}, {564, 1342}, {283, 1330}, {68, 1510}, {267, 1698}, {548, 1689}, {810, 1787}};
}

bool LayerScrollMap::init()
{
    if (!engine::Layer::init())
        return false;
    setName("LayerScrollMap");
    initUI();
    return true;
}

engine::Sprite* LayerScrollMap::addRouteTile(engine::Node* container, float x, float y)
{
    engine::Sprite* tile = Common::SpriteFactory::GetInstance()->CreateAuto(kRoutePicture);
    if (!tile)
        tile = engine::Sprite::create();
    tile->setAnchorPoint({0, 0});
    tile->setPosition({x, y});
    container->addChild(tile, 0);
    return tile;
}

void LayerScrollMap::initUI()
{
    const engine::Size view = VisibleRect::getVisibleSize();
    const int levels = CDataGame::getInstance()->getTotalLevelCurrentVersion();
    const int unlocked = CDataSave::getInstance()->getCurrentMaxUnlockLevel();
    // Rounds up: 14 levels give 13 / 14 + 1 = 1 tile and 15 give 2.
    const int tiles = (levels - 1) / kLevelsPerTile + 1;

    auto* container = engine::Layer::create();
    // The height is unknown until the tiles are stacked, so it starts at 0 and is set after the
    // loop, followed by updateInset.
    container->setContentSize({view.width, 0});
    m_scrollView = engine::ScrollView::create(view, container);
    m_scrollView->setDirection(engine::ScrollDirection::Vertical);
    m_scrollView->setBounceable(false);
    m_scrollView->setDelegate(this);
    m_scrollView->setPosition(VisibleRect::leftBottom());
    m_scrollView->setAnchorPoint({0, 0});
    addChild(m_scrollView);

    const float x = view.width * 0.5f - kTileWidth * 0.5f;
    // A sunk copy under the first tile, so that the map never shows an edge below level 1.
    engine::Sprite* bottom = addRouteTile(container, x, 0);
    const float height = bottom->getContentSize().height;
    // With a tile 1000 high the copy sits at -800, leaving its top 200 units in view, and the tile
    // of level 1 starts at y 200.
    bottom->setPositionY(-kBottomTileSunk * height);
    float y = bottom->getPositionY() + height;

    const std::vector<engine::Vec2> positions = getLevelBtnPosWithID();
    int level = 1;
    for (int t = 0; t < tiles; ++t)
    {
        engine::Sprite* tile = addRouteTile(container, x, y);
        tile->setTag(t);
        // Tiles are anchored at their bottom-left corner, so this position is the origin that the
        // listed button positions count from.
        const engine::Vec2 corner = tile->getPosition();
        y += tile->getContentSize().height;
        for (int j = 0; j < kLevelsPerTile && level <= levels; ++j, ++level)
            addLevelButton(container, level, corner + positions[j], unlocked);
        m_routeTiles.push_back(tile);
    }

    const engine::Vec2 last = getPosWithFixedLevel(levels);
    // The content ends 800 units above the last button. If the stack reaches 2000 and that button
    // is at 1500, only 500 units are covered, so one more tile without buttons goes on top.
    if (y - last.y < kSpaceAboveLastLevel)
    {
        engine::Sprite* top = addRouteTile(container, x, y);
        y += top->getContentSize().height;
        m_routeTiles.push_back(top);
    }
    container->setContentSize({view.width, last.y + kSpaceAboveLastLevel});
    m_scrollView->updateInset();

    const std::string clouds =
        Common::SpriteFactory::GetInstance()->GenResName("single/game_map_icon_clouds.png");
    if (auto* cloud = ElasticSprite::create(clouds))
    {
        const engine::Size size = container->getContentSize();
        cloud->setPosition({size.width * 0.5f, size.height - cloud->getContentSize().height * 0.5f});
        container->addChild(cloud, kCloudZOrder);
    }
    // Needs the buttons and the final container height, so it has to follow both.
    scrollToShownLevel();
}

// Buttons are children of the container, not of their tile, so their positions can be compared
// across the whole map. Locked levels keep their number but get another picture and no touch.
void LayerScrollMap::addLevelButton(engine::Node* container, int level, engine::Vec2 at, int unlocked)
{
    KVZButton* button = KVZButton::create("game_map_level_icon_pass.png", "", "", true);
    button->AddTouchEventListener([this](engine::Node* sender, KVZButton::TouchEventType type)
                                  { selectLevelCallback(sender, type); });
    button->setPosition(at);
    button->setTag(level);
    // The scroll view must still see a drag that starts on a button.
    button->setSwallow(false);
    m_levelButtons.push_back(button);
    container->addChild(button, kButtonZOrder);
    if (level > unlocked)
    {
        button->changeNormalButtonFrame("game_map_icon_level_unlocked.png");
        button->SetEnable(false);
    }

    const engine::Size size = button->getContentSize();
    if (auto* number = engine::Label::createWithBitmapFont("game_font_whitecoffe.fnt", std::to_string(level),
                                                           engine::TextAlign::Center))
    {
        number->setScale(kNumberScale);
        number->setPosition({size.width * 0.5f, size.height * 0.4f});
        button->addChild(number);
    }
    const int stars = CDataSave::getInstance()->getStageStar(level);
    // The range test also guards the index into kStarBadges.
    if (stars >= 1 && stars <= 3)
    {
        if (auto* badge = engine::Sprite::createFromFrame(kStarBadges[stars]))
        {
            button->addChild(badge);
            badge->setNormalizedPosition({0.5f, 0.5f});
        }
    }
}

void LayerScrollMap::scrollToShownLevel()
{
    // The replacement is written back to the shared variable, so later readers see a real level
    // instead of 0.
    if (DefaultShow_LevelID == 0)
        DefaultShow_LevelID = CDataSave::getInstance()->getCurrentMaxUnlockLevel();
    const float viewHeight = m_scrollView->getViewSize().height;
    const float limit = m_scrollView->getContainer()->getContentSize().height - viewHeight;
    float offset = getPosWithFixedLevel(DefaultShow_LevelID).y - viewHeight * 0.5f;
    // Centres the level, then keeps the view inside the content. With a view of 1920, content of
    // 3000 and a level at y 2500, the wanted 1540 is cut to 1080 and the container moves to -1080.
    // Content shorter than the view makes the limit negative, and the outer max turns that into 0.
    offset = std::max(0.0f, std::min(offset, limit));
    m_scrollView->getContainer()->setPosition({0, -offset});
}

engine::Vec2 LayerScrollMap::getPosWithFixedLevel(int level) const
{
    for (engine::Node* button : m_levelButtons)
        if (button->getTag() == level)
            return button->getPosition();
    return {};
}

void LayerScrollMap::scrollViewDidScroll(engine::ScrollView* /*view*/)
{
    // A press that turns into a scroll loses its claim to be a tap, so the release that ends the
    // drag opens nothing.
    m_tapArmed = false;
}

void LayerScrollMap::selectLevelCallback(engine::Node* sender, KVZButton::TouchEventType type)
{
    if (type == KVZButton::Began)
    {
        m_tapArmed = true;
        VoiceControl::shared()->playEffect(Sound::Button);
        return;
    }
    if (type != KVZButton::Released || !m_tapArmed)
        return;
    const int level = sender->getTag();
    // Checks the lock against the save data at the moment of the tap, independently of the enabled
    // state set when the button was built.
    if (level > CDataSave::getInstance()->getCurrentMaxUnlockLevel())
        return;
    CDataSave::getInstance()->setSelectLevel(level);
    // The level is stored before the dialog is created, which gets no level passed. The dialog
    // belongs to the stage, so it does not scroll with the map; without a stage the choice is
    // stored and nothing opens.
    if (auto* map = CSceneStage::getInstance())
        if (auto* dialog = ReadyLayer::create())
            map->addChild(dialog, kReadyZOrder);
}
