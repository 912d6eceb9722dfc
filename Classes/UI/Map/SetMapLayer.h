// A page of the map drawn from one route picture: the background, the route, and its fourteen level
// spots, numbered, each placed by the layout group "SetMapLayer".
#pragma once

#include "Engine/scene/Scene.h"

class SetMapLayer : public engine::Layer
{
public:
    static constexpr int kSpots = 14;

    static SetMapLayer* create() { return engine::create<SetMapLayer>(); }
    bool init() override;
    void initUI();

    engine::Node* getRoute() const { return m_route; }

private:
    engine::Node* m_route = nullptr;
};
