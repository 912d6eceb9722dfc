/*
 * Gives named points of the visible area, builds frame animations from numbered pictures and
 * splits text into lists. Every point and size getter first refreshes the shared rectangle from
 * the director. The three list functions share one tokenizer and differ only in how they convert a
 * piece.
 */
#include "DevelopmentKit/Sprite-Layer/VisibleRect.h"

#include "Common/Log/Logger.h"
#include "Engine/render/SpriteFrame.h"
#include "Engine/scene/Director.h"

#include <cstdlib>

engine::Rect VisibleRect::s_visibleRect;

namespace
{

constexpr float kDefaultFrameDelay = 1.0f / 12.0f;
constexpr const char* kFramePattern = "%d.png";
// Texts longer than this are cut: the callers split short lists.
constexpr size_t kMaxSplitText = 511;

// Each character of separators splits by itself, and runs of them count as one, so no empty pieces
// arise: "1,,2;3" with ",;" gives 1, 2 and 3. Text past the limit is dropped, which can shorten
// the last piece.
std::vector<std::string> tokens(const std::string& text, const std::string& separators)
{
    std::vector<std::string> pieces;
    const std::string cut = text.substr(0, kMaxSplitText);
    size_t start = cut.find_first_not_of(separators);
    while (start != std::string::npos)
    {
        const size_t end = cut.find_first_of(separators, start);
        pieces.push_back(cut.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : cut.find_first_not_of(separators, end);
    }
    return pieces;
}

} // namespace

// Reads the rectangle on every call, not just the first, so the getters follow a change of the
// visible area.
void VisibleRect::lazyInit()
{
    s_visibleRect = engine::Director::getInstance()->getVisibleRect();
}

engine::Rect VisibleRect::getVisibleRect()
{
    lazyInit();
    return s_visibleRect;
}

engine::Size VisibleRect::getVisibleSize()
{
    lazyInit();
    return s_visibleRect.size;
}

#define VISIBLE_POINT(name, fx, fy)                                                                          \
    engine::Vec2 VisibleRect::name()                                                                         \
    {                                                                                                        \
        lazyInit();                                                                                          \
        return {s_visibleRect.origin.x + s_visibleRect.size.width * (fx),                                    \
                s_visibleRect.origin.y + s_visibleRect.size.height * (fy)};                                  \
    }

VISIBLE_POINT(left, 0.0f, 0.5f)
VISIBLE_POINT(right, 1.0f, 0.5f)
VISIBLE_POINT(top, 0.5f, 1.0f)
VISIBLE_POINT(bottom, 0.5f, 0.0f)
VISIBLE_POINT(center, 0.5f, 0.5f)
VISIBLE_POINT(leftTop, 0.0f, 1.0f)
VISIBLE_POINT(rightTop, 1.0f, 1.0f)
VISIBLE_POINT(leftBottom, 0.0f, 0.0f)
VISIBLE_POINT(rightBottom, 1.0f, 0.0f)

#undef VISIBLE_POINT

engine::Animate* VisibleRect::createAnimate(const char* name, int from, int to, float delay)
{
    std::string prefix = name ? name : "";
    // Accepts a pattern or a bare prefix: "walk_%d.png" and "walk_" both lead to "walk_1.png".
    // Whatever follows the pattern is cut as well.
    const size_t at = prefix.find(kFramePattern);
    if (at != std::string::npos)
        prefix.erase(at);
    // Counts down when to is below from, so 3 to 1 plays the frames backwards.
    const int step = to >= from ? 1 : -1;
    std::vector<engine::SpriteFrame*> frames;
    // The end test sits after the frame is added, so both ends are included and from equal to to
    // gives one frame.
    for (int i = from;; i += step)
    {
        const std::string frameName = prefix + std::to_string(i) + ".png";
        // A missing frame is skipped with a warning, which makes the animation shorter by one
        // delay.
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getFrame(frameName))
            frames.push_back(frame);
        else
            Common::Logger::log_warn("VisibleRect : no animation frame %s", frameName.c_str());
        if (i == to)
            break;
    }
    // Zero asks for the default of twelve frames a second.
    if (delay == 0)
        delay = kDefaultFrameDelay;
    return engine::Animate::create(engine::Animation::create(frames, delay, 1));
}

void VisibleRect::stringToIntVector(const std::string& text, std::vector<int>& out,
                                    const std::string& separators)
{
    out.clear();
    // atoi turns a piece that is no number into 0, so the later values keep their positions.
    for (const std::string& token : tokens(text, separators))
        out.push_back(std::atoi(token.c_str()));
}

void VisibleRect::stringToFloatVector(const std::string& text, std::vector<float>& out,
                                      const std::string& separators)
{
    out.clear();
    for (const std::string& token : tokens(text, separators))
        out.push_back(static_cast<float>(std::strtod(token.c_str(), nullptr)));
}

void VisibleRect::stringToStringVector(const std::string& text, std::vector<std::string>& out,
                                       const std::string& separators)
{
    // out is emptied before text is read, so text must not be an element of out.
    out.clear();
    for (const std::string& token : tokens(text, separators))
        out.push_back(token);
}
