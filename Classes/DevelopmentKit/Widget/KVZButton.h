// The push button of every screen: one picture, one finger at a time across the whole program.
// Pressed it shrinks and greys and plays the button sound; released inside it reports the click
// under its node path and calls the screen's listener; idle it breathes a little.
#pragma once

#include "Engine/render/ShaderProgram.h"
#include "Engine/render/Sprite.h"
#include "Engine/render/SpriteFrame.h"
#include "Engine/render/Texture.h"
#include "Engine/scene/Node.h"

#include <functional>
#include <string>

namespace engine
{
class Touch;
class TouchListener;
} // namespace engine

class KVZSprite
{
public:
    KVZSprite() = delete;
    static engine::Sprite* create(const std::string& file);
    static engine::Sprite* createWithSpriteFrameName(const std::string& name);
};

class KVZButton : public engine::Node
{
public:
    enum TouchEventType : int
    {
        Began = 0,
        Moved = 1,
        Released = 2,
        Cancelled = 3,
    };
    using Listener = std::function<void(engine::Node* sender, TouchEventType type)>;

    static constexpr int kTouchAnimationTag = 101;

    static KVZButton* create(std::string normal, std::string pressed, std::string hover,
                             bool useSpriteFrames);
    ~KVZButton() override;
    bool init() override;

    virtual void BeginEvent();
    virtual void MoveEvent();
    virtual void ReleaseUpEvent();
    virtual void CancelUpEvent();

    void AddTouchEventListener(Listener listener) { m_listener = std::move(listener); }
    void SetEnable(bool enabled) { m_bEnabled = enabled; }
    bool getEnable() const { return m_bEnabled; }
    void setSwallow(bool swallow);
    void SetAutoScale(bool on) { m_bAutoScale = on; }
    void changeNormalButtonFrame(const std::string& name);

    // The resting scale: the release target, the press base and the size of the hit area.
    void setScale(float scale) override;
    void setTBtnScaleX(float scale);
    void setTBtnScaleY(float scale);
    float getRestingScaleX() const { return m_restScaleX; }
    float getRestingScaleY() const { return m_restScaleY; }

    void setBounceEnable(bool on) { m_bBounceEnabled = on; }
    void setBounceFrequency(float frequency);
    void setBounceAmplitude(float amplitude);
    float getBounceAmplitude() const { return m_bounceAmplitude; }
    void setZoomScale(float scale) { m_zoomScale = scale; }
    float getZoomScale() const { return m_zoomScale; }
    float getPhase() const { return m_phase; }
    bool isPressedLook() const { return m_bPressedLook; }

    // To the pictures; the button's own opacity stays.
    void setOpacity(uint8_t opacity) override;
    void appearDelayAnimate(float delay);
    void SimulateTouchEvent(TouchEventType type);

    void SetNormalButton(const std::string& name);
    void SetPressedButton(const std::string& name);
    void SetHoverButton(const std::string& name);

    static std::string getButtonFullName(const engine::Node* node);
    static std::string cutPostfix(const std::string& name);

    bool OnTouchBegan(engine::Touch* touch);
    void OnTouchMove(engine::Touch* touch);
    void OnTouchEnd(engine::Touch* touch);
    void OnTouchCancel(engine::Touch* touch);

    void runTouchAnimate(bool release);
    bool buttonContainTouchPoint(engine::Vec2 world) const;

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // Some button holds a touch.
    static bool m_bTouchedFalg;

private:
    engine::Sprite* makePicture(const std::string& name) const;
    void addExtraPicture(engine::Sprite*& slot, const std::string& name);
    void takeTouchFlag();
    void releaseTouchFlag();

    Listener m_listener;
    bool m_bAutoScale = true;
    engine::Sprite* m_normal = nullptr; // children of the button
    engine::Sprite* m_pressed = nullptr;
    engine::Sprite* m_hover = nullptr;
    float m_zoomScale = 0.8f;
    float m_phase = 0;
    bool m_bZoomFeedback = true;
    bool m_bUseSpriteFrames = true;
    bool m_bReportClick = true;
    bool m_bBounceEnabled = true;
    float m_bounceFrequency = 5.1f;
    float m_bounceAmplitude = 0.01f;
    float m_baseScaleX = 1, m_baseScaleY = 1;
    float m_restScaleX = 1, m_restScaleY = 1;
    bool m_bTouchAnimating = false;
    bool m_bPressedLook = false;
    bool m_bEnabled = true;
    engine::TouchListener* m_touchListener = nullptr; // kept by the dispatcher
    // This button is the one holding the program-wide flag.
    bool m_bHoldsTouch = false;
};
