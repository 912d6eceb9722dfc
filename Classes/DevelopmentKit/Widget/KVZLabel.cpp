/*
 * Draws texts and numbers as rows of sprites, one picture per character. Frame names are built
 * from a stored prefix plus a digit, a character or a symbol word, and glyph() turns a name into a
 * sprite or logs its absence. In KVZLabel a change clears the old glyphs, builds the list of names
 * and hands it to layout(), which places and shrinks them. KVZLabelPng places its digits itself in
 * setNum(), with a fixed step and an alignment. Both keep raw sprite pointers beside the child
 * list, so the two must be emptied together.
 */
#include "DevelopmentKit/Widget/KVZLabel.h"

#include "Common/Log/Logger.h"
#include "DevelopmentKit/Widget/KVZButton.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{

constexpr int kGlyphZOrder = 9;
constexpr int kZeroGlyphZOrder = 0;

const struct
{
    char character;
    const char* word;
} kSymbolWords[] = {
    {'$', "dollar"}, {'%', "percent"}, {'+', "plus"}, {'-', "minus"}, {'.', "dot"},
    {'/', "slash"},  {':', "coma"},    {'<', "less"}, {'>', "more"},  {'x', "multiple"},
};
constexpr const char* kNoWord = "null";

std::string frameName(const char* prefix, const char* word)
{
    return std::string(prefix) + word + ".png";
}

std::string digitFrame(const char* prefix, int digit)
{
    return std::string(prefix) + std::to_string(digit) + ".png";
}

// A missing glyph is logged and left out; the label goes on without it.
engine::Sprite* glyph(const std::string& name)
{
    engine::Sprite* sprite = KVZSprite::createWithSpriteFrameName(name);
    if (!sprite)
        Common::Logger::log_error("KVZLabel : no glyph %s", name.c_str());
    return sprite;
}

// A null prefix becomes an empty one, and a prefix too long for the buffer is cut to capacity - 1
// characters, so the stored text stays terminated.
void copyPrefix(char* destination, size_t capacity, const char* prefix)
{
    std::snprintf(destination, capacity, "%s", prefix ? prefix : "");
}

// Most significant first; 0 gives the single digit 0.
std::vector<int> digitsOf(int number)
{
    // 305 yields 5, then 0, then 3, each put in front, which gives {3, 0, 5}. The callers turn
    // negative numbers away first: the loop would stop after one pass on them.
    std::vector<int> digits;
    do
    {
        digits.insert(digits.begin(), number % 10);
        number /= 10;
    } while (number > 0);
    return digits;
}

} // namespace

KVZLabel* KVZLabel::create(const char* prefix, int maxChars)
{
    return engine::create<KVZLabel>(prefix, maxChars);
}

bool KVZLabel::init(const char* prefix, int maxChars)
{
    if (!Node::init())
        return false;
    m_maxChars = maxChars;
    copyPrefix(m_prefix, sizeof m_prefix, prefix);
    setCascadeColorEnabled(true);
    return true;
}

// A character without a word gives the text "null", not a null pointer, so setString() can compare
// the result directly.
const char* KVZLabel::getSymbolStr(char c)
{
    for (const auto& symbol : kSymbolWords)
        if (symbol.character == c)
            return symbol.word;
    return kNoWord;
}

void KVZLabel::clearGlyphs()
{
    removeAllChildren();
    std::fill(std::begin(m_glyphs), std::end(m_glyphs), nullptr);
}

// The old glyphs go before the text is tested, so ".5" and "5." leave the label empty. "1.5" with
// the prefix "n_" asks for n_1.png, n_dot.png and n_5.png.
void KVZLabel::setString(const std::string& text)
{
    clearGlyphs();
    if (!text.empty() && (text.front() == '.' || text.back() == '.'))
        return;
    std::vector<std::string> frames;
    for (char c : text)
    {
        const char* word = getSymbolStr(c);
        frames.push_back(std::strcmp(word, kNoWord) != 0 ? frameName(m_prefix, word)
                                                         : std::string(m_prefix) + c + ".png");
    }
    layout(frames);
}

