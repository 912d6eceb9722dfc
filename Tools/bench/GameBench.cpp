#include "GameBench.h"

#include "FrameClock.h"
#include "OffscreenGame.h"
#include "Percentiles.h"

#include "GameData/DataSave.h"
#include "Match/control/GameDirector.h"
#include "SceneSwitch.h"
#include "ScreenState.h"
#include "UI/Game/GuideSteps.h"
#include "UI/Game/PiecesSprite.h"
#include "UI/Game/SceneGame.h"
#include "UI/Map/LayerScrollMap.h"
#include "support/GameDriver.h"
#include "support/TempDir.h"

#include "Engine/base/Clock.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/io/FileUtils.h"
#include "Engine/render/Renderer.h"
#include "Engine/render/SpriteFrame.h"
#include "Engine/render/TextureMemory.h"
#include "Engine/scene/Director.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace bench
{
namespace
{

// A 9 x 9 board without holes, won with moves to spare, so that its bonus phase runs.
constexpr int kLevel = 10;
constexpr double kLoadingWallSeconds = 60;
constexpr int kSettleFrames = 60;
constexpr int kSampleFrames = 60;
constexpr int kAttempts = 3;
// A board and bot that win with moves to spare.
constexpr unsigned kBoardSeed = 20261230;
constexpr int kTurnFrameCap = 60 * 30;
constexpr int kAfterEndFrames = 120;
constexpr int kMapDrags = 6;
constexpr int kDragFrames = 30;
constexpr int kFlingFrames = 30;
constexpr float kDragLength = 900;
constexpr int kBoardSide = 9;
constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;

using testsupport::cellPoint;
using testsupport::levelOver;
using testsupport::levelWaitsForInput;

class LevelRun
{
public:
    explicit LevelRun(FrameClock& clock) : m_clock(clock) {}

    void frame()
    {
        const FrameCost cost = m_clock.frame();
        m_cpu.push_back(cost.cpu);
        m_whole.push_back(cost.whole);
        if (GameDirector::getInstance()->getMatchState() == LoopFinalBonus)
            ++m_bonusFrames;
    }

    void tap(engine::Vec2 at)
    {
        auto& input = director().getEventDispatcher();
        input.touchBegan(0, at);
        frame();
        input.touchEnded(0, at);
        frame();
    }

    // Plays random listed swaps by touch until the level ends, then lets the end play out.
    bool playToTheEnd()
    {
        while (levelWaitsForInput())
        {
            const MatchSwap* listed = GameDirector::getInstance()->randomSwapOnce();
            if (!listed)
                return false;
            const MatchSwap swap(*listed);
            tap(cellPoint(swap.piecesA->getColumn(), swap.piecesA->getRow()));
            tap(cellPoint(swap.piecesB->getColumn(), swap.piecesB->getRow()));
            int frames = 0;
            while (!levelWaitsForInput() && !levelOver() && frames++ < kTurnFrameCap)
                frame();
            if (frames >= kTurnFrameCap)
                return false;
        }
        for (int i = 0; i < kAfterEndFrames; ++i)
            frame();
        return true;
    }

    const std::vector<double>& cpu() const { return m_cpu; }
    const std::vector<double>& whole() const { return m_whole; }
    int bonusFrames() const { return m_bonusFrames; }

private:
    FrameClock& m_clock;
    std::vector<double> m_cpu, m_whole;
    int m_bonusFrames = 0;
};

// The plain cost of the settled board's pixels: one draw call of a full-screen quad and one
// cell-sized quad per cell, from the pieces' own texture, so with the same filtering. The cells show
// a piece; the full-screen quad shows a screenful of the sheet, shrunk as the game's pictures are
// rather than a piece blown up.
class Floor
{
public:
    Floor(const engine::SpriteFrame& piece, float cellSize)
        : m_texture(piece.getTexture()), m_cellSize(cellSize)
    {
        const float tw = static_cast<float>(m_texture->getPixelsWide());
        const float th = static_cast<float>(m_texture->getPixelsHigh());
        const engine::Rect& r = piece.getPixelRect();
        m_piece = {r.minX() / tw, r.maxY() / th, r.maxX() / tw, r.minY() / th};
        // As many texels as a picture of the screen's size has (at most the whole sheet).
        const float texelsPerUnit = director().getContentScaleFactor() * m_texture->getDensity();
        const engine::Size screen = director().getVisibleSize();
        m_screen = {0, std::min(1.0f, screen.height * texelsPerUnit / th),
                    std::min(1.0f, screen.width * texelsPerUnit / tw), 0};
    }

    double frameMilliseconds() const
    {
        engine::Renderer& renderer = director().getRenderer();
        const engine::Rect visible = director().getVisibleRect();
        const auto start = Clock::now();
        renderer.beginFrame(visible, director().getViewport());
        quad(visible.minX(), visible.minY(), visible.maxX(), visible.maxY(), m_screen);
        const float half = m_cellSize / 2;
        for (int c = 0; c < kBoardSide; ++c)
            for (int row = 0; row < kBoardSide; ++row)
            {
                const engine::Vec2 centre = cellPoint(c, row);
                quad(centre.x - half, centre.y - half, centre.x + half, centre.y + half, m_piece);
            }
        renderer.endFrame();
        renderer.finish();
        return millisecondsSince(start);
    }

private:
    // Texture corners: left, bottom, right, top.
    struct Span
    {
        float u0, v0, u1, v1;
    };

    void quad(float x0, float y0, float x1, float y1, Span t) const
    {
        const engine::Vertex corners[4] = {{x0, y0, t.u0, t.v0, 255, 255, 255, 255},
                                           {x1, y0, t.u1, t.v0, 255, 255, 255, 255},
                                           {x0, y1, t.u0, t.v1, 255, 255, 255, 255},
                                           {x1, y1, t.u1, t.v1, 255, 255, 255, 255}};
        director().getRenderer().drawQuad(m_texture, engine::BlendMode::Normal, nullptr, corners);
    }

    const engine::Texture* m_texture;
    float m_cellSize;
    Span m_piece{};
    Span m_screen{};
};

const engine::SpriteFrame* anyPieceFrame(engine::Node* root)
{
    for (const auto& child : root->getChildren())
    {
        if (const auto* piece = dynamic_cast<const PiecesSprite*>(child.get()); piece && piece->getFrame())
            return piece->getFrame();
        if (const engine::SpriteFrame* found = anyPieceFrame(child.get()))
            return found;
    }
    return nullptr;
}

// Opens the level, then starts it again from a fixed seed, so that every run times the same
// board and, with the bot's choices seeded too, the same game.
bool openLevel(testsupport::EngineHarness& harness, unsigned seed)
{
    Play_LevelID = kLevel;
    CDataSave::getInstance()->setGuideStep(kGuideStepsDone);
    harness.runScene(GoToGameScene());
    if (!harness.runUntilReal(levelWaitsForInput, kLoadingWallSeconds))
        return false;
    GameDirector::getInstance()->setChessBoardSeed(seed);
    CSceneGame::getInstance()->replayGame();
    return harness.runUntilReal(levelWaitsForInput, kLoadingWallSeconds);
}

// Settled board: draw calls, and its whole frame against the floor. The two take turns, so that
// the machine's other work weighs on both alike.
bool settledBoard(FrameClock& clock, Figures& figures)
{
    for (int i = 0; i < kSettleFrames; ++i)
        clock.frame();
    const engine::SpriteFrame* piece = anyPieceFrame(director().getRunningScene());
    if (!piece)
        return false;
    const Floor floor(*piece, cellPoint(1, 0).x - cellPoint(0, 0).x);
    std::vector<double> frames, floors;
    int drawCalls = 0;
    for (int i = 0; i < kSampleFrames; ++i)
    {
        frames.push_back(clock.frame().whole);
        drawCalls = director().getDrawCalls();
        floors.push_back(floor.frameMilliseconds());
    }
    figures.emplace_back("frame_over_floor", percentile(frames, 0.5) / percentile(floors, 0.5));
    figures.emplace_back("draw_calls", drawCalls);
    return true;
}

// Drags the map up and down by touch, with the fling after each drag.
double mapScrolling(FrameClock& clock)
{
    auto& input = director().getEventDispatcher();
    const engine::Size visible = director().getVisibleSize();
    const engine::Vec2 low(visible.width / 2, (visible.height - kDragLength) / 2);
    const engine::Vec2 high = low + engine::Vec2(0, kDragLength);
    std::vector<double> cpu;
    for (int drag = 0; drag < kMapDrags; ++drag)
    {
        // Up the map first (the finger moves down), back in the second half.
        const bool upTheMap = drag < kMapDrags / 2;
        const engine::Vec2 from = upTheMap ? high : low, to = upTheMap ? low : high;
        input.touchBegan(0, from);
        cpu.push_back(clock.frame().cpu);
        for (int i = 1; i <= kDragFrames; ++i)
        {
            input.touchMoved(0, from + (to - from) * (static_cast<float>(i) / kDragFrames));
            cpu.push_back(clock.frame().cpu);
        }
        input.touchEnded(0, to);
        for (int i = 0; i < kFlingFrames; ++i)
            cpu.push_back(clock.frame().cpu);
    }
    return percentile(cpu, 0.5);
}

} // namespace

Figures gameFigures(const std::string& package, int width, int height)
{
    testsupport::TempDir home;
    testsupport::EngineHarness harness(offscreenGame(home, package, width, height));
    testsupport::answerAdvertising(harness.host(), "off");
    if (!testsupport::launchGame(harness))
    {
        std::fprintf(stderr, "the game did not reach its home screen\n");
        return {};
    }
    if (!openLevel(harness, kBoardSeed))
    {
        std::fprintf(stderr, "level %d never took input\n", kLevel);
        return {};
    }
    Figures figures;
    FrameClock clock;
    if (!settledBoard(clock, figures))
    {
        std::fprintf(stderr, "level %d shows no pieces\n", kLevel);
        return {};
    }

    // A lost level has no bonus phase: it is played again on the next board, its frames counting
    // too.
    LevelRun run(clock);
    for (int attempt = 0; attempt < kAttempts && run.bonusFrames() == 0; ++attempt)
    {
        const unsigned seed = kBoardSeed + static_cast<unsigned>(attempt);
        if (attempt > 0 && !openLevel(harness, seed))
        {
            std::fprintf(stderr, "level %d never took input\n", kLevel);
            return {};
        }
        // The bot's choices come from the C library's stream.
        std::srand(seed);
        if (!run.playToTheEnd())
        {
            std::fprintf(stderr, "level %d did not come to an end\n", kLevel);
            return {};
        }
    }
    if (run.bonusFrames() == 0)
    {
        std::fprintf(stderr, "level %d was lost %d times: no bonus phase\n", kLevel, kAttempts);
        return {};
    }
    figures.emplace_back("frame_cpu_ms_p50", percentile(run.cpu(), 0.5));
    figures.emplace_back("frame_cpu_ms_p99", percentile(run.cpu(), 0.99));
    figures.emplace_back("frame_ms_p99", percentile(run.whole(), 0.99));
    figures.emplace_back("texture_mb", static_cast<double>(clock.mostTextureBytes()) / kBytesPerMegabyte);

    director().replaceScene(GoToMapScene());
    if (!harness.runUntilReal([] { return testsupport::runningSceneName() == "StageScene"; },
                              kLoadingWallSeconds))
    {
        std::fprintf(stderr, "the map never showed\n");
        return {};
    }
    for (int i = 0; i < kSettleFrames; ++i)
        clock.cpuOnly();
    figures.emplace_back("map_cpu_ms_p50", mapScrolling(clock));
    return figures;
}

} // namespace bench
