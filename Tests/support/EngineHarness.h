// Runs the real engine off-screen for a test: a fixed frame step, a pinned clock, a seeded random
// stream, injected touches and keys, a scripted host, screenshots, and a mode that skips drawing
// to run fast. One harness at a time; it tears the scene, listeners and caches down when it goes.
#pragma once

#include "Engine/base/Types.h"
#include "Engine/host/Host.h"
#include "Engine/input/KeyCode.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace engine
{
class Scene;
class Window;
} // namespace engine

namespace testsupport
{

// A host that answers from a table and records every call.
class ScriptedHost : public engine::Host
{
public:
    struct Call
    {
        std::string classPath, name, signature;
        std::vector<engine::HostValue> arguments;
    };

    void answer(const std::string& classPath, const std::string& name, const std::string& signature,
                engine::HostMethod method);
    // Shorthand: the method answers a fixed value.
    void answerValue(const std::string& classPath, const std::string& name, const std::string& signature,
                     engine::HostValue value);
    void forget(const std::string& classPath, const std::string& name, const std::string& signature);
    const std::vector<Call>& calls() const { return m_calls; }
    int countCalls(const std::string& name) const;
    void clearCalls() { m_calls.clear(); }

    std::optional<engine::HostMethod> findStaticMethod(const std::string& classPath, const std::string& name,
                                                       const std::string& signature) override;

private:
    std::map<std::tuple<std::string, std::string, std::string>, engine::HostMethod> m_methods;
    std::vector<Call> m_calls;
};

struct Screenshot
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // top row first

    engine::Color4B at(int x, int y) const;
    // Saves a PNG for a person to look at.
    bool save(const std::string& path) const;
};

// The bytes in which two screenshots of one size differ; all of them when the sizes differ.
size_t differingBytes(const Screenshot& a, const Screenshot& b);

class EngineHarness
{
public:
    // The title of the harness's window, which the game is given as its view.
    static constexpr const char* kWindowTitle = "engine harness";

    struct Options
    {
        // Drawable pixels; the design resolution is fitted by height.
        int width = 270;
        int height = 480;
        engine::Size design{1080, 1920};
        bool draw = true;
        // Off: a drawn frame is built, so that every node sits where it would be drawn and touches
        // find it there, but not rasterised; screenshots still draw in full. Much faster on a
        // software GL.
        bool rasterize = true;
        // On: each frame first lets the picture decodes in flight finish, so that how far a
        // loading screen gets in a frame does not depend on the machine's speed.
        bool awaitDecodes = false;
        uint32_t seed = 1;
        int64_t clockMilliseconds = 1'767'225'600'000; // 2026-01-01
        // Package root for resources; empty: keep the one the test program was given.
        std::string resourceRoot;
    };

    EngineHarness();
    explicit EngineHarness(const Options& options);
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    // Runs (or, with a scene already running, replaces) and steps one frame so it is on screen.
    void runScene(engine::Scene* scene);
    // Steps whole frames, moving the pinned clock by the frame interval each, drawing unless off.
    void step(int frames = 1);
    void runFor(float seconds);
    // Steps until the condition holds; false after maxSeconds of game time. Before each frame the
    // picture decodes in flight finish, as a fast machine would have them done.
    bool runUntil(const std::function<bool()>& condition, float maxSeconds);
    // For work on other threads (downloads, decoding): steps frames with a short real pause between
    // them until the condition holds; false after maxWallSeconds of real time.
    bool runUntilReal(const std::function<bool()>& condition, double maxWallSeconds);
    void setDrawing(bool draw) { m_options.draw = draw; }
    // Runs a step at the start of the next frame, as a host answers after its call has returned.
    void later(std::function<void()> step) { m_later.push_back(std::move(step)); }

    // Input in design units. A tap is down, one frame, up, one frame.
    void touchDown(engine::Vec2 at, int id = 0);
    void touchMove(engine::Vec2 to, int id = 0);
    void touchUp(engine::Vec2 at, int id = 0);
    void tap(engine::Vec2 at);
    // Down at `from`, `frames` moves to `to`, up; one frame stepped after each.
    void drag(engine::Vec2 from, engine::Vec2 to, int frames = 10);
    void pressKey(engine::KeyCode key);

    ScriptedHost& host() { return m_host; }

    // Draws the current state and reads it back.
    Screenshot screenshot();
    // The pixel under a design point in a fresh screenshot.
    engine::Color4B pixelAt(engine::Vec2 design);
    int lastDrawCalls() const;

    // Engine log lines since the harness started (or since clearLog).
    const std::vector<std::string>& log() const { return *m_log; }
    bool logContains(const std::string& text) const;
    // The log lines that report a missing or damaged frame, picture, file or sound, one a line;
    // empty when there are none.
    std::string resourceFaults() const;
    void clearLog() { m_log->clear(); }

private:
    void frame();
    Options m_options;
    ScriptedHost m_host;
    std::shared_ptr<std::vector<std::string>> m_log;
    int m_logSink = 0;
    std::vector<std::function<void()>> m_later;
};

} // namespace testsupport
