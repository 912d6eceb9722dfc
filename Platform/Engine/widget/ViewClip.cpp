/*
 * Draws the rectangle's four transformed corners as a quad between beginClip and
 * beginClippedContent, so the clip follows the node's rotation and scale, and what is drawn
 * afterwards is limited to that shape.
 */
#include "Engine/widget/ViewClip.h"

#include "Engine/render/Renderer.h"

namespace engine
{

void beginRectClip(Renderer& renderer, const Transform& world, Size size)
{
    renderer.beginClip(1.0f, false);
    const Vec2 corners[4] = {world.apply(Vec2(0, 0)), world.apply(Vec2(size.width, 0)),
                             world.apply(Vec2(0, size.height)), world.apply(Vec2(size.width, size.height))};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i)
        quad[i] = Vertex{corners[i].x, corners[i].y, 0, 0, 255, 255, 255, 255};
    renderer.drawQuad(nullptr, BlendMode::Normal, nullptr, quad);
    renderer.beginClippedContent();
}

} // namespace engine
