// A second, smaller way to bring data files up to date: a wrapper around the engine's asset
// manager that logs its events, shows the player a message box for the failures that stop an
// update and for a finished one, downloads failed files again up to four times and then calls an
// optional success callback. The game's own update runs through AssetsUpdator and UpdateCtrl.
#pragma once

#include "Engine/base/Object.h"
#include "Engine/net/AssetsManager.h"

#include <functional>
#include <string>

namespace Common
{

class Updator
{
public:
    using Handler = std::function<void(const engine::AssetsManagerEvent&)>;
    static constexpr int kMaxFailures = 4;

    bool init();
    void setCallback(Handler handler);
    void update();
    void setSucessCallback(std::function<void()> callback) { m_success = std::move(callback); }
    void assetsManagerExCallback(const engine::AssetsManagerEvent& event);

    // Filled by whoever makes the wrapper, before init().
    std::string manifestUrl;
    std::string storagePath;
    Handler handler;

    engine::AssetsManager* getManager() const { return m_manager.get(); }
    // The update failures counted since the last reset, shared by every wrapper.
    static int failureCount();
    static void resetFailureCount();

private:
    bool m_inited = false;
    std::function<void()> m_success;
    engine::Ref<engine::AssetsManager> m_manager;
};

} // namespace Common
