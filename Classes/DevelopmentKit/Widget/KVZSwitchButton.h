// A widget of the kit that no screen of the game builds yet: a two-state switch that flips on every
// release.
#pragma once

#include "DevelopmentKit/Widget/KVZButton.h"
#include "Engine/render/Sprite.h"
#include "Engine/scene/Node.h"

#include <functional>
#include <string>

namespace engine
{
class Touch;
} // namespace engine

class KVZSwitchButton : public engine::Node
{
public:
    // The touch button's numbering: began, moved, released, cancelled.
    using TouchEventType = KVZButton::TouchEventType;
    using enum KVZButton::TouchEventType;
    using Listener = std::function<void(KVZSwitchButton* sender, TouchEventType type)>;

    static KVZSwitchButton* create(const std::string& open, const std::string& close);
    bool init() override;

    virtual void BeginEvent();
    virtual void MoveEvent();
    virtual void ReleaseUpEvent();
    virtual void CancelUpEvent();

    void SetOpenButton(const std::string& name);
    void SetCloseButton(const std::string& name);
    void ChangeState(bool open);
    bool isOpen() const { return m_state; }
    void AddTouchEventListener(Listener listener) { m_listener = std::move(listener); }
    void SimulateTouchEvent(TouchEventType type);

    bool OnTouchBegan(engine::Touch* touch);
    void OnTouchMove(engine::Touch* touch);
    void OnTouchEnd(engine::Touch* touch);
    void OnTouchCancel(engine::Touch* touch);

private:
    engine::Sprite* makeState(const std::string& name);

    engine::Sprite* m_open = nullptr; // children
    engine::Sprite* m_close = nullptr;
    bool m_state = true;
    Listener m_listener;
};
