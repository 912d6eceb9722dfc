#include "RenderBench.h"

#include "FrameClock.h"
#include "OffscreenGame.h"
#include "Percentiles.h"
#include "ReturningPlayer.h"

#include "GameData/DataSave.h"
#include "SceneSwitch.h"
#include "ScreenState.h"
#include "UI/Game/GuideSteps.h"
#include "support/GameDriver.h"
#include "support/RotatingBuffers.h"
#include "support/TempDir.h"

#include "Engine/io/FileUtils.h"
#include "Engine/render/Image.h"
#include "Engine/render/Sprite.h"
#include "Engine/render/Texture.h"
#include "Engine/scene/Scene.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

namespace bench
{
namespace
{

constexpr int kSettleFrames = 20;
// Frames of each kind, taken in turns so that the machine's other work weighs on both alike.
constexpr int kSampleFrames = 60;
constexpr double kLoadingWallSeconds = 60;
constexpr int kLevel = 10;
constexpr engine::Size kDesign{1080, 1920};
// A round dot with soft edges, so that the pictures blend as the game's do.
constexpr int kDotPixels = 32;
// How far a mover strays from its place, in design units, and how fast it goes round.
constexpr float kMoverReach = 24;
constexpr float kMoverTurnPerFrame = 0.15f;

engine::Texture* dotPicture()
{
    engine::Image image;
    image.width = image.height = kDotPixels;
    const float centre = (kDotPixels - 1) * 0.5f;
    for (int y = 0; y < kDotPixels; ++y)
        for (int x = 0; x < kDotPixels; ++x)
        {
            const float distance = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre);
            const float cover = std::clamp(centre + 0.5f - distance, 0.0f, 1.0f);
            const auto alpha = static_cast<uint8_t>(cover * 255);
            // Premultiplied: a warm colour at the dot's own cover.
            image.pixels.insert(image.pixels.end(),
                                {static_cast<uint8_t>(alpha * 0.9f), static_cast<uint8_t>(alpha * 0.6f),
                                 static_cast<uint8_t>(alpha * 0.3f), alpha});
        }
    return engine::Texture::create(image, "bench-dot");
}

// Dots of one picture on a grid over the whole screen, which the renderer sends as long batches;
// `movers` of them, spread evenly through the grid, go round in small circles.
class DotField
{
public:
    DotField(int columns, int rows, int movers) : m_movers(movers)
    {
        m_scene = engine::Scene::create();
        engine::Texture* picture = dotPicture();
        const engine::Size cell{kDesign.width / static_cast<float>(columns),
                                kDesign.height / static_cast<float>(rows)};
        const float side = std::min(cell.width, cell.height) * 0.9f;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
            {
                engine::Sprite* dot = engine::Sprite::createFromTexture(picture);
                dot->setScale(side / dot->getContentSize().width);
                dot->setPosition({(static_cast<float>(column) + 0.5f) * cell.width,
                                  (static_cast<float>(row) + 0.5f) * cell.height});
                m_scene->addChild(dot);
                m_dots.push_back(dot);
                m_places.push_back(dot->getPosition());
            }
    }

    engine::Scene* scene() const { return m_scene; }

