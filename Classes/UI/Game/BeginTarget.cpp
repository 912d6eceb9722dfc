/*
 * Shows the level number and targets on a panel that crosses the screen from right to left, then
 * starts the level. init does everything in one go: it reads Play_LevelID, builds the panel, adds
 * the targets, applies the layout and queues the whole movement. The last step of that movement
 * removes the banner and calls startLevel, so play depends on the sequence running to its end.
 */
#include "UI/Game/BeginTarget.h"

#include "UI/Game/SceneGame.h"

#include "UI/Dialog/DialogFrame.h"

#include "DevelopmentKit/Resource/SpriteFactory.h"
#include "DevelopmentKit/Sound/VoiceControl.h"
#include "DevelopmentKit/Sprite-Layer/GameEffects.h"
#include "DevelopmentKit/Sprite-Layer/VisibleRect.h"
#include "DevelopmentKit/UIEdit/UIEdit.h"
#include "Engine/action/Actions.h"
#include "Engine/action/Ease.h"
#include "Engine/render/Label.h"
#include "Engine/render/Sprite.h"
#include "GameData/DataSave.h"
#include "Match/control/GameDirector.h"
#include "ScreenState.h"
#include "ZollyMatchCommon.h"

#include <cstdio>

namespace
{

constexpr const char* kFont = "game_font_whitecoffe.fnt";
constexpr float kSlideSeconds = 0.3f;
constexpr float kStaySeconds = 1.4f;
constexpr uint8_t kDimOpacity = 150;

// Hands over to the level once the banner has gone.
void startLevel()
{
    // Without a level instance there is nothing to start, and the call ends quietly.
    CSceneGame* level = CSceneGame::getInstance();
    if (!level)
        return;
    // With extra moves stored, giftFly is called in place of gameStart, not in addition to it.
    if (CDataSave::getInstance()->getAddStep() > 0)
        level->giftFly();
    else
        level->gameStart();
}

} // namespace

bool BeginTarget::init()
{
    if (!engine::Layer::init())
        return false;
    // Play_LevelID has to be set before the banner is created; later changes do not reach the
    // text.
    levelId = Play_LevelID;
    ZollyMatchCommon::addTouchSwallow(this);
    dimLayer = engine::ColorLayer::create({0, 0, 0, kDimOpacity});
    addChild(dimLayer);
    panel = Common::SpriteFactory::GetInstance()->CreateAuto("single/game_share_box_small.png");
    // An empty sprite stands in for a missing picture, so the children, the size queries and the
    // movement below still have a panel to work on.
    if (!panel)
        panel = engine::Sprite::create();
    const engine::Vec2 centre = VisibleRect::center();
    panel->setPosition(centre);
    addChild(panel);

    char text[32];
    std::snprintf(text, sizeof text, "Level %d", levelId);
    levelLabel = engine::Label::createWithBitmapFont(kFont, text);
    if (levelLabel)
    {
        panel->addChild(levelLabel);
        CUIEdit::markEditableNode(levelLabel, "levelTxt", false);
    }
    descSprite = engine::Sprite::createFromFrame("game_Levelup_txt.png");
    if (descSprite)
    {
        panel->addChild(descSprite);
        CUIEdit::markEditableNode(descSprite, "desc", false);
    }
    addTargets();
    CUIEdit::updateEditableUI("BeginTarget", this);
    // Set after the layout has been applied, so this scale is the one that counts.
    if (levelLabel)
        levelLabel->setScale(0.5f);
    VoiceControl::shared()->playEffect(Sound::Appear);

    // Far enough to hide the panel on either side. With a visible width of 720 centred at 360 and
    // a panel 500 wide this is 1220: the panel enters from x = 1220 and leaves towards 360 - 1220
    // = -860.
    const float offscreen = VisibleRect::getVisibleSize().width + panel->getContentSize().width;
    panel->setPositionX(offscreen);
    // Takes 0.3 + 1.4 + 0.3 = 2 seconds from entering to the start of play.
    panel->runAction(engine::Sequence::create({
        engine::Eased::create(engine::MoveTo::create(kSlideSeconds, centre), engine::Easing::BackOut),
        engine::Delay::create(kStaySeconds),
        engine::Call::create([] { VoiceControl::shared()->playEffect(Sound::Leave); }),
        engine::Eased::create(engine::MoveTo::create(kSlideSeconds, {centre.x - offscreen, centre.y}),
                              engine::Easing::SineIn),
        engine::Call::create(
            [this]
            {
                // The banner may be released here, so what follows must not touch its members;
                // startLevel is a free function that needs none of them.
                removeFromParent();
                startLevel();
            }),
    }));
    return true;
}

void BeginTarget::addTargets()
{
    // Taken from the game director rather than the stage record, so the director must have its
    // mission targets before the banner is created.
    const std::map<int, int>& targets = *GameDirector::getInstance()->getMissionTarget();
    engine::Sprite* reference = engine::Sprite::createFromFrame("target_icon_strawberry.png");
    const float w = reference ? reference->getContentSize().width : 0;
    const engine::Size size = panel->getContentSize();
    // Centres the row: box centres lie two icon widths apart. With 3 targets, icons 60 wide and a
    // panel 500 wide, x0 = 250 - 2 * 120 * 0.5 = 130, giving 130, 250 and 370. The cast comes
    // before the subtraction, because an unsigned size of 0 minus 1 would wrap round.
    const float x0 = size.width * 0.5f - (static_cast<float>(targets.size()) - 1) * (w + w) * 0.5f;
    int index = 0;
    for (const auto& [type, count] : targets)
    {
        engine::Sprite* box = engine::Sprite::createFromFrame("game_levelup_icon_box.png");
        if (!box)
            continue;
        // The index moves on only for a box that was created, so a skipped one leaves no gap
        // between its neighbours.
        box->setPosition(x0 + static_cast<float>(index++) * 2 * w, size.height * 0.4f);
        panel->addChild(box);
        // Missions without an icon name of their own show a picture of what they ask for.
        engine::Sprite* picture = missionIconSprite(type);
        picture->setScale(0.8f);
        picture->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
        box->addChild(picture);
        char text[16];
        std::snprintf(text, sizeof text, "%d", count);
        if (engine::Label* countLabel =
                engine::Label::createWithBitmapFont(kFont, text, engine::TextAlign::Center))
        {
            // Anchored at its lower right corner, the count keeps to the box's right edge and
            // grows leftwards with more digits.
            countLabel->setAnchorPoint({1, 0});
            countLabel->setPosition(box->getContentSize().width, -10);
            countLabel->setScale(0.275f);
            box->addChild(countLabel);
        }
    }
}

void BeginTarget::outAct()
{
    const engine::Vec2 target = VisibleRect::center() + engine::Vec2(0, panel->getContentSize().height);
    // Removes the banner without calling startLevel.
    panel->runAction(engine::Sequence::create({
        GameEffectUpOut::create(0.4f, target),
        engine::Call::create([this] { removeFromParent(); }),
    }));
}
