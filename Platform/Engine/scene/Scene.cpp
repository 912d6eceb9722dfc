/*
 * Sizes scenes and layers from the director's visible rectangle and draws the colour layer as a
 * single quad. A colour layer's init splits its colour into node colour and opacity. Its draw uses
 * the displayed values derived from them, so a later change of colour, opacity or parent cascade
 * shows without another init.
 */
#include "Engine/scene/Scene.h"

#include "Engine/render/Renderer.h"
#include "Engine/scene/Director.h"

namespace engine
{

bool Scene::init()
{
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

bool Layer::init()
{
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

bool ColorLayer::init(Color4B color)
{
    const Size size = Director::getInstance()->getVisibleSize();
    return init(color, size.width, size.height);
}

bool ColorLayer::init(Color4B color, float width, float height)
{
    setContentSize(Size(width, height));
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void ColorLayer::draw(Renderer& renderer, const Transform& world)
{
    const Rect bounds = world.apply(Rect(Vec2(), m_contentSize));
    if (!renderer.isVisible(bounds))
        return;
    const float w = m_contentSize.width, h = m_contentSize.height;
    // Bottom-left, bottom-right, top-left, top-right. The texture coordinates stay zero below, as
    // the quad is drawn without a texture.
    const Vec2 corners[4] = {world.apply(Vec2(0, 0)), world.apply(Vec2(w, 0)), world.apply(Vec2(0, h)),
                             world.apply(Vec2(w, h))};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i)
    {
        quad[i] = Vertex{corners[i].x, corners[i].y, 0, 0, 0, 0, 0, 0};
        setTint(quad[i], m_displayedColor, m_displayedOpacity);
    }
    renderer.drawQuad(nullptr, BlendMode::Normal, nullptr, quad);
}

} // namespace engine
