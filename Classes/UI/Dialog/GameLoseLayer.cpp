/*
 * Fills the level-failed dialog on top of the shared level-end base. m_nativeAd splits the build
 * in two: a bare headline that leaves room for the native ad, or a boxed panel with a verdict for
 * each mission. Labels, replay and home are common to both, and the layout pass comes after all of
 * them. The entry pops the buttons in instead of sliding a panel, then runs the advertising
 * action.
 */
#include "UI/Dialog/GameLoseLayer.h"

#include "UI/Game/SceneGame.h"

#include "Match/control/GameDirector.h"

#include "Engine/render/Label.h"

namespace
{

constexpr const char* kPlacement = placementName(AdPlacement::Fail);
constexpr float kButtonsDelay = 0.3f;
constexpr float kLabelScale = 0.4f;
constexpr float kNativeDrop = 0;
constexpr float kHeadlineHeight = 0.6f;

} // namespace

bool GameLoseLayer::init(int level, int score)
{
    const bool gate = CDataSave::getInstance()->showAds_gameDefeat();
    return initLevelEnd(level, score, gate, "LoseLayer", "LayerLose_natvie", "LayerLose");
}

void GameLoseLayer::initUI()
{
    VoiceControl::shared()->playEffect(Sound::Lose);
    requestFullScreenOnOpen(kPlacement);
    if (m_nativeAd)
        buildNativeHeader();
    else
        buildPlainBox();

    engine::Label* levelLabel = fontLabel("game_font_purple.fnt", "LV." + std::to_string(Play_LevelID));
    addChild(levelLabel);
    mark(levelLabel, "labelLevel");
    engine::Label* scoreLabel = fontLabel("game_font_whitecoffe.fnt", "SCORE:" + std::to_string(m_score));
    // The label is created and marked in both variants and merely hidden beside a native ad, so
    // the scaling at the end of initUI() finds it either way.
    scoreLabel->setVisible(!m_nativeAd);
    addChild(scoreLabel);
    mark(scoreLabel, "labelScore");

    m_replayButton =
        addButton(this, m_nativeAd ? "game_ad_button_replay.png" : "game_completed_button_replay.png",
                  "retry_btn", &GameLoseLayer::replayCallback);
    mark(m_replayButton, "replayButton");
    m_backButton = addButton(this, "game_ad_button_home.png", "backButton", &GameLoseLayer::closeCallback);
    mark(m_backButton, "backButton");

    requestNativeBox(kNativeDrop);
    applyLayout();
    // Set after the layout pass, so that 0.4 is the final scale whatever that pass gave the
    // labels.
    scoreLabel->setScale(kLabelScale);
    levelLabel->setScale(kLabelScale);
}

void GameLoseLayer::buildNativeHeader()
{
    addNativeHeadline("loseBg", "game_failed_icon_headline.png", kHeadlineHeight);
}

void GameLoseLayer::buildPlainBox()
{
    addPictureBackdrop();
    m_box = addPanel("single/game_share_box_medium.png", VisibleRect::center());
    engine::Sprite* headline = frameSprite("game_failed_icon_headline.png");
    m_box->addChild(headline);
    mark(headline, "loseText");
    // Shares its callback with the home button, which is the way back to the map when the native
    // variant has no box and no cross.
    KVZButton* close = addButton(m_box, "game_share_button_x.png", nullptr, &GameLoseLayer::closeCallback);
    mark(close, "closeButton");
    engine::Sprite* targetPanel = frameSprite("game_ad_icon_titlebox.png");
    m_box->addChild(targetPanel);
    mark(targetPanel, "bottlePanel");
    addMissionSlots(targetPanel);
}

// Draws one slot for each entry of the progress map, in ascending order of mission type, with the
// icon in the middle and the verdict on the lower edge.
void GameLoseLayer::addMissionSlots(engine::Node* targetPanel)
{
    GameDirector* director = GameDirector::getInstance();
    const std::map<int, int>& progress = *director->getMissionProgress();
    const std::map<int, int>& targets = *director->getMissionTarget();
    const float width = frameSprite("game_levelup_icon_box.png")->getContentSize().width;
    const float step = width * 1.5f;
    const engine::Size area = targetPanel->getContentSize();
    // Centres the row: in an area 300 wide with slots 40 wide the step is 60, so two missions
    // stand at 150 - 30 = 120 and at 180.
    float x = area.width * 0.5f - (static_cast<float>(progress.size()) - 1) * step * 0.5f;
    for (const auto& [type, reached] : progress)
    {
        engine::Sprite* slot = frameSprite("game_levelup_icon_box.png");
        slot->setPosition({x, area.height * 0.6f});
        targetPanel->addChild(slot);
        engine::Sprite* icon = missionIconSprite(type);
        slot->addChild(icon);
        icon->setNormalizedPosition({0.5f, 0.5f});
        const auto target = targets.find(type);
        // Reaching the target exactly is enough: 10 of 10 gets the tick, 9 of 10 the cross. A type
        // without a target entry counts as not met.
        const bool met = target != targets.end() && reached >= target->second;
        engine::Sprite* verdict =
            frameSprite(met ? "game_completed_icon_gou.png" : "game_failed_icon_bad.png");
        slot->addChild(verdict);
        verdict->setNormalizedPosition({0.5f, 0});
        x += step;
    }
}

void GameLoseLayer::intoAnimate()
{
    intoAnimate(advertiseAction(kPlacement));
}

void GameLoseLayer::intoAnimate(engine::TimedAction* action)
{
    // Both buttons must exist by now, so this has to follow initUI().
    popInThen({m_replayButton, m_backButton}, kButtonsDelay, action);
}
