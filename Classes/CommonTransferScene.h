// The loading layer between two scenes: it releases the previous scene's sprite sheets, loads the
// next scene's, shows the progress and, once all is loaded and the bar is full, builds the next
// scene through the scene factory and takes its place. It swallows every touch meanwhile.
#pragma once

#include "Engine/scene/Scene.h"

#include <string>

namespace Common
{

class CommonTransferScene : public engine::Layer
{
public:
    // A scene holding a loading layer that leads to nextScene; resName empty means nextScene.
    static engine::Scene* createScene(const std::string& nextScene, const std::string& resName);
    static CommonTransferScene* create(const std::string& nextScene, const std::string& resName);
    // The number of consecutive sheets name0.plist, name1.plist, ... that exist.
    static unsigned GetResourceCount(const std::string& name);

    bool init(const std::string& nextScene, const std::string& resName);
    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    void SetNextScene(const std::string& name) { m_nextScene = name; }
    void SetNextSceneResName(const std::string& name) { m_nextSceneResName = name; }

    void StopLoading() { stopAllActions(); }
    void initDataPool() {}

    // Cleared the first time a loading scene gives way to its scene.
    static bool isLaunch;

private:
    void startLoading();
    void finishLoading();

    std::string m_nextScene;
    std::string m_nextSceneResName;
};

} // namespace Common
