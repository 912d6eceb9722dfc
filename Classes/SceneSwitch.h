// Every change of scene goes through a loading scene: these functions name the next scene, set the
// extra sprite sheets it needs and return the loading scene, which the caller runs or swaps in.
#pragma once

#include <string>
#include <vector>

namespace engine
{
class Scene;
}

engine::Scene* GoToHomeScene();
engine::Scene* GoToMapScene();
engine::Scene* GoToGameScene();

// Appends the text unless the list already holds it.
void addStringToList(std::vector<std::string>& list, const std::string& text);

// The scene factory installed at launch: "HomeScene", "StageScene" and "GameScene", each named
// after itself so that the running scene can be recognised; null for any other name.
engine::Scene* mySceneFactory(const std::string& name);
