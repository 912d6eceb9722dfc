// Screens and dialogs act only when a button is released inside it; this turns a plain handler into
// a button listener that ignores began, moved and cancelled.
#pragma once

#include "ScreenServices.h"

#include <functional>

inline void onRelease(KVZButton* button, std::function<void()> handler)
{
    button->AddTouchEventListener(
        [handler = std::move(handler)](engine::Node*, KVZButton::TouchEventType type)
        {
            if (type == KVZButton::Released)
                handler();
        });
}

// A listener member of `owner`, which takes the sender and the touch type and itself acts only on a
// release inside.
template <class Owner>
KVZButton::Listener memberListener(Owner* owner,
                                   void (Owner::*listener)(engine::Node*, KVZButton::TouchEventType))
{
    return [owner, listener](engine::Node* sender, KVZButton::TouchEventType type)
    { (owner->*listener)(sender, type); };
}

// A sprite-frame button without pressed or hover pictures, the only kind the screens use.
inline KVZButton* frameButton(const std::string& frame)
{
    return KVZButton::create(frame, "", "", true);
}
