/*
 * Shows points rising from the board and collected targets flying to their mission icons. Score
 * records become short-lived labels on scoreLayer. Mission records are either counted at once or
 * carried by a pooled sprite that adds its count on landing, so the number on screen goes up when
 * the icon arrives. Bears are left to showBearCollection, which does its own counting.
 */
#include "UI/Game/SceneGame.h"

#include "UI/Game/ObjectCachePool.h"
#include "UI/Game/UIGameLayer.h"

#include "Engine/action/Actions.h"
#include "Engine/action/Ease.h"
#include "Engine/render/Label.h"
#include "Engine/render/Sprite.h"
#include "Match/message/MatchMessages.h"
#include "Match/model/MatchRecords.h"
#include "ScreenState.h"
#include "ZollyMatchCommon.h"

namespace
{

constexpr const char* kScoreFont = "pinwhorl_whiterocko_noshadow.fnt";
constexpr float kScoreScale = 0.15f;
constexpr float kScoreRise = 100;
constexpr int kBearMission = 24;
constexpr int kJamMission = 25;
// A flying icon carries its mission and count in its tag.
constexpr int kTagMissionFactor = 10000;
constexpr float kFlightSeconds = 0.48f;
constexpr float kArrivalSeconds = 0.16f;
constexpr int kFlightZOrder = 2;

} // namespace

void CSceneGame::handleScoreUpdate(int /*score*/, std::vector<RecordScore>* records)
{
    // Without a log or a layer there is nothing to draw; the total score passed in isn't used
    // here.
    if (!records || !scoreLayer)
        return;
    for (const RecordScore& record : *records)
    {
        // Shifts the label half a tile left and half a tile up, less 10, from the point of the
        // record's cell.
        const engine::Vec2 at = pointForColumnRow(record.column, record.row) +
                                engine::Vec2(-0.5f * Cof_TileWidth, 0.5f * Cof_TileHeight - 10);
        engine::Label* label = engine::Label::createWithBitmapFont(kScoreFont, std::to_string(record.score));
        if (!label)
            continue;
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(at);
        label->setScale(kScoreScale);
        label->setOpacity(0);
        label->setCascadeOpacityEnabled(true);
        // The label lives 0.7 s: 0.15 to appear, 0.4 to be read, and 0.15 to rise 100 and fade.
        label->runAction(engine::Sequence::create({
            engine::FadeIn::create(0.15f),
            engine::Delay::create(0.4f),
            engine::Spawn::create({engine::MoveTo::create(0.15f, at + engine::Vec2(0, kScoreRise)),
                                   engine::FadeOut::create(0.15f)}),
            engine::RemoveSelf::create(),
        }));
        // The record's layer number serves as the z-order among the labels.
        scoreLayer->addChild(label, record.layer);
    }
}

void CSceneGame::handleMissionComplete(MsgMissionUpdate* message)
{
    if (!message->missionLog || !uiGameLayer)
        return;
    for (const RecordMission& record : *message->missionLog)
    {
        // The bear's own flight adds its count on arrival, so counting it here too would count it
        // twice.
        if (record.missionType == kBearMission)
            continue;
        const std::string icon = ZollyMatchCommon::getMissionIconFileName(record.missionType);
        // Jam, and missions without an icon of their own, are counted at once.
        if (record.missionType == kJamMission || icon.empty())
        {
            uiGameLayer->increaseMissionComplete(record.missionType, record.count);
            continue;
        }
        engine::Sprite* sprite = ObjectCachePool::getInstance()->getNormalSpriteObject();
        // If the icon's frame can't be set, the count is added now rather than lost with the
        // flight.
        if (!sprite->setFrame(icon))
        {
            uiGameLayer->increaseMissionComplete(record.missionType, record.count);
            continue;
        }
        sprite->setPosition(pointForColumnRow(record.column, record.row));
        sprite->setScale(0.6f);
        // Mission 3 with a count of 2 becomes 30002; on landing, division gives back 3 and the
        // remainder 2. Counts must stay below 10000, or they would spill into the mission number.
        sprite->setTag(record.missionType * kTagMissionFactor + record.count);
        const engine::Vec2 target = uiGameLayer->getMissionIconPosition(record.missionType);
        sprite->runAction(engine::Sequence::create({
            engine::Spawn::create({engine::Eased::create(engine::MoveTo::create(kFlightSeconds, target),
                                                         engine::Easing::SineIn),
                                   engine::FadeTo::create(kFlightSeconds, 125)}),
            engine::Call::create([sprite] { sprite->setOpacity(255); }),
            engine::Call::create(
                [sprite]
                {
                    // Tested again because this runs 0.48 s after the check at the top of the
                    // method.
                    if (uiGameLayer)
                        uiGameLayer->increaseMissionComplete(sprite->getTag() / kTagMissionFactor,
                                                             sprite->getTag() % kTagMissionFactor);
                }),
            engine::Spawn::create(
                {engine::ScaleTo::create(kArrivalSeconds, 1.2f), engine::FadeOut::create(kArrivalSeconds)}),
            engine::Call::create(
                [sprite]
                {
                    // The arrival leaves the sprite transparent and at 1.2 times its size.
                    // Launching sets the scale but not the opacity, so a pooled sprite used again
                    // without this reset would start its flight invisible.
                    sprite->setOpacity(255);
                    sprite->setScale(1.0f);
                    sprite->removeFromParent();
                }),
        }));
        topEffectLayer->addChild(sprite, kFlightZOrder);
    }
}
