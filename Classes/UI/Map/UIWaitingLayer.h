// A modal waiting layer for a store request under way: a translucent cover over the whole window that
// takes every touch, with a spinner at the centre of the visible area. Whoever shows one keeps it in
// uiWaitingLayer while it is on screen; the store's result removes it through that pointer.
#pragma once

#include "Engine/scene/Scene.h"

class UIWaitingLayer : public engine::Layer
{
public:
    static UIWaitingLayer* create() { return engine::create<UIWaitingLayer>(); }
    // Puts a waiting layer over the parent and keeps it in uiWaitingLayer; one shown at a time.
    static void showOver(engine::Node* parent, int zOrder);
    // Takes down the layer held in uiWaitingLayer, if one is shown.
    static void dismiss();
    void onExit() override;
    bool init() override;
    void initUI();
    void update(float dt) override;
};
