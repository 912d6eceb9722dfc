// Three star slots: an empty star in each, holding a full star that pops in when the slot is
// earned. The owning dialog's layout places the slots.
#pragma once

#include "Engine/scene/Node.h"

#include <vector>

namespace engine
{
class Sprite;
}

class ThreeStarNode : public engine::Node
{
public:
    static ThreeStarNode* create() { return engine::create<ThreeStarNode>(); }
    bool init() override;
    // Shows the first `count` stars, slot i popping in delay + 0.3 x i seconds from now.
    void startAnimate(int count, float delay);

private:
    std::vector<engine::Sprite*> m_fullStars;
};
