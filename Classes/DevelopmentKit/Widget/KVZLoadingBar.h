// A widget of the kit that no screen of the game builds yet: a progress bar whose bar picture is cut
// to the progress over its background.
#pragma once

#include "DevelopmentKit/Widget/KVZButton.h"
#include "Engine/render/Sprite.h"
#include "Engine/scene/Node.h"

#include <string>

class KVZLoadingBar : public engine::Node
{
public:
    static KVZLoadingBar* create(const std::string& background, const std::string& bar, bool useSpriteFrames);
    bool InitWithParams(const std::string& background, const std::string& bar, bool useSpriteFrames);
    // 0 shows nothing of the bar, 1 all of it; below 0 counts as 0.
    void SetProcess(float progress);
    engine::Sprite* getBar() const { return m_bar; }

private:
    engine::Sprite* m_background = nullptr; // children
    engine::Sprite* m_bar = nullptr;
    float m_fullWidth = 0;
    // The bar's frame as built, in texture pixels, which every cut starts from.
    engine::Rect m_fullRect;
};
