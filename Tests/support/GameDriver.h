// Drives the whole game inside the engine harness, as a player would: launch, wait for a scene or
// a node, tap a node where it is drawn, press keys. Shared by the screen and flow tests and the
// gallery.
#pragma once

#include "support/EngineHarness.h"
#include "support/NodeSearch.h"

#include "Engine/base/Types.h"
#include "Engine/scene/Node.h"

#include <string>

namespace engine
{
class Node;
}
class AddMoveAd;
class KVZButton;

namespace testsupport
{

// What the scripted host answers to the advertising queries: "off" (nothing available),
// "rewards" (videos and gift advertisements) or "all" (also native advertisements).
void answerAdvertising(ScriptedHost& host, const std::string& mode);

// The host plays every rewarded video asked for and, as the desktop program does, relays
// "playVideoSuccess" to the game at the start of the next frame.
void relayWatchedVideos(EngineHarness& harness);

// Runs the game's launch handler and waits until the home screen shows.
bool launchGame(EngineHarness& harness);
// Only the launch handler; the caller steps the frames until home shows.
bool startLaunch();
// The game's background and foreground handlers.
void sendToBackground();
void bringToForeground();
// Background, the given game time away (frames keep coming, as from the desktop program's loop,
// and do nothing), then foreground: a minimised window, or a visit to the store page.
void stayAway(EngineHarness& harness, float seconds);

// The name of the running scene ("HomeScene", "StageScene", "GameScene"; empty while loading).
std::string runningSceneName();
// Game time, the sheets decoding on worker threads let finish before each frame (see runUntil).
bool waitForScene(EngineHarness& harness, const std::string& name, float seconds = 60);
// The same in real time, for screenshots on a machine too busy for any game-time bound.
bool waitForSceneInRealTime(EngineHarness& harness, const std::string& name, double wallSeconds = 180);
// Goes home afresh through the loading scene, as the map's back button does, whatever is open.
bool resetToHome(EngineHarness& harness);

// The first node of that name in the running scene, depth first; null when none.
engine::Node* findNode(const std::string& name);
bool waitForNode(EngineHarness& harness, const std::string& name, float seconds = 5);
// The node's anchor point in design units on screen.
engine::Vec2 screenPosition(const engine::Node* node);
// Taps the node where it is drawn; false when there is no such node.
bool tapNode(EngineHarness& harness, const std::string& name);
bool tapNode(EngineHarness& harness, const engine::Node* node);

// The map's button for that level; null when the map is not showing.
KVZButton* mapLevelButton(int level);
// The offer to continue a lost level, wherever it is in the running scene; null when none.
AddMoveAd* openContinueOffer();

// Dialogs opened as the game opens them, at the z-order it gives them: help over the running scene
// (as the settings open it), the level-start dialog of the newest level open over the map (as a
// tap on its button opens it), the win dialog over the level. Null when their screen is not up.
engine::Node* openHelp();
engine::Node* openLevelStart();
engine::Node* openWin(int level, int stars, int score);
// The dialog of that name is on screen and has come in: it takes touches.
bool dialogCameIn(const std::string& name);

// A level is open and its board waits for the player's swap.
bool levelWaitsForInput();
// The level has ended, or its scene has gone.
bool levelOver();
// The centre of a board cell on screen, in design units.
engine::Vec2 cellPoint(int column, int row);

} // namespace testsupport
