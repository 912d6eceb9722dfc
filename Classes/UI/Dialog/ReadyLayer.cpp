/*
 * Builds the dialog shown before a level, animates it in and leads on from it. init fetches the
 * level and its stars, initUI places the parts with the panel parked above the centre, and
 * intoAnimate drops the panel and then reveals labels, start button and stars. Closing depends on
 * the running scene: the level scene is replaced by the map, otherwise the dialog slides away.
 * Starting from the button writes globals such as Play_LevelID, which BeginTarget reads later, and
 * detours through LayerAdsGift when a gift advertisement is available.
 */
#include "UI/Dialog/ReadyLayer.h"

#include "SceneSwitch.h"
#include "UI/Dialog/LayerAdsGift.h"
#include "UI/Dialog/ThreeStarNode.h"
#include "UI/Game/SceneGame.h"

#include "Engine/action/Actions.h"
#include "Engine/action/Ease.h"
#include "Engine/render/Label.h"
#include "Engine/scene/Director.h"

namespace
{

constexpr uint8_t kOverlayAlpha = 180;
constexpr float kMoveSeconds = 0.4f;
constexpr float kLabelFadeSeconds = 0.3f;
constexpr float kStartGrowSeconds = 0.4f;
// Counted from the moment the labels begin to fade in, not from the end of that fade.
constexpr float kStarsAfter = 0.04f;
constexpr float kLabelScale = 0.35f;
constexpr float kTitleScale = 0.4f;
constexpr float kCountScale = 0.3f;
// Measured in the icon's own space, so the negative value puts the count under the icon's lower
// edge.
constexpr float kCountBelowIcon = -30;
constexpr int kGiftZOrder = 100;
const char* const kFont = "game_font_purple.fnt";

// The scene's name decides; while no scene is running the answer is false.
bool runningSceneIsLevel()
{
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    return running && running->getName() == "GameScene";
}

} // namespace

bool ReadyLayer::init()
{
    // Read before initDialog, because initUI writes m_level into its texts and looks up the stage
    // record by it.
    m_level = CDataSave::getInstance()->getSelectLevel();
    m_stars = CDataSave::getInstance()->getStageStar(m_level);
    return initDialog({"ReadyLayer", "ReadyLayer", kMoveSeconds, kMoveSeconds});
}

void ReadyLayer::initUI()
{
    addDimBackdrop(kOverlayAlpha);
    engine::Sprite* panel = addPanel("single/game_share_box_medium.png", VisibleRect::center());
    const engine::Size size = panel->getContentSize();
    // Replaces the centre given to addPanel: the panel waits one panel height higher until
    // intoAnimate brings it down.
    panel->setPosition(abovePosition());

    engine::Sprite* ornament = frameSprite("game_completed_icon_onament.png");
    panel->addChild(ornament);
    mark(ornament, "bottle1");

    m_starDisplay = ThreeStarNode::create();
    panel->addChild(m_starDisplay);

    m_closeButton = addButton(panel, "game_share_button_x.png", nullptr, [this] { onClose(); });
    m_closeButton->setPosition({size.width * 0.87f, size.height * 0.87f});
    m_closeButton->setBounceEnable(false);
    mark(m_closeButton, "_closeButton");

    m_startButton = addButton(panel, "game_gift_button_play.png", nullptr, [this] { startLevel(); });
    m_startButton->setPosition({size.width * 0.5f, size.height * 0.13f});
    // Bounce stays off until the last step of intoAnimate turns it on, so it does not compete with
    // the entrance.
    m_startButton->setBounceEnable(false);
    m_startButton->setScale(0);
    mark(m_startButton, "_startButton");

    m_levelLabel = fontLabel(kFont, "Level " + std::to_string(m_level), engine::TextAlign::Left);
    m_levelLabel->setScale(kTitleScale);
    m_levelLabel->setPosition({size.width * 0.5f, size.height * 0.83f});
    panel->addChild(m_levelLabel);
    mark(m_levelLabel, "_levelTxt");

    const SStageConfig* config = CDataGame::getInstance()->getStageConfig(m_level);
    // A level without a stage record shows MOVES:0, and addTargets then leaves the target panel
    // empty.
    m_movesLabel = fontLabel(kFont, "MOVES:" + std::to_string(config ? config->getstepLimit() : 0),
                             engine::TextAlign::Left);
    m_movesLabel->setPosition({size.width * 0.75f, size.height * 0.5f});
    panel->addChild(m_movesLabel, 1);
    mark(m_movesLabel, "_moveTxt");

    engine::Sprite* targetPanel = frameSprite("game_ad_icon_titlebox.png");
    panel->addChild(targetPanel);
    mark(targetPanel, "bottlePanel");
    addTargets(targetPanel);

    // Comes after the nodes are marked and before the loop below, so that a scale from a layout
    // record cannot replace the label scale set there. The labels end up fully transparent, ready
    // for the fade in intoAnimate.
    applyLayout();
    for (engine::Label* label : {m_levelLabel, m_movesLabel})
    {
        label->setScale(kLabelScale);
        label->setOpacity(0);
    }
}

