// What the long-running game tests share: a session of the game in a child process of its own,
// frames stepped without regard to the machine's speed, and the player's way back home.
#pragma once

#include "support/EngineHarness.h"
#include "support/TempDir.h"

#include "Engine/base/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine
{
class Node;
}

namespace soak
{

// Steps frames one at a time; before each, the texture decodes and web requests in flight
// finish, so that a fast run never outpaces the loading of a scene.
void settle(testsupport::EngineHarness& game, int frames = 1);
void tap(testsupport::EngineHarness& game, engine::Vec2 at);
void pressBack(testsupport::EngineHarness& game);
// Until the condition holds or `seconds` of game time have passed.
bool settleUntil(testsupport::EngineHarness& game, const std::function<bool()>& condition, float seconds);

// The home screen is running and nothing covers it.
bool atHome();
// The node and every parent are visible and on the running scene.
bool shown(const engine::Node* node);
// The way a player gets home from anywhere: the back key, and the close, quit and back buttons
// when the key alone does not lead on. False when home is not reached; `trail` then says what
// was on screen at each attempt.
bool reachHome(testsupport::EngineHarness& game, std::string& trail);

// Where a session is, kept in memory shared with the parent, which reads it when the child dies.
struct Progress
{
    uint64_t step = 0;
    char doing[64] = {};

    void set(uint64_t at, const char* what);
};

// A session of the game in a child process, in a fresh data folder, on a harness the size of a
// phone's screen with the game launched. The body returns whether its checks held and writes
// what it found to `report`.
struct Session
{
    uint32_t seed = 1;
    // What the scripted host answers to the advertising queries (see answerAdvertising).
    std::string advertising = "rewards";
    std::function<bool(testsupport::EngineHarness& game, Progress& progress, std::string& report)> body;
};

class Child
{
public:
    explicit Child(const Session& session);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Waits for the child. True when it ended well; `report` holds what it wrote, or how it died
    // and at which step.
    bool finish(std::string& report);

private:
    int m_pid = -1;
    Progress* m_progress = nullptr;
    std::unique_ptr<testsupport::TempDir> m_data;
};

} // namespace soak
