// Small node classes the screens build on: an arc move that turns its node with the arc, a
// sprite whose scale breathes by itself, and a transparent layer that swallows every touch
// outside its rectangle and lets touches inside it through.
#pragma once

#include "Engine/action/Action.h"
#include "Engine/render/ShaderProgram.h"
#include "Engine/render/Sprite.h"
#include "Engine/render/SpriteFrame.h"
#include "Engine/render/Texture.h"
#include "Engine/scene/Scene.h"

#include <string>

namespace engine
{
class Touch;
class TouchListener;
} // namespace engine

class CircleMoveTo : public engine::TimedAction
{
public:
    // Degrees; a positive angle runs clockwise on screen.
    static CircleMoveTo* create(float duration, engine::Vec2 centre, float angle);
    bool init(float duration, engine::Vec2 centre, float angle)
    {
        return initWithDuration(duration, centre, angle);
    }
    bool initWithDuration(float duration, engine::Vec2 centre, float angle);
    // Neither a copy nor a reverse exists.
    engine::Action* clone() const override;
    void start(engine::Node* target) override;
    void update(float progress) override;

private:
    engine::Vec2 m_centre;
    engine::Vec2 m_startPosition;
    float m_startRotation = 0;
    float m_angle = 0;
};

class ElasticSprite : public engine::Sprite
{
public:
    static ElasticSprite* create(const std::string& fileName);
    static ElasticSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
    static ElasticSprite* createWithSpriteFrameName(const std::string& name);
    using engine::Sprite::init;
    bool init(engine::SpriteFrame* frame);

    void setBounceEnable(bool on);
    void setBounceFrequency(float radiansPerSecond) { m_bounceFrequency = radiansPerSecond; }
    void setBounceAmplitude(float amplitude) { m_bounceAmplitude = amplitude; }
    float getPhase() const { return m_phase; }

    void setScaleX(float scale) override;
    void setScaleY(float scale) override;
    void setScale(float scale) override;
    void setScale(float scaleX, float scaleY);
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    bool m_bBounceEnabled = true;
    float m_bounceFrequency = 2.0f;
    float m_bounceAmplitude = 0.015f;
    float m_phase = 0;
    float m_baseScaleX = 1;
    float m_baseScaleY = 1;
};

class SwallowTouchLayer : public engine::ColorLayer
{
public:
    static SwallowTouchLayer* create();
    static SwallowTouchLayer* create(engine::Size size);
    static SwallowTouchLayer* create(engine::Color4B colour);
    using engine::ColorLayer::init;
    bool init(engine::Color4B colour);

    bool OnTouchBegan(engine::Touch* touch);
    void OnTouchMove(engine::Touch*) {}
    void OnTouchEnd(engine::Touch*) {}

private:
    engine::TouchListener* m_listener = nullptr; // kept by the dispatcher
};

// A touch guard: a swallowing layer of no size over all of a node's children, so that nothing of
// the node takes a touch while the guard stands. Raised and lifted by its name.
void raiseTouchGuard(engine::Node* node);
void liftTouchGuard(engine::Node* node);
bool hasTouchGuard(const engine::Node* node);
