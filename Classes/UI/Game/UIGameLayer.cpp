/*
 * Builds and refreshes the level's heads-up display: moves, score, star meter, mission boxes and
 * pause button. init creates the panels, meter and boxes and then applies the stored layout; later
 * the update methods fetch current values from GameDirector. Mission labels keep the collected
 * amount in their tag, so increaseMissionComplete can count on from there between refreshes by
 * updateTargetUI. Destroying the display can also end the director's level, so its lifetime
 * matters beyond drawing.
 */
#include "UI/Game/UIGameLayer.h"

#include "UI/Game/SceneGame.h"

#include "UI/Dialog/DialogFrame.h"

#include "Common/Bridge/ADCall.h"
#include "DevelopmentKit/Sound/VoiceControl.h"
#include "DevelopmentKit/Sprite-Layer/VisibleRect.h"
#include "DevelopmentKit/UIEdit/UIEdit.h"
#include "DevelopmentKit/Widget/KVZButton.h"
#include "Engine/action/Actions.h"
#include "Engine/render/ClippingNode.h"
#include "Engine/render/Label.h"
#include "Engine/render/ProgressTimer.h"
#include "Engine/render/Sprite.h"
#include "GameData/DataSave.h"
#include "Match/control/GameDirector.h"
#include "ScreenState.h"
#include "ZollyMatchCommon.h"

#include <cstdio>

