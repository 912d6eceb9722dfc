// The rate-app watcher: opens the store's rating page and, when the player comes back after more
// than 5 s away, remembers under "HadRate" that the game was rated.
#pragma once

#include "Common/Notification/NotificationCenter.h"
#include "Engine/base/Object.h"

#include <cstdint>
#include <memory>

class ZollyMatchDirector : public engine::Object
{
public:
    static ZollyMatchDirector* getInstance();

    void gotoRate();
    void handleMsgCallback(Common::MsgType type, const std::string& name, void* data);
    void handleRateApp();
    bool isPending() const { return m_pending; }

private:
    ZollyMatchDirector();

    std::unique_ptr<Common::Observer> m_observer;
    int64_t m_rateTime = 0;
    bool m_pending = false;
};
