/*
 * Turns a sprite frame into one textured, tinted quad and hands it to the renderer. The creators
 * here, given a file, a frame name or a texture, end in createFromFrame(SpriteFrame*), where a
 * null frame gives a null sprite. setFrame copies the frame's untrimmed size into the content
 * size, which fillQuad later reads to place the trimmed picture.
 */
#include "Engine/render/Sprite.h"

#include "Engine/base/Log.h"
#include "Engine/render/Renderer.h"
#include "Engine/render/ShaderProgram.h"
#include "Engine/render/SpriteFrame.h"
#include "Engine/render/Texture.h"
#include "Engine/render/TextureCache.h"

namespace engine
{

Sprite* Sprite::create(const std::string& filename)
{
    Texture* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture)
        return nullptr;
    return createFromTexture(texture);
}

Sprite* Sprite::createFromFrame(const std::string& frameName)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getFrame(frameName);
    if (!frame)
    {
        log("error: no sprite frame named %s", frameName.c_str());
        return nullptr;
    }
    return createFromFrame(frame);
}

Sprite* Sprite::createFromFrame(SpriteFrame* frame)
{
    return frame ? engine::create<Sprite>(frame) : nullptr;
}

Sprite* Sprite::createFromTexture(Texture* texture)
{
    return createFromFrame(SpriteFrame::create(texture));
}

bool Sprite::init()
{
    return init(nullptr);
}

bool Sprite::init(SpriteFrame* frame)
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setFrame(frame);
    return true;
}

// A null frame leaves the content size as it was, and draw then shows nothing.
void Sprite::setFrame(SpriteFrame* frame)
{
    m_frame = frame;
    if (frame)
        setContentSize(frame->getOriginalSize());
}

// An unknown name leaves the present picture in place.
bool Sprite::setFrame(const std::string& frameName)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getFrame(frameName);
    if (!frame)
    {
        log("error: no sprite frame named %s", frameName.c_str());
        return false;
    }
    setFrame(frame);
    return true;
}

Texture* Sprite::getTexture() const
{
    return m_frame ? m_frame->getTexture() : nullptr;
}

void Sprite::setShaderProgram(ShaderProgram* program)
{
    m_program = program;
}

// The sprite must have a frame; draw tests that before it calls this. Before the transform the
// corners run bottom left, bottom right, top left, top right.
void Sprite::fillQuad(const Transform& world, Vertex (&corners)[4]) const
{
    const SpriteFrame& frame = *m_frame;
    const Size trimmed = frame.getTrimmedSize();
    const Vec2 offset = frame.getOffset();
    // The trimmed picture sits in the untrimmed box, its centre moved by the frame's offset.
    const float x0 = (m_contentSize.width - trimmed.width) / 2 + offset.x;
    // A content height of 80, a trimmed height of 40 and an offset of -10 give y0 = 20 - 10 = 10
    // and y1 = 50.
    const float y0 = (m_contentSize.height - trimmed.height) / 2 + offset.y;
    const float x1 = x0 + trimmed.width, y1 = y0 + trimmed.height;

    const Texture& texture = *frame.getTexture();
    const Rect& r = frame.getPixelRect();
    const float tw = static_cast<float>(texture.getPixelsWide()),
                th = static_cast<float>(texture.getPixelsHigh());
    const float u0 = r.minX() / tw, u1 = r.maxX() / tw;
    const float vTop = r.minY() / th, vBottom = r.maxY() / th;

    const Vec2 p[4] = {world.apply(Vec2(x0, y0)), world.apply(Vec2(x1, y0)), world.apply(Vec2(x0, y1)),
                       world.apply(Vec2(x1, y1))};
    const float u[4] = {u0, u1, u0, u1};
    // Pixel rows count down from the top while y goes up, so the lower corners take the larger v.
    // Rows 32 to 96 of a texture 256 high give vTop 0.125 and vBottom 0.375.
    const float v[4] = {vBottom, vBottom, vTop, vTop};
    for (int i = 0; i < 4; ++i)
    {
        corners[i] = Vertex{p[i].x, p[i].y, u[i], v[i], 0, 0, 0, 0};
        setTint(corners[i], m_displayedColor, m_displayedOpacity);
    }
}

void Sprite::draw(Renderer& renderer, const Transform& world)
{
    if (!m_frame)
        return;
    Vertex quad[4];
    fillQuad(world, quad);
    const Vec2 points[4] = {
        {quad[0].x, quad[0].y}, {quad[1].x, quad[1].y}, {quad[2].x, quad[2].y}, {quad[3].x, quad[3].y}};
    // The bounds come from the transformed corners, so the node's rotation and scale count in the
    // test.
    if (!renderer.isVisible(boundsOf(points, 4)))
        return;
    renderer.drawQuad(m_frame->getTexture(), m_blend, m_program.get(), quad);
}

} // namespace engine