    void move(int frame)
    {
        const size_t stride = m_dots.size() / static_cast<size_t>(m_movers);
        for (int mover = 0; mover < m_movers; ++mover)
        {
            const size_t at = static_cast<size_t>(mover) * stride + stride / 2;
            const float turn = static_cast<float>(frame + mover) * kMoverTurnPerFrame;
            m_dots[at]->setPosition(m_places[at] +
                                    engine::Vec2(std::cos(turn), std::sin(turn)) * kMoverReach);
        }
    }

private:
    engine::Scene* m_scene = nullptr;
    int m_movers;
    std::vector<engine::Sprite*> m_dots;
    std::vector<engine::Vec2> m_places;
};

// The median kept frame over the median whole frame, the two taken in turns; `wholeNext` makes
// the next frame a whole one.
double keptOverWhole(FrameClock& clock, const std::function<void(int)>& move,
                     const std::function<void()>& wholeNext)
{
    for (int i = 0; i < kSettleFrames; ++i)
    {
        move(i);
        clock.frame();
    }
    std::vector<double> kept, whole;
    for (int i = 0; i < 2 * kSampleFrames; ++i)
    {
        move(kSettleFrames + i);
        const bool drawnWhole = i % 2 == 1;
        if (drawnWhole)
            wholeNext();
        (drawnWhole ? whole : kept).push_back(clock.frame().whole);
    }
    return percentile(kept, 0.5) / percentile(whole, 0.5);
}

// The buffer ages measured: the one buffer kept, and two or three handed out in turn.
constexpr int kAges[] = {1, 2, 3};

// A scene's kept frame over its whole frame at each age. Where buffers take turns, a whole frame
// is one whose buffer's age the driver does not tell: the frames before it still tell what
// changed since the other buffers were drawn.
std::vector<double> keptOverWholeAtEachAge(FrameClock& clock, const std::function<void(int)>& move)
{
    std::vector<double> ratios;
    for (const int age : kAges)
    {
        if (age == 1)
        {
            ratios.push_back(keptOverWhole(clock, move, [] { director().getRenderer().redrawWhole(); }));
            continue;
        }
        engine::GameView* window = director().getGameView();
        testsupport::RotatingBuffers buffers(*window, age);
        director().setGameView(&buffers);
        ratios.push_back(keptOverWhole(clock, move, [&buffers] { buffers.tellNoAgeNext(); }));
        director().setGameView(window);
    }
    return ratios;
}

bool onScene(const char* name)
{
    return testsupport::runningSceneName() == name;
}

// Opens a screen of the game through its loading scene; false when it never showed.
bool showScreen(testsupport::EngineHarness& harness, engine::Scene* loading, const char* name)
{
    director().replaceScene(loading);
    harness.step();
    return harness.runUntilReal([name] { return onScene(name); }, kLoadingWallSeconds);
}

} // namespace

Figures renderFigures(const std::string& package, int width, int height)
{
    testsupport::TempDir home;
    testsupport::EngineHarness harness(offscreenGame(home, package, width, height));
    testsupport::answerAdvertising(harness.host(), "off");
    if (!director().getRenderer().keepsPicture())
    {
        std::fprintf(stderr, "the off-screen view keeps no frame: nothing to compare\n");
        return {};
    }
    FrameClock clock;
    std::vector<std::pair<std::string, std::vector<double>>> scenes;
    const struct
    {
        const char* name;
        int columns, rows, movers;
    } fields[] = {
        {"batch_5000_movers_16", 50, 100, 16},
        {"batch_20000_movers_16", 100, 200, 16},
        {"batch_5000_movers_4", 50, 100, 4},
        {"movers_300", 40, 75, 300},
    };
    for (const auto& field : fields)
    {
        DotField dots(field.columns, field.rows, field.movers);
        harness.runScene(dots.scene());
        scenes.emplace_back(field.name,
                            keptOverWholeAtEachAge(clock, [&dots](int frame) { dots.move(frame); }));
    }

    const auto still = [](int) {};
    if (!testsupport::launchGame(harness))
    {
        std::fprintf(stderr, "the game did not reach its home screen\n");
        return {};
    }
    scenes.emplace_back("home", keptOverWholeAtEachAge(clock, still));
    if (!showScreen(harness, GoToMapScene(), "StageScene"))
    {
        std::fprintf(stderr, "the map never showed\n");
        return {};
    }
    scenes.emplace_back("map", keptOverWholeAtEachAge(clock, still));
    winLevelsUpTo(kWonFarAlong);
    if (!showScreen(harness, GoToMapScene(), "StageScene"))
    {
        std::fprintf(stderr, "the returning player's map never showed\n");
        return {};
    }
    scenes.emplace_back("map_far", keptOverWholeAtEachAge(clock, still));
    Play_LevelID = kLevel;
    CDataSave::getInstance()->setGuideStep(kGuideStepsDone);
    director().replaceScene(GoToGameScene());
    if (!harness.runUntilReal(testsupport::levelWaitsForInput, kLoadingWallSeconds))
    {
        std::fprintf(stderr, "level %d never took input\n", kLevel);
        return {};
    }
    scenes.emplace_back("level", keptOverWholeAtEachAge(clock, still));

    // The worst of each age beside the scenes, the one kept buffer's first.
    Figures figures;
    for (size_t age = 0; age < std::size(kAges); ++age)
    {
        const std::string prefix =
            kAges[age] == 1 ? "kept_over_whole_" : "kept_over_whole_age" + std::to_string(kAges[age]) + "_";
        double worst = 0;
        for (const auto& [name, ratios] : scenes)
            worst = std::max(worst, ratios[age]);
        figures.emplace_back(prefix + "worst", worst);
        for (const auto& [name, ratios] : scenes)
            figures.emplace_back(prefix + name, ratios[age]);
    }
    return figures;
}

} // namespace bench
