// The game's screens and dialogs at rest, drawn only where they change: every kept frame shows what
// a whole frame shows, and what a dialog's panel hides is not drawn again.
#include "LaunchedGame.h"
#include "ScreensAtRest.h"
#include "support/GameDriver.h"

#include "Engine/render/Renderer.h"
#include "Engine/scene/Director.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

using namespace testsupport;

namespace
{

LaunchedGame* const launched = launchOnce("off");

// Past every screen's and dialog's opening moves.
constexpr float kSettleSeconds = 3;
constexpr int kFramesCompared = 4;

engine::Renderer& renderer()
{
    return engine::Director::getInstance()->getRenderer();
}

// The share of the view that the last frame drew again.
float redrawnShare()
{
    const engine::Rect view = engine::Director::getInstance()->getViewport();
    float drawn = 0;
    for (const engine::Rect& rect : renderer().lastFrameRedrawn())
        drawn += rect.size.width * rect.size.height;
    return drawn / (view.size.width * view.size.height);
}

} // namespace

// Breathing buttons, turning shines and the map's moving parts, under and over the dialogs'
// translucent backdrops: each frame drawn where it changed equals the same frame drawn whole, byte
// for byte. A dialog's panel is opaque but for its corners: what breathes behind it does not show
// and is not drawn again, so the dialogs at rest draw again only a little of the view each frame.
TEST(KeptFrames, ScreensAndDialogsAtRestShowWhatWholeFramesShow)
{
    EngineHarness& game = launched->harness();
    ASSERT_TRUE(renderer().keepsPicture());
    for (const ScreenAtRest& screen : screensAtRest(game))
    {
        SCOPED_TRACE(screen.name);
        ASSERT_TRUE(screen.open());
        game.runFor(kSettleSeconds);
        float mostShare = 0;
        for (int frame = 0; frame < kFramesCompared; ++frame)
        {
            game.step();
            mostShare = std::max(mostShare, redrawnShare());
            const Screenshot kept = game.screenshot();
            renderer().redrawWhole();
            const Screenshot whole = game.screenshot();
            ASSERT_EQ(kept.rgba.size(), whole.rgba.size());
            EXPECT_EQ(differingBytes(kept, whole), 0u) << "frame " << frame;
        }
        EXPECT_LE(mostShare, screen.mostRedrawn);
        std::printf("%s: at most %.3f of the view drawn again\n", screen.name, mostShare);
        std::fflush(stdout);
    }
}
