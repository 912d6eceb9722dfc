// Text on screen, from a bitmap font (.fnt with its page picture) or a TrueType font. The content
// size is right as soon as the text is set.
#pragma once

#include "Engine/render/BlendMode.h"
#include "Engine/scene/Node.h"

#include <memory>
#include <string>

namespace engine
{

class Texture;

enum class TextAlign
{
    Left,
    Center,
    Right,
};

class Label : public Node
{
public:
    // Null, with a logged error naming the font, when the font cannot be read.
    static Label* createWithBitmapFont(const std::string& fntFile, const std::string& text,
                                       TextAlign align = TextAlign::Left);
    static Label* createWithTrueType(const std::string& text, const std::string& fontFile, float size,
                                     TextAlign align = TextAlign::Left);
    Label();
    ~Label() override;
    bool initBitmapFont(const std::string& fntFile, const std::string& text, TextAlign align);
    bool initTrueType(const std::string& text, const std::string& fontFile, float size, TextAlign align);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setAlignment(TextAlign align);
    // Wraps at this width (0: no wrapping). '\n' always breaks a line.
    void setMaxLineWidth(float width);
    // TrueType only: the colour the glyphs are drawn in before the node's colour.
    void setTextColor(Color4B color);
    void setBlendMode(BlendMode mode) { m_blend = mode; }

    void draw(Renderer& renderer, const Transform& world) override;

    struct Font;
    struct Glyphs;

private:
    void layout();

    std::string m_text;
    TextAlign m_align = TextAlign::Left;
    float m_maxLineWidth = 0;
    Color4B m_textColor;
    BlendMode m_blend = BlendMode::Normal;
    std::shared_ptr<const Font> m_font;
    std::unique_ptr<Glyphs> m_glyphs;
};

} // namespace engine
