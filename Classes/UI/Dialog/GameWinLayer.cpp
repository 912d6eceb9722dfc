/*
 * Fills the level-complete dialog: stars, score, timed sounds and the buttons that lead onwards.
 * As in the level-failed dialog, m_nativeAd picks between a headline that leaves room for the
 * native ad and a boxed panel; each builder sets m_scoreLabel for the shared steps that follow.
 * Star sounds run on timers of their own beside the star animation, so their times have to be kept
 * in step by hand. Going on to the next level rewrites the shared level numbers before the level
 * restarts.
 */
#include "UI/Dialog/GameWinLayer.h"

#include "UI/Dialog/ThreeStarNode.h"
#include "UI/Game/SceneGame.h"

#include "Engine/action/Actions.h"
#include "Engine/render/Label.h"

namespace
{

constexpr const char* kPlacement = placementName(AdPlacement::Success);
constexpr float kStarsDelay = 0.8f;
constexpr float kButtonsDelay = 0.9f;
constexpr float kShineTurnSeconds = 8;
constexpr float kLabelScale = 0.4f;
constexpr float kNativeDrop = 70 + 110;
constexpr int kStarZOrder = 2;
constexpr float kHeadlineHeight = 0.8f;

// One timed star sound: `at` counts seconds from initEffect(), and the sound is scheduled when the
// level earned at least minimumStars.
struct StarSound
{
    float at;
    int minimumStars;
    int effect;
};
constexpr StarSound kStarSounds[] = {
    {0.9f, 0, Sound::StarOne}, {1.3f, 2, Sound::StarTwo}, {1.7f, 3, Sound::StarThree}};

} // namespace

bool GameWinLayer::init(int level, int stars, int score)
{
    // Stored before the base builds the dialog, because initUI() reads it for the sounds and the
    // star animation.
    m_stars = stars;
    const bool gate = CDataSave::getInstance()->showAds_gameVictory();
    return initLevelEnd(level, score, gate, "WinLayer", "LayerWin_natvie", "LayerWin");
}

void GameWinLayer::initEffect()
{
    for (const StarSound& sound : kStarSounds)
        if (m_stars >= sound.minimumStars)
            runAfter(this, sound.at, [effect = sound.effect] { VoiceControl::shared()->playEffect(effect); });
}

void GameWinLayer::initUI()
{
    initEffect();
    VoiceControl::shared()->stopMusic();
    VoiceControl::shared()->playEffect(Sound::Win);
    requestFullScreenOnOpen(kPlacement);

    if (m_nativeAd)
        buildNativeHeader();
    else
        buildPlainBox();

    // m_box is set just in the plain variant, so beside a native ad the stars and the level label
    // hang on the dialog itself. The cast gives both branches of the conditional one pointer type.
    engine::Node* starParent = m_nativeAd ? static_cast<engine::Node*>(this) : m_box;
    auto* stars = ThreeStarNode::create();
    stars->setPosition(m_nativeAd ? VisibleRect::center() : engine::Vec2());
    starParent->addChild(stars, kStarZOrder);
    engine::Label* levelLabel = fontLabel("game_font_purple.fnt", "LV." + std::to_string(Play_LevelID));
    starParent->addChild(levelLabel);
    mark(levelLabel, "labelLevel");
    m_levelLabel = levelLabel;
    stars->startAnimate(m_stars, kStarsDelay);

    m_nextButton = addButton(this, "game_ad_button_play.png", "next_btn", &GameWinLayer::nextLevelCallback);
    mark(m_nextButton, "netLevelButton");
    m_replayButton = addButton(this, "game_ad_button_replay.png", "retry_btn", &GameWinLayer::replayCallback);
    mark(m_replayButton, "replayButton");
    m_shareButton = addButton(this, "game_ad_button_share.png", "share_btn", &GameWinLayer::shareCallback);
    // Created in both variants, because intoAnimate() passes it on with the other buttons, but
    // visible just beside a native ad.
    m_shareButton->setVisible(m_nativeAd);
    mark(m_shareButton, "shareButton");

    requestNativeBox(kNativeDrop);
    applyLayout();
    // As in the level-failed dialog, the label scales come after the layout pass so that they have
    // the last word.
    m_levelLabel->setScale(kLabelScale);
    m_scoreLabel->setScale(kLabelScale);
}

void GameWinLayer::buildNativeHeader()
{
    addNativeHeadline("winBg", "game_completed_icon_headline.png", kHeadlineHeight);
    engine::Label* score = fontLabel("game_font_whitecoffe.fnt", "SCORE:" + std::to_string(m_score));
    addChild(score);
    mark(score, "scorewin");
    // initUI() scales m_scoreLabel without a null check, so both builders have to set it.
    m_scoreLabel = score;
}

void GameWinLayer::buildPlainBox()
{
    addPictureBackdrop();
    m_box = addPanel("single/game_share_box_medium.png", VisibleRect::center());
    const engine::Size size = m_box->getContentSize();

    engine::Sprite* shine = frameSprite("game_completed_icon_shine.png");
    shine->setPosition({size.width * 0.5f, size.height * 0.7f});
    m_box->addChild(shine, -1);
    // One full turn every 8 seconds for as long as the box is on screen.
    shine->runAction(engine::RepeatForever::create(engine::RotateBy::create(kShineTurnSeconds, 360)));

    engine::Sprite* ornament = frameSprite("game_completed_icon_onament.png");
    m_box->addChild(ornament);
    mark(ornament, "bottle1");

    KVZButton* close = addButton(m_box, "game_share_button_x.png", nullptr, &GameWinLayer::closeBtnCallback);
    mark(close, "closeButton");

    engine::Sprite* scoreBox = frameSprite("game_completed_icon_scorebox.png");
    m_box->addChild(scoreBox);
    // Here the mark "scorewin" sits on the score box and the label follows as its child; in the
    // native variant the label itself carries it.
    mark(scoreBox, "scorewin");
    engine::Label* score = fontLabel("game_font_whitecoffe.fnt", "SCORE:" + std::to_string(m_score));
    score->setPosition({scoreBox->getContentSize().width * 0.5f, scoreBox->getContentSize().height * 0.5f});
    scoreBox->addChild(score);
    m_scoreLabel = score;
}

void GameWinLayer::intoAnimate()
{
    intoAnimate(advertiseAction(kPlacement));
}

void GameWinLayer::intoAnimate(engine::TimedAction* action)
{
    popInThen({m_replayButton, m_nextButton, m_shareButton}, kButtonsDelay, action);
}

void GameWinLayer::nextLevelCallback(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type != KVZButton::Released)
        return;
    hideNativeOnExit();
    CSceneGame* level = CSceneGame::getInstance();
    const int next = Play_LevelID + 1;
    // With 100 levels, winning level 100 gives next = 101, so the player goes to the level select
    // and Play_LevelID stays 100. Winning level 99 gives 100, which is not past the end, and level
    // 100 starts.
    if (CDataGame::getInstance()->getTotalLevelCurrentVersion() < next)
    {
        if (level)
            level->jumpToStageLevelSelect();
        return;
    }
    // Both numbers change before the restart: the level to play, and the one the map scrolls to
    // when it next opens.
    Play_LevelID = next;
    DefaultShow_LevelID = next;
    removeFromParent();
    restartLevelWithGift();
}

void GameWinLayer::shareCallback(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type != KVZButton::Released)
        return;
    // Sharing leaves the dialog open, so replay and next remain available afterwards.
    PlatformInterface::shareGame();
}

void GameWinLayer::closeBtnCallback(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type == KVZButton::Released)
        onClose();
}
