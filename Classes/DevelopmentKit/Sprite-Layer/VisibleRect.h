// Shared screen helpers: the visible rectangle with its nine anchor points (read afresh on every
// query), frame animations from numbered sprite frames, and splitting texts into numbers or words.
#pragma once

#include "Engine/action/Animation.h"
#include "Engine/base/Types.h"
#include "Engine/render/SpriteFrame.h"
#include "Engine/render/Texture.h"

#include <string>
#include <vector>

class VisibleRect
{
public:
    static void lazyInit();
    static engine::Rect getVisibleRect();
    static engine::Size getVisibleSize();
    static engine::Vec2 left();
    static engine::Vec2 right();
    static engine::Vec2 top();
    static engine::Vec2 bottom();
    static engine::Vec2 center();
    static engine::Vec2 leftTop();
    static engine::Vec2 rightTop();
    static engine::Vec2 leftBottom();
    static engine::Vec2 rightBottom();

    // Frames "<prefix><n>.png" for n from `from` to `to` (either way), each shown `delay` seconds
    // (1/12 s for 0), once. A missing frame is logged and left out.
    static engine::Animate* createAnimate(const char* name, int from, int to, float delay);

    static void stringToIntVector(const std::string& text, std::vector<int>& out,
                                  const std::string& separators);
    static void stringToFloatVector(const std::string& text, std::vector<float>& out,
                                    const std::string& separators);
    static void stringToStringVector(const std::string& text, std::vector<std::string>& out,
                                     const std::string& separators);

    static engine::Rect s_visibleRect;
};