void KVZLabel::setNumber(int number)
{
    // A negative number returns before the clearing, so the previous glyphs stay on show.
    if (number < 0)
        return;
    m_number = number;
    clearGlyphs();
    const std::vector<int> digits = digitsOf(number);
    std::vector<std::string> frames;
    for (size_t i = 0; i < digits.size() && i < kGlyphSlots; ++i)
    {
        m_digits[i] = digits[i];
        frames.push_back(digitFrame(m_prefix, digits[i]));
    }
    layout(frames);
}

void KVZLabel::layout(const std::vector<std::string>& frames)
{
    // Created for its height alone and not added as a child; it gives the label the same height
    // whatever the text holds.
    engine::Sprite* reference = glyph(digitFrame(m_prefix, 0));
    const float referenceHeight = reference ? reference->getContentSize().height : 0;
    // A maximum of 5 with 8 frames gives 0.625, while 3 frames give about 1.67, which is brought
    // down to 1. An empty list divides by zero, which yields infinity or NaN here, hence the
    // separate test.
    float scale = static_cast<float>(static_cast<double>(m_maxChars) / static_cast<double>(frames.size()));
    if (frames.empty() || scale >= 1)
        scale = 1;
    float x = 0;
    for (size_t j = 0; j < frames.size(); ++j)
    {
        engine::Sprite* sprite = glyph(frames[j]);
        if (!sprite)
            continue;
        // Glyphs past the last slot are still drawn, just not recorded.
        if (j < kGlyphSlots)
            m_glyphs[j] = sprite;
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(x, 0);
        addChild(sprite, kGlyphZOrder);
        sprite->setScale(scale);
        x += sprite->getContentSize().width * scale;
    }
    setContentSize({x, referenceHeight * scale});
}

KVZLabelPng* KVZLabelPng::labelWithPngName(const char* prefix, KVZlabelPng_type alignment)
{
    return engine::create<KVZLabelPng>(prefix, alignment);
}

bool KVZLabelPng::init(const char* prefix, KVZlabelPng_type alignment)
{
    Layer::init();
    copyPrefix(m_prefix, sizeof m_prefix, prefix);
    m_number = -1;
    m_alignment = alignment;
    setAnchorPoint({0, 0});
    return true;
}

void KVZLabelPng::setNum(int number)
{
    // m_number starts at -1, so a first call with 0 is not mistaken for a repeat.
    if (number == m_number || number < 0)
        return;
    removeAllChildren(true);
    std::fill(std::begin(m_glyphs), std::end(m_glyphs), nullptr);
    m_number = number;
    // Zero gets no digits: the zero glyph placed below stands for it and the loop does not run.
    const std::vector<int> digits = number == 0 ? std::vector<int>() : digitsOf(number);
    const int count = static_cast<int>(digits.size());
    std::copy(digits.begin(), digits.begin() + std::min(count, kGlyphSlots), m_digits);

    engine::Sprite* zero = glyph(digitFrame(m_prefix, 0));
    if (!zero)
        return;
    m_glyphs[0] = zero;
    zero->setPosition(0, 0);
    addChild(zero, kZeroGlyphZOrder);
    // Copied by value, because the sprite may be gone once the children are removed.
    const engine::Size zeroSize = zero->getContentSize();
    if (number > 0)
    {
        removeAllChildren(true); // the zero glyph only measured
        m_glyphs[0] = nullptr;
    }
    const float w = zeroSize.width;
    setContentSize({count * w, zeroSize.height});

    // With a width of 20, three digits start at -20 and stand at -20, 0 and 20; four start at -30
    // and stand at -30, -10, 10 and 30. Aligned right, three digits stand at -40, -20 and 0.
    float first = 0;
    if (m_alignment == KVZLabelPngCenter)
        first = count % 2 ? -static_cast<float>(count / 2) * w : -(static_cast<float>(count / 2) - 0.5f) * w;
    for (int j = 0; j < count && j < kGlyphSlots; ++j)
    {
        float x;
        if (m_alignment == KVZLabelPngLeft)
            x = j * w;
        else if (m_alignment == KVZLabelPngCenter)
            x = first + j * w;
        else if (m_alignment == KVZLabelPngRight)
            x = -static_cast<float>(count - 1 - j) * w;
        else
            return;
        engine::Sprite* sprite = glyph(digitFrame(m_prefix, digits[j]));
        m_glyphs[j] = sprite;
        if (!sprite)
            continue;
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(x, 0);
        addChild(sprite, kGlyphZOrder);
    }
}
