// The host app on the desktop: it shows no advertisement and sends nothing anywhere. It answers
// the game's host methods from a table, by the advertising mode chosen on the command line.
#pragma once

#include "Desktop/Options.h"
#include "Engine/host/Host.h"

#include <functional>
#include <map>
#include <tuple>

namespace desktop
{

class DesktopHost : public engine::Host
{
public:
    static constexpr const char* kActivity = "org/gridloom/cpp/AppActivity";
    static constexpr const char* kSdk = "org/gridloom/cpp/GameSdk";
    // In the rewards mode a gift is offered only once the player has won this many levels (so that
    // a new player meets the tutorials first), and then at most once in this many seconds of play.
    static constexpr int kWinsBeforeGift = 3;
    static constexpr double kGiftInterval = 900.0;

    struct Actions
    {
        // Played time in seconds (the game's clock, which stops in the background).
        std::function<double()> playSeconds;
        // Runs a step at the start of the next frame, after the host call has returned.
        std::function<void(std::function<void()>)> later;
        // Asks the player whether to quit; true to quit.
        std::function<bool()> confirmQuit;
        std::function<void()> quit;
        std::function<void()> enterBackground;
        std::function<void()> enterForeground;
    };

    DesktopHost(AdsMode ads, Actions actions);

    std::optional<engine::HostMethod> findStaticMethod(const std::string& classPath, const std::string& name,
                                                       const std::string& signature) override;

private:
    void addMethods();
    void add(const char* classPath, const char* name, const char* signature, engine::HostMethod method);
    int answer(bool inRewards) const;
    bool giftReady();

    AdsMode m_ads;
    Actions m_actions;
    double m_lastGift = -kGiftInterval;
    // Wins reported to the host's analytics this run.
    int m_levelsWon = 0;
    std::map<std::tuple<std::string, std::string, std::string>, engine::HostMethod> m_methods;
};

} // namespace desktop
