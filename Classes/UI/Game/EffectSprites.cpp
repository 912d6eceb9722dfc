/*
 * Plays one-shot effects by giving a sprite a single sequence that waits, shows, animates and
 * finally removes the sprite. playBurst is the general form for frame animations and playColourHit
 * a preset of it; playShockRing scales one picture instead. Since the sprites remove themselves, a
 * returned pointer must not be kept beyond the end of the animation.
 */
#include "UI/Game/EffectSprites.h"

#include "DevelopmentKit/Resource/SpriteFactory.h"
#include "DevelopmentKit/Sound/VoiceControl.h"
#include "DevelopmentKit/Sprite-Layer/VisibleRect.h"
#include "Engine/action/Actions.h"
#include "Engine/render/Sprite.h"

#include <cstdio>
#include <vector>

namespace
{

constexpr const char* kRingPicture = "single/ring_0.png";
constexpr float kRingStartScale = 0.73f;
constexpr float kRingEndScale = 6.71f;
constexpr float kRingGrowSeconds = 30 * 0.016f;
constexpr int kHitZOrder = 38;
constexpr float kHitFrameSeconds = 0.025f;
constexpr float kHitDelay = 0.075f;

} // namespace

engine::Sprite* playBurst(engine::Node* layer, int z, engine::Vec2 at, const char* pattern, int first,
                          int last, float seconds, const BurstOptions& options)
{
    if (!layer)
        return nullptr;
    engine::Animate* animate = VisibleRect::createAnimate(pattern, first, last, seconds);
    char firstFrame[96];
    // The pattern serves as the format string, so it must contain exactly one integer placeholder.
    std::snprintf(firstFrame, sizeof firstFrame, pattern, first);
    engine::Sprite* sprite = engine::Sprite::createFromFrame(firstFrame);
    // Checked before the sprite joins the layer, so a failed call leaves nothing behind on it.
    if (!animate || !sprite)
        return nullptr;
    if (options.additive)
        sprite->setBlendMode(engine::BlendMode::Additive);
    sprite->setPosition(at);
    sprite->setVisible(!options.hiddenUntilStart);
    layer->addChild(sprite, z);
    std::vector<engine::TimedAction*> steps;
    // With a delay but without hiddenUntilStart, the first frame stands still on the layer during
    // the wait.
    if (options.delay > 0)
        steps.push_back(engine::Delay::create(options.delay));
    if (options.hiddenUntilStart)
        steps.push_back(engine::Show::create());
    steps.push_back(animate);
    steps.push_back(engine::RemoveSelf::create());
    sprite->runAction(engine::Sequence::create(steps));
    return sprite;
}

// Unlike playBurst, this does not test layer, so the caller must pass a valid one.
void playShockRing(engine::Node* layer, int z, engine::Vec2 at, float delay)
{
    engine::Sprite* ring = Common::SpriteFactory::GetInstance()->CreateAuto(kRingPicture);
    if (!ring)
        return;
    ring->setPosition(at);
    ring->setScale(kRingStartScale);
    ring->setBlendMode(engine::BlendMode::Additive);
    ring->setVisible(false);
    layer->addChild(ring, z);
    ring->runAction(engine::Sequence::create({
        engine::Delay::create(delay),
        engine::Call::create(
            [ring]
            {
                ring->setVisible(true);
                VoiceControl::shared()->playEffect(Sound::Explosion);
            }),
        engine::ScaleTo::create(kRingGrowSeconds, kRingEndScale),
        engine::RemoveSelf::create(),
    }));
}

engine::Sprite* playColourHit(engine::Node* layer, engine::Vec2 at)
{
    // Hidden for 0.075 s, then nine frames of 0.025 s: the hit is gone about 0.3 s after the call.
    return playBurst(layer, kHitZOrder, at, "line03_%d.png", 1, 9, kHitFrameSeconds,
                     BurstOptions::appearingAfter(kHitDelay));
}
