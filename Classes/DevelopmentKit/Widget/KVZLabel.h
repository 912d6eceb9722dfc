// Labels drawn from pictures: every character is a sprite frame named from the label's prefix and
// the character (or a word for symbols that cannot be part of a file name).
#pragma once

#include "Engine/scene/Scene.h"

#include <string>
#include <vector>

namespace engine
{
class Sprite;
}

// Any text; all glyphs shrink evenly when the text is longer than the maximum.
class KVZLabel : public engine::Node
{
public:
    static constexpr int kMaxPrefix = 99;
    static constexpr int kGlyphSlots = 100;

    static KVZLabel* create(const char* prefix, int maxChars);
    using engine::Node::init;
    bool init(const char* prefix, int maxChars);

    void setString(const std::string& text);
    void setNumber(int number);
    static const char* getSymbolStr(char c);

private:
    // Removes the glyphs and forgets them, so that no slot points at a removed sprite.
    void clearGlyphs();
    // Lays out one glyph per frame name, shrunk evenly past the maximum; a missing frame is skipped.
    void layout(const std::vector<std::string>& frames);

    char m_prefix[kMaxPrefix + 1] = {};
    engine::Sprite* m_glyphs[kGlyphSlots] = {};
    int m_digits[kGlyphSlots] = {};
    int m_number = 0;
    int m_maxChars = 999;
};

enum KVZlabelPng_type : int
{
    KVZLabelPngLeft = 0,
    KVZLabelPngCenter = 1,
    KVZLabelPngRight = 2,
};

// A non-negative whole number, every digit spaced by the width of the zero glyph.
class KVZLabelPng : public engine::Layer
{
public:
    static constexpr int kMaxPrefix = 49;
    static constexpr int kGlyphSlots = 50;

    static KVZLabelPng* labelWithPngName(const char* prefix, KVZlabelPng_type alignment);
    using engine::Layer::init;
    bool init(const char* prefix, KVZlabelPng_type alignment);
    void setNum(int number);
    int getNum() const { return m_number; }

private:
    char m_prefix[kMaxPrefix + 1] = {};
    engine::Sprite* m_glyphs[kGlyphSlots] = {};
    int m_digits[kGlyphSlots] = {};
    int m_number = -1;
    KVZlabelPng_type m_alignment = KVZLabelPngLeft;
};
