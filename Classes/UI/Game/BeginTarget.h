#pragma once
// The banner that opens every level: the level number and its mission targets slide in over a
// dimmed screen, stay a moment and slide out; then play starts (or the gift moves fly in first).
#include "Engine/scene/Scene.h"

namespace engine
{
class ColorLayer;
class Label;
class Sprite;
} // namespace engine

class BeginTarget : public engine::Layer
{
public:
    static BeginTarget* create() { return engine::create<BeginTarget>(); }
    bool init() override;
    // Leaving upwards instead of sideways; nothing calls it.
    void outAct();

private:
    void addTargets();

    engine::Label* levelLabel = nullptr;
    engine::Sprite* panel = nullptr;
    engine::ColorLayer* dimLayer = nullptr;
    engine::Sprite* descSprite = nullptr;
    int levelId = 1;
};
