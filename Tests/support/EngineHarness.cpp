/*
 * Runs the engine in a hidden window, so that tests can move it frame by frame, send touches and
 * keys and read back pixels and log lines. The constructor sets up the window, log, clock, random
 * seed and host before the director, and the destructor takes them down once background work has
 * ended. Game time passes in frame(), which the step and run methods repeat until a count, a
 * condition or a deadline is met. Raw touches go straight to the event dispatcher, while taps,
 * drags and keys add the frames the game needs to react. A scripted host answers platform calls
 * from a table and records them for the tests to count.
 */
#include "support/EngineHarness.h"

#include "Desktop/DrawingThreads.h"
#include "Engine/action/ActionManager.h"
#include "Engine/base/Clock.h"
#include "Engine/base/Log.h"
#include "Engine/base/Random.h"
#include "Engine/host/Window.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/io/FileUtils.h"
#include "Engine/net/HttpClient.h"
#include "Engine/render/Image.h"
#include "Engine/render/Renderer.h"
#include "Engine/render/SpriteFrame.h"
#include "Engine/render/TextureCache.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace testsupport
{

namespace
{

constexpr float kContentScale = 0.5f;

} // namespace

engine::Window& sharedWindow(int width, int height);

// The class path, name and signature together form the key. A second answer for the same key
// replaces the first, but a method that was already looked up keeps the old one.
void ScriptedHost::answer(const std::string& classPath, const std::string& name, const std::string& signature,
                          engine::HostMethod method)
{
    m_methods[{classPath, name, signature}] = std::move(method);
}

void ScriptedHost::answerValue(const std::string& classPath, const std::string& name,
                               const std::string& signature, engine::HostValue value)
{
    answer(classPath, name, signature, [value](const std::vector<engine::HostValue>&) { return value; });
}

// Later lookups fail, while methods already handed out hold their own copy and go on answering. An
// unknown key changes nothing.
void ScriptedHost::forget(const std::string& classPath, const std::string& name, const std::string& signature)
{
    m_methods.erase({classPath, name, signature});
}

// Compares the name alone, so calls to methods of the same name in different classes are added
// together.
int ScriptedHost::countCalls(const std::string& name) const
{
    return static_cast<int>(
        std::count_if(m_calls.begin(), m_calls.end(), [&name](const Call& c) { return c.name == name; }));
}

std::optional<engine::HostMethod> ScriptedHost::findStaticMethod(const std::string& classPath,
                                                                 const std::string& name,
                                                                 const std::string& signature)
{
    const auto it = m_methods.find({classPath, name, signature});
    // A method without an answer is not found, so attempts to use it are not recorded. A count of
    // 0 can thus also mean that no answer was set.
    if (it == m_methods.end())
        return std::nullopt;
    engine::HostMethod method = it->second;
    // The wrapper records the call before it runs the answer, so the call counts even if the
    // answer throws. It keeps a pointer to this host, which must outlive it.
    return [this, classPath, name, signature, method](const std::vector<engine::HostValue>& arguments)
    {
        m_calls.push_back(Call{classPath, name, signature, arguments});
        return method(arguments);
    };
}

engine::Color4B Screenshot::at(int x, int y) const
{
    // A point outside the picture gives transparent black instead of reading past the buffer.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {0, 0, 0, 0};
    // Four bytes a pixel, row by row. In a picture 10 wide, the pixel at x 3, y 2 starts at byte
    // (2 * 10 + 3) * 4 = 92.
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool Screenshot::save(const std::string& path) const
{
    engine::Image image;
    image.width = width;
    image.height = height;
    image.pixels = rgba;
    return image.save(path);
}

EngineHarness::EngineHarness() : EngineHarness(Options{})
{
}

// One hidden window and GL context for the whole test program: opening one per test is slow, and
// the GL driver keeps what it loads once.
engine::Window& sharedWindow(int width, int height)
{
    // Never closed: the driver then stays loaded until the process ends.
    static engine::Window* window = nullptr;
    if (!window)
    {
        std::string error;
        engine::Window::Options options;
        options.title = EngineHarness::kWindowTitle;
        options.width = width;
        options.height = height;
        options.hidden = true;
        options.resizable = false;
        window = desktop::openWindow(
                     options, engine::Size(static_cast<float>(width), static_cast<float>(height)), error)
                     .release();
        if (!window)
            throw std::runtime_error("the engine harness needs a GL ES context: " + error);
    }
    // The window may have been opened by an earlier harness with another size, so each call sets
    // the size it was asked for.
    window->setSize(width, height);
    return *window;
}

EngineHarness::EngineHarness(const Options& options)
    : m_options(options), m_log(std::make_shared<std::vector<std::string>>())
{
    engine::Window& window = sharedWindow(options.width, options.height);
    // The sink shares ownership of the line list, so the list stays valid for as long as the sink
    // exists.
    auto log = m_log;
    m_logSink = engine::addLogSink([log](const std::string& line) { log->push_back(line); });
    engine::Clock::pin(options.clockMilliseconds);
    engine::Random::seed(options.seed);
    if (!options.resourceRoot.empty())
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(options.resourceRoot);
    engine::setHost(&m_host);

    engine::Director* director = engine::Director::getInstance();
    const engine::Size drawable = window.drawableSize();
    director->setFrameSize(drawable);
    // The platform's view, as the desktop program gives its window: the game opens none of its own.
    director->setGameView(&window);
    director->setDesignResolution(options.design);
    director->setContentScaleFactor(kContentScale);
    // The frame counts of runFor and runUntil and the clock step in frame() are all computed from
    // this interval.
    director->setAnimationInterval(1.0 / 60.0);
    director->startAnimation();
}

EngineHarness::~EngineHarness()
{
    engine::Director* director = engine::Director::getInstance();
    // Order matters here. Workers and requests finish first, and one more frame runs while the
    // director is still up. The caches and the release pool are emptied after the shutdown. The
    // host and the log sink go late, so that objects can still use them while they are destroyed.
    engine::TextureCache::getInstance()->waitForWorkers();
    engine::HttpClient::getInstance()->waitForRequests();
    director->stepFrame();
    director->shutdown();
    engine::SpriteFrameCache::getInstance()->removeAll();
    engine::TextureCache::getInstance()->removeAll();
    engine::drainReleasePool();
    engine::setHost(nullptr);
    engine::removeLogSink(m_logSink);
    engine::Clock::unpin();
}

void EngineHarness::frame()
{
    std::vector<std::function<void()>> steps;
    // The queue is emptied before its steps run. A step that queues another one therefore does not
    // disturb the loop, and the new one waits for the next frame.
    steps.swap(m_later);
    for (auto& step : steps)
        step();
    if (m_options.awaitDecodes)
        engine::TextureCache::getInstance()->waitForWorkers();
    engine::Director* director = engine::Director::getInstance();
    director->stepFrame();
    // Rounded to whole milliseconds: a sixtieth of a second becomes 17 ms, so 60 frames move the
    // clock by 1020 ms.
    engine::Clock::advance(static_cast<int64_t>(director->getAnimationInterval() * 1000.0 + 0.5));
    if (!m_options.draw)
        return;
    if (m_options.rasterize)
        director->drawFrame();
    else
        director->buildFrame();
}

void EngineHarness::runScene(engine::Scene* scene)
{
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runScene(scene);
    // The change of scene takes effect in a frame, so one is run before returning.
    frame();
}

void EngineHarness::step(int frames)
{
    for (int i = 0; i < frames; ++i)
        frame();
}

void EngineHarness::runFor(float seconds)
{
    // Rounds to the nearest frame: 0.8 seconds at 60 frames a second is 48 frames. Less than half
    // a frame runs none.
    step(static_cast<int>(seconds / engine::Director::getInstance()->getAnimationInterval() + 0.5));
}

bool EngineHarness::runUntil(const std::function<bool()>& condition, float maxSeconds)
{
    const int limit =
        static_cast<int>(maxSeconds / engine::Director::getInstance()->getAnimationInterval() + 0.5);
    for (int i = 0; i < limit; ++i)
    {
        // Tested before the frame, so a condition that already holds costs no game time. The last
        // test after the loop covers the final frame.
        if (condition())
            return true;
        // Frames here cost far less than a decode on a busy machine: what a loading screen waits
        // for on the worker finishes first, so the bound counts game time only.
        engine::TextureCache::getInstance()->waitForWorkers();
        frame();
    }
    return condition();
}

// Bounded by the wall clock, so the number of frames, and with it the game time that passes,
// differs from run to run. The short sleep leaves processor time to the threads being waited for.
bool EngineHarness::runUntilReal(const std::function<bool()>& condition, double maxWallSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxWallSeconds);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (condition())
            return true;
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

// Sends the event without running a frame, as do touchMove and touchUp. The caller decides which
// events fall into the same frame.
void EngineHarness::touchDown(engine::Vec2 at, int id)
{
    engine::Director::getInstance()->getEventDispatcher().touchBegan(id, at);
}

void EngineHarness::touchMove(engine::Vec2 to, int id)
{
    engine::Director::getInstance()->getEventDispatcher().touchMoved(id, to);
}

void EngineHarness::touchUp(engine::Vec2 at, int id)
{
    engine::Director::getInstance()->getEventDispatcher().touchEnded(id, at);
}

void EngineHarness::tap(engine::Vec2 at)
{
    touchDown(at);
    step();
    touchUp(at);
    step();
}

void EngineHarness::drag(engine::Vec2 from, engine::Vec2 to, int frames)
{
    touchDown(from);
    step();
    for (int i = 1; i <= frames; ++i)
    {
        // Evenly spaced moves: 300 units in 6 frames are 50 a frame, and the last one lands on the
        // end point. With 0 frames no move is sent, only the press and the release.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        touchMove(from + (to - from) * t);
        step();
    }
    touchUp(to);
    step();
}

void EngineHarness::pressKey(engine::KeyCode key)
{
    auto& dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher.keyPressed(key);
    dispatcher.keyReleased(key);
    step();
}

size_t differingBytes(const Screenshot& a, const Screenshot& b)
{
    // Pictures of different size cannot be matched byte by byte, so the larger size is returned,
    // which is never 0.
    if (a.rgba.size() != b.rgba.size())
        return std::max(a.rgba.size(), b.rgba.size());
    size_t differing = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i)
        differing += a.rgba[i] != b.rgba[i];
    return differing;
}

Screenshot EngineHarness::screenshot()
{
    engine::Director* director = engine::Director::getInstance();
    // Draws anew even when the options turn drawing off, and shows the present state without
    // stepping the game or moving the clock.
    director->drawFrame();
    Screenshot shot;
    shot.rgba = director->getRenderer().readPixels(shot.width, shot.height);
    return shot;
}

engine::Color4B EngineHarness::pixelAt(engine::Vec2 design)
{
    const Screenshot shot = screenshot();
    engine::Director* director = engine::Director::getInstance();
    const float scale = director->getViewScale();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const int x = static_cast<int>((design.x - origin.x) * scale);
    // Design coordinates count upwards from the bottom, picture rows downwards from the top. At
    // scale 0.5 with the origin at 0, design y 40 in a picture 320 high is row 320 - 1 - 20 = 299.
    const int y = shot.height - 1 - static_cast<int>((design.y - origin.y) * scale);
    return shot.at(x, y);
}

int EngineHarness::lastDrawCalls() const
{
    return engine::Director::getInstance()->getDrawCalls();
}

bool EngineHarness::logContains(const std::string& text) const
{
    return std::any_of(m_log->begin(), m_log->end(),
                       [&text](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Collects the logged lines that contain one of the signs, each line once however many signs it
// matches. The match is case-sensitive, and an empty result means that no line matched.
std::string EngineHarness::resourceFaults() const
{
    static const char* const kSigns[] = {"missing", "no picture", "no sprite frame", "not found",
                                         "cannot",  "error:",     "failed",          "no sound effect"};
    std::string faults;
    for (const std::string& line : *m_log)
        if (std::any_of(std::begin(kSigns), std::end(kSigns),
                        [&line](const char* sign) { return line.find(sign) != std::string::npos; }))
            faults += line + "\n";
    return faults;
}

} // namespace testsupport
