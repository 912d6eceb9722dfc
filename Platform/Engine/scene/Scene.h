// The root of what is on screen, and the plain and coloured layers that screens build on.
#pragma once

#include "Engine/scene/Node.h"

namespace engine
{

// A scene fills the visible rectangle; the director runs one at a time.
class Scene : public Node
{
public:
    static Scene* create() { return engine::create<Scene>(); }
    bool init() override;
};

// A node the size of the visible rectangle, anchored at its bottom-left corner.
class Layer : public Node
{
public:
    static Layer* create() { return engine::create<Layer>(); }
    bool init() override;
};

// A layer filled with one colour; its opacity is the colour's alpha.
class ColorLayer : public Layer
{
public:
    static ColorLayer* create(Color4B color) { return engine::create<ColorLayer>(color); }
    static ColorLayer* create(Color4B color, float width, float height)
    {
        return engine::create<ColorLayer>(color, width, height);
    }
    bool init() override { return init(Color4B{0, 0, 0, 0}); }
    bool init(Color4B color);
    bool init(Color4B color, float width, float height);

    void draw(Renderer& renderer, const Transform& world) override;
};

} // namespace engine
