// A picture on screen: a sprite frame drawn as one quad, batched with its neighbours.
#pragma once

#include "Engine/render/BlendMode.h"
#include "Engine/render/ShaderProgram.h"
#include "Engine/render/SpriteFrame.h"
#include "Engine/scene/Node.h"

#include <string>

namespace engine
{

class Sprite : public Node
{
public:
    static Sprite* create() { return engine::create<Sprite>(); }
    // A picture file found through the search paths (via the texture cache).
    static Sprite* create(const std::string& filename);
    // A frame of the frame cache.
    static Sprite* createFromFrame(const std::string& frameName);
    static Sprite* createFromFrame(SpriteFrame* frame);
    static Sprite* createFromTexture(Texture* texture);
    bool init() override;
    // Null frame: an empty sprite. Missing pictures fail with a logged error that names them.
    bool init(SpriteFrame* frame);

    // Changes the picture; the content size follows the frame's untrimmed size.
    void setFrame(SpriteFrame* frame);
    bool setFrame(const std::string& frameName);
    SpriteFrame* getFrame() const { return m_frame.get(); }
    Texture* getTexture() const;

    void setBlendMode(BlendMode mode) { m_blend = mode; }
    BlendMode getBlendMode() const { return m_blend; }
    // Null: the standard program.
    void setShaderProgram(ShaderProgram* program);
    ShaderProgram* getShaderProgram() const { return m_program.get(); }

    void draw(Renderer& renderer, const Transform& world) override;

    // The four corners in the sprite's own space and the texture coordinates, as drawn.
    void fillQuad(const Transform& world, struct Vertex (&corners)[4]) const;

private:
    Ref<SpriteFrame> m_frame;
    Ref<ShaderProgram> m_program;
    BlendMode m_blend = BlendMode::Normal;
};

} // namespace engine
