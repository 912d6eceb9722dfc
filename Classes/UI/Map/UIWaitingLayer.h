// A modal waiting layer for a store request under way: a translucent cover over the whole window that
// takes every touch, with a spinner at the centre of the visible area. Whoever shows one keeps it in
// uiWaitingLayer while it is on screen; the store's result removes it through that pointer.
#pragma once

#include "Engine/scene/Scene.h"

class UIWaitingLayer : public engine::Layer
{
public:
    static UIWaitingLayer* create() { return engine::create<UIWaitingLayer>(); }
    bool init() override;
    void initUI();
    void update(float dt) override;
};
