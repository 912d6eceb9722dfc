/*
 * Follows one trip to the rating page across two separate events. gotoRate notes the time and sets
 * m_pending; the foreground message later comes through the observer to handleRateApp, which
 * settles the trip by the time spent away.
 */
#include "ZollyMatchDirector.h"

#include "ScreenServices.h"

#include "Engine/base/Clock.h"
#include "Engine/io/UserDefault.h"

#include <cstring>

namespace
{
// A shorter visit to the store is taken as not rated.
constexpr int64_t kShortestRatingSeconds = 5;
const char* const kHadRateKey = "HadRate";
const char* const kForegroundMessage = "applicationWillEnterForeground";
} // namespace

// Created on first use and not deleted, so the this captured by the observer's callback stays
// valid.
ZollyMatchDirector* ZollyMatchDirector::getInstance()
{
    static ZollyMatchDirector* instance = new ZollyMatchDirector();
    return instance;
}

ZollyMatchDirector::ZollyMatchDirector()
    : m_observer(std::make_unique<Common::Observer>("ZollyMatchDirector",
                                                    [this](Common::MsgType type, std::string name, void* data)
                                                    { handleMsgCallback(type, name, data); }))
{
}

void ZollyMatchDirector::gotoRate()
{
    // Time and flag are set before the platform call, so they are ready whenever the return is
    // reported.
    m_rateTime = engine::Clock::nowSeconds();
    m_pending = true;
    PlatformInterface::gotoRate();
}

void ZollyMatchDirector::handleMsgCallback(Common::MsgType /*type*/, const std::string& /*name*/, void* data)
{
    if (data && std::strcmp(static_cast<const char*>(data), kForegroundMessage) == 0)
        handleRateApp();
}

void ZollyMatchDirector::handleRateApp()
{
    if (!m_pending)
        return;
    // Cleared before the time test, so a visit that was too short ends the attempt and a later
    // return to the game cannot count for it.
    m_pending = false;
    // Exactly 5 seconds away still does not count; 6 does.
    if (engine::Clock::nowSeconds() - m_rateTime <= kShortestRatingSeconds)
        return;
    auto* settings = engine::UserDefault::getInstance();
    if (!settings->getBoolForKey(kHadRateKey, false))
        settings->setBoolForKey(kHadRateKey, true);
}
