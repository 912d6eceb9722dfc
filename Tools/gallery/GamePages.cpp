// Gallery pages of the level scene: boards of levels across the campaign and the first tutorial.
#include "GalleryPage.h"

#include "LevelOpening.h"

#include "support/EngineHarness.h"

#include <cstdio>
#include <string>

namespace
{

constexpr int kFirstLevelGuideStep = 2;
constexpr float kGuideSettleSeconds = 1.5f;
// Levels spread over the five chapters, so that every kind of board feature is among them.
const int kBoardLevels[] = {1,  6,   11,  18,  25,  33,  41,  52,  64,  77,
                            90, 104, 128, 150, 175, 200, 230, 260, 290, 320};

std::string numbered(const char* format, int a)
{
    char text[64];
    std::snprintf(text, sizeof text, format, a);
    return text;
}

} // namespace

GALLERY_PAGE(level_boards)
{
    for (const int level : kBoardLevels)
    {
        if (!gallery::openLevel(*ctx.harness, level))
            continue;
        ctx.harness->runFor(1.0f);
        ctx.shoot(numbered("level_board_%03d", level));
    }
}

// The first level's tutorial: the board dimmed but for the guided cells, the hand showing the swap.
GALLERY_PAGE(level_tutorial)
{
    if (!gallery::openLevelAtGuideStep(*ctx.harness, 1, kFirstLevelGuideStep))
        return;
    ctx.harness->runFor(kGuideSettleSeconds);
    ctx.shoot("level_tutorial");
}