void ReadyLayer::addTargets(engine::Node* targetPanel)
{
    const SStageConfig* config = CDataGame::getInstance()->getStageConfig(m_level);
    if (!config)
        return;
    const std::map<int, int> targets = config->missionTarget;
    const engine::Size area = targetPanel->getContentSize();
    // One x per target, handed out below in the map's key order; the result must hold at least as
    // many entries as there are targets.
    const std::vector<float> xs = missionRowXs(area.width, targets.size());
    size_t i = 0;
    for (const auto& [type, count] : targets)
    {
        engine::Sprite* icon = missionIconSprite(type);
        icon->setPosition({xs[i++], area.height * 0.6f});
        targetPanel->addChild(icon);
        std::string text = "x";
        text += std::to_string(count);
        if (auto* label = engine::Label::createWithBitmapFont("game_font_whitecoffe.fnt", text,
                                                              engine::TextAlign::Center))
        {
            label->setScale(kCountScale);
            // The label is a child of the icon, so half the icon's width centres it and it moves
            // along with the icon.
            label->setPosition({icon->getContentSize().width * 0.5f, kCountBelowIcon});
            icon->addChild(label);
        }
    }
}

// Reads m_panel, so it must not be called before the panel exists. For a panel 400 high the result
// lies 400 above the visible centre; initUI uses it as the start of the entrance, startLevel and
// outAct as the end of the exit.
engine::Vec2 ReadyLayer::abovePosition() const
{
    return VisibleRect::center() + engine::Vec2(0, m_panel->getContentSize().height);
}

void ReadyLayer::intoAnimate()
{
    // The fades and the growth run on the labels and the button themselves, so the panel's
    // sequence moves on at once instead of waiting for them.
    auto* showLabels = engine::Call::create(
        [this]
        {
            m_levelLabel->runAction(engine::FadeTo::create(kLabelFadeSeconds, 255));
            m_movesLabel->runAction(engine::FadeTo::create(kLabelFadeSeconds, 255));
            m_startButton->runAction(engine::Eased::create(engine::ScaleTo::create(kStartGrowSeconds, 1.0f),
                                                           engine::Easing::BackOut));
        });
    auto* showStars = engine::Call::create(
        [this]
        {
            m_starDisplay->startAnimate(m_stars, 0);
            // Grown, the button rests and breathes at full size, whatever scale its layout record gave it.
            m_startButton->setScale(1.0f);
            m_startButton->setBounceEnable(true);
        });
    // With a slide of 0.4 s and a pause of 0.04 s, the labels start to fade at 0.4 s and the stars
    // start at about 0.44 s. The sound below plays right away, together with the start of the
    // slide.
    m_panel->runAction(engine::Sequence::create({
        GameEffectDownIn::create(kMoveSeconds, VisibleRect::center()),
        showLabels,
        engine::Delay::create(kStarsAfter),
        showStars,
    }));
    VoiceControl::shared()->playEffect(Sound::Frame);
}

void ReadyLayer::onCloseClick(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    // Acts on release alone; other touch events pass without effect.
    if (type == KVZButton::Released)
        onClose();
}

void ReadyLayer::onClose()
{
    // Over a running level there is no map underneath to return to, so the whole scene is swapped
    // instead of sliding the dialog away.
    if (runningSceneIsLevel())
    {
        engine::Director::getInstance()->replaceScene(GoToMapScene());
        return;
    }
    closeBySliding();
}

void ReadyLayer::onStartClick(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type == KVZButton::Released)
        startLevel();
}

void ReadyLayer::startLevel()
{
    // Written before the branch so that both ways out, straight into the game scene or through the
    // gift box, leave the chosen level behind.
    Play_LevelID = m_level;
    DefaultShow_LevelID = m_level;
    Show_LevelSelectLayer = true;
    if (ADCall::isGiftAdAvailable() == 0)
    {
        engine::Director::getInstance()->replaceScene(GoToGameScene());
        return;
    }
    // The running scene is looked up when the slide has ended, not now, so the gift box lands in
    // the scene that is current at that time.
    m_panel->runAction(engine::Sequence::create({
        GameEffectUpOut::create(kMoveSeconds, abovePosition()),
        engine::Call::create(
            [this] { leaveForGift(engine::Director::getInstance()->getRunningScene(), kGiftZOrder); }),
    }));
}

void ReadyLayer::leaveForGift(engine::Node* parent, int z)
{
    if (auto* gift = LayerAdsGift::create())
        parent->addChild(gift, z);
    // Kept as the last step, since the dialog may be released once it has left its parent. It
    // leaves even when no gift box could be created.
    removeFromParent();
}

// Unlike startLevel, this leaves without a slide, and the gift box takes over the dialog's own
// parent and z order.
void ReadyLayer::enterGame()
{
    // Taken while the dialog is still attached; after removeFromParent these could no longer be
    // relied on.
    engine::Node* parent = getParent();
    const int z = getLocalZOrder();
    const bool gift = ADCall::isGiftAdAvailable() != 0;
    if (runningSceneIsLevel())
    {
        if (gift)
            return leaveForGift(parent, z);
        // In the level scene the level is replayed in place: the dialog goes first, then
        // replayGame runs, and the level globals stay as they were.
        removeFromParent();
        if (CSceneGame* level = CSceneGame::getInstance())
            level->replayGame();
        return;
    }
    Play_LevelID = m_level;
    DefaultShow_LevelID = m_level;
    Show_LevelSelectLayer = true;
    if (gift)
        return leaveForGift(parent, z);
    engine::Director::getInstance()->replaceScene(GoToGameScene());
}

void ReadyLayer::outAct()
{
    // Slides up and removes the dialog whatever scene is running; the removal waits for the end of
    // the slide, or the movement would not be seen.
    m_panel->runAction(engine::Sequence::create({
        GameEffectUpOut::create(kMoveSeconds, abovePosition()),
        engine::Call::create([this] { removeFromParent(); }),
    }));
}
