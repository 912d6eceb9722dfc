// Layers that report entering and leaving the screen under their node name: the base of the
// dialogs and the heads-up display (through the analytics facade), and a page layer that reports
// straight to the host's analytics with the data version of this run.
#pragma once

#include "Engine/scene/Scene.h"

class StatisticsLayer : public engine::Layer
{
public:
    static StatisticsLayer* create() { return engine::create<StatisticsLayer>(); }
    void onEnter() override;
    void onExit() override;
};

namespace Common
{

class StatisticsLayer : public engine::Layer
{
public:
    static StatisticsLayer* create() { return engine::create<StatisticsLayer>(); }
    void onEnter() override;
    void onExit() override;
};

} // namespace Common