namespace
{

// Points to the display initialised last; the destructor clears it if it still names the object
// being destroyed.
UIGameLayer* s_display = nullptr;

constexpr const char* kFont = "game_font_whitecoffe.fnt";
constexpr const char* kGroup = "UIGameLayer";
constexpr const char* kMeterPicture = "game_screen_star_annular1.png";
constexpr int kStars = 3;
constexpr float kMeterSize = 200;
constexpr float kMeterAlphaThreshold = 0.5f;
constexpr float kTargetBoxScale = 0.8f;
constexpr float kTargetRowRaise = 630;
constexpr float kCountLabelScale = 0.275f;
constexpr float kMovesScale = 0.5f;
constexpr float kScoreScale = 0.3f;
constexpr float kLevelScale = 0.3f;
constexpr float kLongLevelScale = 0.23f;
constexpr int kLargeLevel = 99;

std::string number(int value)
{
    return std::to_string(value);
}

std::string numbered(const char* format, int value)
{
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

engine::Sprite* framed(const char* frame)
{
    return engine::Sprite::createFromFrame(frame);
}

engine::Label* label(const std::string& text)
{
    return engine::Label::createWithBitmapFont(kFont, text);
}

// A type without an entry counts as 0, so a mission with no progress yet needs no record, and the
// map is not changed by asking.
int lookUp(const std::map<int, int>& counts, int type)
{
    const auto found = counts.find(type);
    return found == counts.end() ? 0 : found->second;
}

} // namespace

UIGameLayer* UIGameLayer::create()
{
    return engine::create<UIGameLayer>();
}

UIGameLayer* UIGameLayer::getInstance()
{
    return s_display;
}

bool UIGameLayer::init()
{
    if (!StatisticsLayer::init())
        return false;
    setName("UIGameLayer");
    // Set before the panels are built, so getInstance already answers during the rest of init.
    s_display = this;
    GameDirector* director = GameDirector::getInstance();

    movesPanel = framed("game_screen_moves_d.png");
    scorePanel = framed("game_screen_top_score_bg.png");
    starPanel = framed("game_screen_star_d.png");
    if (!movesPanel || !scorePanel || !starPanel)
        return false;
    addChild(movesPanel);
    addChild(scorePanel);
    addChild(starPanel);
    CUIEdit::markEditableNode(movesPanel, "leftbg", false);
    CUIEdit::markEditableNode(scorePanel, "scorePanel", false);
    // The layout records follow the order in which the nodes are made.
    CUIEdit::markEditableNode(starPanel, "rightbg", false);

    levelLabel = label(number(Play_LevelID));
    scoreLabel = label("0");
    movesLabel = label(number(director->getRemainStep()));
    if (!levelLabel || !scoreLabel || !movesLabel)
        return false;
    // Named so that a test reads what the display shows.
    scoreLabel->setName("scoreLabel");
    movesLabel->setName("movesLabel");
    scorePanel->addChild(levelLabel);
    CUIEdit::markEditableNode(levelLabel, "levelLabel", false);
    scorePanel->addChild(scoreLabel);
    CUIEdit::markEditableNode(scoreLabel, "scoreTxt", false);
    movesPanel->addChild(movesLabel);
    CUIEdit::markEditableNode(movesLabel, "moves", false);

    pauseBtn = KVZButton::create("game_screen_button_pause.png", "", "", true);
    if (!pauseBtn)
        return false;
    starPanel->addChild(pauseBtn);
    pauseBtn->AddTouchEventListener([this](engine::Node* sender, KVZButton::TouchEventType type)
                                    { onClickPause(sender, static_cast<int>(type)); });
    CUIEdit::markEditableNode(pauseBtn, "btnPause", false);

    // buildMeter also marks nodes for the layout, so its place in this sequence counts: after the
    // pause button and before updateEditableUI.
    buildMeter();
    buildTargets();
    // Type 0 refreshes all mission labels and gives them their first tags, so buildTargets must
    // have made them already.
    updateTargetUI(0);
    CUIEdit::updateEditableUI(kGroup, this);
    // The scales are set after the layout has been applied, so these values hold whatever scale a
    // layout record may give.
    movesLabel->setScale(kMovesScale);
    // Level numbers above 99 are drawn smaller to make room for a third digit: 99 at 0.3, 100 at
    // 0.23.
    levelLabel->setScale(Play_LevelID <= kLargeLevel ? kLevelScale : kLongLevelScale);
    scoreLabel->setScale(kScoreScale);
    return true;
}

// The radial meter with its three star marks, each with a hidden glow lit as the score passes it.
void UIGameLayer::buildMeter()
{
    GameDirector* director = GameDirector::getInstance();
    // Must exist before the marks are placed below and before updateScoreUI runs, which uses it
    // without a test.
    meter = std::make_unique<ScoreMeter>(director->getOneStarScore(), director->getTwoStarScore(),
                                         director->getThreeStarScore());
    engine::Node* stencil = engine::Node::create();
    if (engine::Sprite* shape = framed("game_screen_star_stencil.png"))
        stencil->addChild(shape);
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setContentSize({kMeterSize, kMeterSize});
    clip->setAlphaThreshold(kMeterAlphaThreshold);
    // Inverted, the clip draws its content outside the stencil's shape. Stencil pixels count as
    // part of the shape when their alpha is above the threshold of one half.
    clip->setInverted(true);
    starPanel->addChild(clip);
    CUIEdit::markEditableNode(clip, "ClippingNode", false);
    engine::Node* content = engine::Node::create();
    clip->addChild(content);
    if (engine::Sprite* ring = framed(kMeterPicture))
    {
        // Half the picture's size is the centre in the picture's own coordinates. The marks below
        // hang on a second sprite of the same picture, so the same centre serves them.
        meterCentre = {ring->getContentSize().width / 2, ring->getContentSize().height / 2};
        scoreMeter = engine::ProgressTimer::create(ring);
        if (scoreMeter)
        {
            scoreMeter->setName("scoreMeter");
            scoreMeter->setPercentage(0);
            content->addChild(scoreMeter);
        }
    }
    engine::Sprite* marks = framed(kMeterPicture);
    if (!marks)
        return;
    // This transparent copy of the ring serves as a parent that the layout can place. It hangs on
    // the panel and not in the clipping node, so the stencil does not cut the star marks.
    marks->setOpacity(0);
    starPanel->addChild(marks);
    CUIEdit::markEditableNode(marks, "tempStarPanel", false);
    for (int star = 1; star <= kStars; ++star)
    {
        const engine::Vec2 at = meter->starMarkPosition(star, meterCentre);
        // All three marks share one picture; only the glows tell them apart.
        if (engine::Sprite* mark = framed("game_screen_star_icon_k.png"))
        {
            mark->setPosition(at);
            mark->setName(numbered("star_empty_%d", star));
            marks->addChild(mark);
        }
        engine::Sprite* glow = framed("game_screen_star_icon_grow.png");
        // An empty sprite replaces a missing glow, so starGlows keeps one entry per star and star
        // k is found at index k - 1.
        if (!glow)
            glow = engine::Sprite::create();
        glow->setPosition(at);
        glow->setVisible(false);
        marks->addChild(glow, 1);
        starGlows.push_back(glow);
    }
}

void UIGameLayer::buildTargets()
{
    const std::map<int, int>& targets = *GameDirector::getInstance()->getMissionTarget();
    engine::Sprite* reference = framed(ZollyMatchCommon::getMissionIconFileName(1).c_str());
    // The icon of type 1 sets the spacing for the whole row. If it is missing the width is 0, and
    // the boxes all stand on the centre.
    const float width = (reference ? reference->getContentSize().width : 0) * kTargetBoxScale;
    const engine::Vec2 centre = VisibleRect::center();
    int index = 0;
    for (const auto& [type, count] : targets)
    {
        engine::Sprite* box = framed("game_levelup_icon_box.png");
        if (!box)
            continue;
        const engine::Vec2 at(missionBoxX(centre.x, static_cast<int>(targets.size()), index++, width),
                              centre.y + kTargetRowRaise);
        box->setPosition(at);
        box->setScale(kTargetBoxScale);
        box->setName("iconSprite");
        addChild(box);
        // Kept in this layer's coordinates, the space in which the box is placed.
        targetIconPositions[type] = at;
        const engine::Size boxSize = box->getContentSize();
        const engine::Vec2 middle(boxSize.width / 2, boxSize.height / 2);
        // Missions without an icon name of their own show a picture of what they ask for.
        engine::Sprite* picture = missionIconSprite(type);
        picture->setPosition(middle);
        box->addChild(picture);
        // The tick and the count share this spot at the lower right: in a box of 100 by 100 it is
        // (82, 18), since 0.8 * 0.4 gives a shift of 32. checkMissionCompleteUI hides the count
        // when it shows the tick, so they do not overlap.
        const engine::Vec2 tickAt = middle + engine::Vec2(boxSize.width * kTargetBoxScale * 0.4f,
                                                          boxSize.height * kTargetBoxScale * -0.4f);
        if (engine::Sprite* tick = framed("game_screen_ui_bottle_gou.png"))
        {
            tick->setPosition(tickAt);
            tick->setVisible(false);
            // The name carries the mission type, because checkMissionCompleteUI finds the tick by
            // this name among the children of the box.
            tick->setName(numbered("tickSprite%d", type));
            box->addChild(tick);
        }
        if (engine::Label* countLabel = label(number(count)))
        {
            countLabel->setPosition(tickAt);
            countLabel->setScale(kCountLabelScale);
            countLabel->setName("numberLabel");
            box->addChild(countLabel);
            targetLabels[type] = countLabel;
        }
    }
}

UIGameLayer::~UIGameLayer()
{
    // The engine's level belongs to the display on screen: a display left over from an earlier
    // scene must not free the level that has been loaded since.
    if (uiGameLayer == this || uiGameLayer == nullptr)
        GameDirector::exitGame();
    // A newer display may have taken over either pointer, so each is cleared only if it still
    // names this object.
    if (s_display == this)
        s_display = nullptr;
    if (uiGameLayer == this)
        uiGameLayer = nullptr;
}

void UIGameLayer::onEnter()
{
    StatisticsLayer::onEnter();
    if (CDataSave::getInstance()->showAds_banner())
        ADCall::showBanner();
}

void UIGameLayer::onExit()
{
    StatisticsLayer::onExit();
}

void UIGameLayer::updateScoreUI()
{
    const int score = GameDirector::getInstance()->getCurrentScore();
    scoreLabel->setString(number(score));
    if (scoreMeter)
        scoreMeter->setPercentage(meter->percentFor(score));
    const int lit = meter->starsLitBy(score);
    // The second limit covers a display whose marks could not be built and which therefore has no
    // glows.
    for (int star = 1; star <= lit && star <= static_cast<int>(starGlows.size()); ++star)
    {
        engine::Node* glow = starGlows[static_cast<size_t>(star - 1)];
        // A glow already lit is passed over, so the star sound plays once per star. Nothing here
        // puts a glow out again, even if the score were to fall.
        if (glow->isVisible())
            continue;
        glow->setVisible(true);
        if (engine::Node* mark = glow->getParent()->getChildByName(numbered("star_empty_%d", star)))
            mark->setVisible(false);
        VoiceControl::shared()->playEffect(Sound::Star);
    }
}

void UIGameLayer::updateRemainStep()
{
    movesLabel->setString(number(GameDirector::getInstance()->getRemainStep()));
}

void UIGameLayer::updateUIEachFrame()
{
    // The moves count alone is polled here; score, stars and missions wait for their own update
    // calls.
    updateRemainStep();
}

void UIGameLayer::setCountLabel(engine::Label* countLabel, int needed, int collected)
{
    // The text shows what is still needed while the tag keeps what has been collected. Both must
    // change together, as increaseMissionComplete reads the tag back.
    countLabel->setString(number(needed));
    countLabel->setTag(collected);
}

void UIGameLayer::updateTargetUI(int type)
{
    GameDirector* director = GameDirector::getInstance();
    const std::map<int, int>& targets = *director->getMissionTarget();
    const std::map<int, int>& progress = *director->getMissionProgress();
    for (const auto& [target, countLabel] : targetLabels)
        if (type == 0 || type == target)
        {
            // With a target of 20 and progress of 8 the label shows 12 and its tag becomes 8,
            // replacing whatever increaseMissionComplete had counted up.
            const int done = lookUp(progress, target);
            setCountLabel(countLabel, lookUp(targets, target) - done, done);
        }
}

void UIGameLayer::increaseMissionComplete(int type, int n)
{
    const auto found = targetLabels.find(type);
    if (found == targetLabels.end())
        return;
    // Counts on from the tag and not from the director's progress: with a target of 20, a tag of 8
    // and n = 3, the tag becomes 11 and the text 9. Types without a label have been dropped above.
    const int collected = found->second->getTag() + n;
    setCountLabel(found->second, lookUp(*GameDirector::getInstance()->getMissionTarget(), type) - collected,
                  collected);
}

void UIGameLayer::checkMissionCompleteUI()
{
    GameDirector* director = GameDirector::getInstance();
    const std::map<int, int>& progress = *director->getMissionProgress();
    for (const auto& [type, count] : *director->getMissionTarget())
    {
        const auto found = targetLabels.find(type);
        // Completion is judged by the director's progress, not by the label's tag, so the number
        // on display may lag behind without delaying the tick.
        if (found == targetLabels.end() || lookUp(progress, type) < count)
            continue;
        engine::Node* tick = found->second->getParent()->getChildByName(numbered("tickSprite%d", type));
        // A visible tick means this mission has been marked before, so repeated calls do not
        // restart its animation.
        if (!tick || tick->isVisible())
            continue;
        found->second->setVisible(false);
        tick->setVisible(true);
        // The normal size is read before the scale is doubled below, so that the animation ends at
        // it.
        const float s = tick->getScale();
        // The scale steps take 10 + 5 + 5 + 3 + 3 = 26 units, as long as the fade, so both end
        // together after about 0.42 s.
        tick->runAction(engine::Spawn::create({
            engine::Sequence::create(
                {engine::ScaleTo::create(10 * kUnit, s), engine::ScaleTo::create(5 * kUnit, 1.4f * s),
                 engine::ScaleTo::create(5 * kUnit, s), engine::ScaleTo::create(3 * kUnit, 1.2f * s),
                 engine::ScaleTo::create(3 * kUnit, s)}),
            engine::FadeIn::create(26 * kUnit),
        }));
        // The tick begins transparent and at twice its size, then shrinks into place with two
        // smaller bounces.
        tick->setScale(2 * s);
        tick->setOpacity(0);
    }
}

engine::Vec2 UIGameLayer::getMissionIconPosition(int type) const
{
    const auto found = targetIconPositions.find(type);
    // An unknown type gives a default vector, which callers cannot tell apart from a real position
    // of that value.
    return found == targetIconPositions.end() ? engine::Vec2() : found->second;
}

engine::Vec2 UIGameLayer::getPositonWitStepLabel() const
{
    // The result is in world coordinates; a caller must convert it to its own node's space, as
    // giftFly does.
    return movesLabel->getParent()->convertToWorldSpace(movesLabel->getPosition());
}

engine::Vec2 UIGameLayer::getMissionEndPos(int type) const
{
    const auto found = targetEndNodes.find(type);
    return found == targetEndNodes.end() ? engine::Vec2() : found->second->getPosition();
}

void UIGameLayer::onClickPause(engine::Node* /*sender*/, int type)
{
    // Only the release of the button counts. Whether pausing is allowed is left to gameIntoPause,
    // which checks the tutorial and the game state.
    if (type == KVZButton::Released)
        if (CSceneGame* level = CSceneGame::getInstance())
            level->gameIntoPause();
}
