// Builds the real scenes by name once their loading scene has finished.
#pragma once

#include <functional>
#include <string>

namespace engine
{
class Scene;
}

namespace Common
{

class SceneFactory
{
public:
    using Factory = std::function<engine::Scene*(const std::string& name)>;

    static SceneFactory* GetInstance();
    void SetCustomFactory(Factory factory) { m_factory = std::move(factory); }
    // Null when no factory is installed or it knows no such scene.
    engine::Scene* NewScene(const std::string& name) const { return m_factory ? m_factory(name) : nullptr; }

private:
    SceneFactory() = default;
    Factory m_factory;
};

} // namespace Common
