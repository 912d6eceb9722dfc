// An invisible layer that, while on screen, takes every touch ahead of nearly every other handler
// and keeps it from them.
#pragma once

#include "Engine/input/EventListener.h"
#include "Engine/scene/Scene.h"

class CLayerMask : public engine::Layer
{
public:
    static constexpr int kMaskPriority = -999;

    static CLayerMask* create() { return engine::create<CLayerMask>(); }
    ~CLayerMask() override;
    bool init() override;
    void onExit() override;

private:
    engine::Ref<engine::TouchListener> m_listener;
};
